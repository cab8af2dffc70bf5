#include "App/CommandLine.h"
#include "App/WindowRun.h"
#include "Platform/OpenFileLimit.h"

#include <string>
#include <vector>

// The window's program; korvex hands window runs to it. Given a headless mode itself, it
// runs it as korvex does.
int main(int argc, char** argv)
{
    OpenFileLimit::raiseToHard();
    CommandLine::dispatch(std::vector<std::string>(argv, argv + argc));
    return WindowRun::run(argc, argv);
}
