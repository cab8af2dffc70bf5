#include "App/CommandLine.h"
#include "Platform/OpenFileLimit.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The program a user runs. The headless modes need Qt Core only; the window's libraries
// (widgets, graphics, D-Bus) take longer to load than a small scan takes, so the window
// lives in korvex-window, beside this program, which takes over the process when needed.
int main(int argc, char** argv)
{
    OpenFileLimit::raiseToHard();
    // The headless modes end the process here.
    CommandLine::dispatch(std::vector<std::string>(argv, argv + argc));

    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string window = length > 0 ? std::string(self, size_t(length)) : std::string(argv[0]);
    window = window.substr(0, window.rfind('/') + 1) + "korvex-window";
    ::execv(window.c_str(), argv);
    std::fprintf(stderr, "korvex: impossible de lancer la fenêtre (%s) : %s\n", window.c_str(), std::strerror(errno));
    return 1;
}
