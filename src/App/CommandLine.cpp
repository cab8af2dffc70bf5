#include "App/CommandLine.h"

#include "Export/Export.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Scan/Benchmark.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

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
        // The document speaks French whatever the interface's language (the root volume's
        // name included); the picture takes the language asked for.
        Localizer::shared().withTemporaryLanguage(Language::french, [&] { Export::run(arguments); });
    case Decision::Mode::window:
        return;
    }
}

std::vector<std::string> windowArguments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::error_code error;
        if (i == 0 || argument.starts_with('-') || !std::filesystem::is_directory(argument, error)) {
            result.push_back(argument);
            continue;
        }
        // Made absolute first: a leading "~" the shell left is a folder of that name here.
        const std::string absolute = Paths::absolute(argument);
        if (!absolute.empty())
            result.push_back(Paths::standardize(absolute));
    }
    return result;
}

} // namespace CommandLine
