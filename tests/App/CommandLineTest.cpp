#include "App/CommandLine.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// Run from inside a fixture, as a user runs `korvex .` from a folder of theirs.
TEST(CommandLine, TheWindowGetsItsFoldersAsAbsolutePaths)
{
    FixtureTree tree;
    tree.dir("here/sub");
    tree.dir("here/~");
    tree.file("here/file.txt");
    const std::string here = tree.path("here");
    const struct WorkingFolder {
        std::string previous = std::filesystem::current_path();
        explicit WorkingFolder(const std::string& folder) { std::filesystem::current_path(folder); }
        ~WorkingFolder() { std::filesystem::current_path(previous); }
    } working(here);

    const struct {
        std::string argument;
        std::string given;
    } cases[] = {
        {".", here},
        {"./sub/", here + "/sub"},
        {"sub/../sub//.", here + "/sub"},
        {"..", tree.root()},
        {"~", here + "/~"}, // a tilde the shell left is a name
        {here + "/./sub", here + "/sub"},
        {"file.txt", "file.txt"},  // not a folder: skipped later, as given
        {"missing", "missing"},
        {"-", "-"},
        {".", here},
    };
    std::vector<std::string> arguments{"korvex"};
    std::vector<std::string> expected{"korvex"};
    for (const auto& c : cases) {
        arguments.push_back(c.argument);
        expected.push_back(c.given);
    }
    EXPECT_EQ(CommandLine::windowArguments(arguments), expected);
    // The program's own path is never a folder to scan, whatever it looks like.
    EXPECT_EQ(CommandLine::windowArguments({"."}), std::vector<std::string>{"."});
}
