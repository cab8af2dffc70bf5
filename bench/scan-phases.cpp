// One scan of a folder with the scanner's own account of its time: the walk, until the
// last worker ended, and what came after it on one thread (settling hard links, the last
// folders' sums and order). The second should stay a few percent of the whole. Then the
// memory the tree's nodes, names and child lists took.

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
    const long long entries = scanner.stats().files + scanner.stats().dirs;
    std::printf("walk     %.3f s\nafter    %.3f s\nshare    %.1f %%\nentries  %lld\ntree     %zu bytes\n",
                phases.walkSeconds, phases.finishSeconds, total > 0 ? 100 * phases.finishSeconds / total : 0.0,
                entries, scanner.treeBytes());
    return root->denied ? 1 : 0;
}
