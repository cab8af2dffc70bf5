#include "App/CommandLine.h"
#include "App/WindowRun.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The headless modes end the process here, before any application object exists.
    CommandLine::dispatch(std::vector<std::string>(argv, argv + argc));
    return WindowRun::run(argc, argv);
}
