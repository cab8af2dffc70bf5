#include "App/CommandLine.h"

#include <gtest/gtest.h>

using Mode = CommandLine::Decision::Mode;

TEST(CommandLine, BenchFollowedByAnythingWinsThenExportThenTheWindow)
{
    const struct {
        std::vector<std::string> arguments;
        Mode mode;
        std::string benchPath;
    } cases[] = {
        {{"korvex"}, Mode::window, ""},
        {{"korvex", "/home/u/Music"}, Mode::window, ""},
        {{"korvex", "--bench"}, Mode::window, ""},
        {{"korvex", "--bench", "A", "--export", "B"}, Mode::bench, "A"},
        {{"korvex", "--export", "B", "--bench"}, Mode::exportFiles, ""},
        {{"korvex", "--bench", "--bench", "A"}, Mode::bench, "--bench"},
        {{"korvex", "--bench", "--export"}, Mode::bench, "--export"},
        {{"korvex", "--format", "svg", "--export"}, Mode::exportFiles, ""},
        {{"--bench", "A"}, Mode::bench, "A"}, // the program path takes part too
    };
    for (const auto& c : cases) {
        const auto d = CommandLine::decide(c.arguments);
        EXPECT_EQ(d.mode, c.mode) << testing::PrintToString(c.arguments);
        EXPECT_EQ(d.benchPath, c.benchPath) << testing::PrintToString(c.arguments);
    }
}
