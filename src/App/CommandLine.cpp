#include "App/CommandLine.h"

#include "Scan/Benchmark.h"
#include "Export/Export.h"

#include <algorithm>
#include <cstdlib>

namespace CommandLine {

Decision decide(const std::vector<std::string>& arguments)
{
    const auto bench = std::find(arguments.begin(), arguments.end(), "--bench");
    if (bench != arguments.end() && bench + 1 != arguments.end())
        return {Decision::Mode::bench, *(bench + 1)};
    if (std::find(arguments.begin(), arguments.end(), "--export") != arguments.end())
        return {Decision::Mode::exportFiles, {}};
    return {};
}

void dispatch(const std::vector<std::string>& arguments)
{
    const Decision decision = decide(arguments);
    switch (decision.mode) {
    case Decision::Mode::bench:
        std::exit(Benchmark::run(decision.benchPath));
    case Decision::Mode::exportFiles:
        Export::run(arguments);
    case Decision::Mode::window:
        return;
    }
}

} // namespace CommandLine
