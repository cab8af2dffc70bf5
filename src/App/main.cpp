#include "Scan/Benchmark.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    // "--bench" followed by a path wins over everything else; a "--bench" given last is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--bench") {
            Benchmark::run(argv[i + 1]);
            return 0;
        }
    }
    std::fputs("korvex : la fenêtre n'est pas encore disponible ; utilisez --bench <dossier>.\n", stderr);
    return 0;
}
