// One scan of a folder with the scanner's own account of its time: the walk, until the
// last worker ended, and what came after it on one thread (settling hard links, the last
// folders' sums and order, handing the nodes to the tree). The second should stay a few
// percent of the whole.

#include "Scan/DiskScanner.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    DiskScanner scanner;
    const NodeRef root = scanner.scan(argv[1]);
    const DiskScanner::Phases phases = scanner.phases();
    const double total = phases.walkSeconds + phases.finishSeconds;
    std::printf("walk     %.3f s\nafter    %.3f s\nshare    %.1f %%\nentries  %lld\n", phases.walkSeconds,
                phases.finishSeconds, total > 0 ? 100 * phases.finishSeconds / total : 0.0,
                static_cast<long long>(scanner.stats().files + scanner.stats().dirs));
    return root->denied ? 1 : 0;
}
