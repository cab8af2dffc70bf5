/*
 * Checks the seven-line benchmark report at two levels. The first tests call Benchmark::report
 * with chosen statistics, which pins down rounding, padding and language; the later ones run the
 * whole program with --bench and look at its exit code, its report on standard output and its
 * messages on standard error. Lines are picked by position, so their order is part of what is
 * checked.
 */
#include "Scan/Benchmark.h"

#include "Model/Localization.h"
#include "Support/FixtureTree.h"
#include "Support/KorvexProcess.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// getline drops each newline and adds no empty line after the last one, so a well-formed report
// gives exactly seven entries.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string reportIn(Language language, double elapsed, const ScanStats& stats, int64_t bytes)
{
    // The report has to be built inside the callback, as the language is set on the shared
    // localizer rather than passed to Benchmark::report.
    return Localizer::shared().withTemporaryLanguage(language,
                                                     [&] { return Benchmark::report(elapsed, stats, bytes); });
}

} // namespace

TEST(Benchmark, ReportHasSevenPaddedLinesAndOnlyTheSizeFollowsTheLanguage)
{
    ScanStats stats;
    stats.files = 1234567;
    stats.dirs = 8901;
    stats.denied = 2;
    // Values start at column 15 counted in characters, not bytes: "durée" takes ten spaces
    // although its é is two bytes in UTF-8. The rate is 1234567 / 12.3456 = 100000.57, cut to
    // 100000, while the duration is rounded up to 12.35.
    EXPECT_EQ(reportIn(Language::french, 12.3456, stats, 1'500'000'000),
              "durée          12.35 s\n"
              "fichiers       1234567\n"
              "dossiers       8901\n"
              "octets         1500000000\n"
              "taille         1,5\u00A0Go\n"
              "illisibles     2\n"
              "débit          100000 fichiers/s\n");
    // The label stays "taille" in English; the decimal mark, the space and the unit are what
    // change.
    EXPECT_EQ(linesOf(reportIn(Language::english, 12.3456, stats, 1'500'000'000)).at(4), "taille         1.5 GB");
}

// The one-millisecond floor applies to the rate alone: 5 files in 0.0002 s count as 5 / 0.001 =
// 5000 per second while the duration still prints 0.00. It also keeps an elapsed time of zero from
// dividing by zero. Truncation shows in 10 files over 3 s, 3.33 giving 3.
TEST(Benchmark, RateIsTruncatedAndAScanUnderAMillisecondCountsAsOne)
{
    const struct {
        double elapsed;
        int64_t files;
        const char* duration;
        const char* rate;
    } cases[] = {
        {0.0002, 5, "durée          0.00 s", "débit          5000 fichiers/s"},
        {0, 5, "durée          0.00 s", "débit          5000 fichiers/s"},
        {3, 10, "durée          3.00 s", "débit          3 fichiers/s"},
        {0.005, 0, "durée          0.01 s", "débit          0 fichiers/s"},
    };
    for (const auto& c : cases) {
        ScanStats stats;
        stats.files = c.files;
        const std::vector<std::string> lines = linesOf(reportIn(Language::french, c.elapsed, stats, 0));
        // Stops the test before the indexing below could run past a shorter report.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0], c.duration) << c.elapsed;
        EXPECT_EQ(lines[6], c.rate) << c.elapsed << " s, " << c.files << " files";
    }
}

TEST(Benchmark, EmptyFolderReportsZerosAndTheSpelledOutSize)
{
    const std::vector<std::string> lines = linesOf(reportIn(Language::french, 0.01, {}, 0));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "fichiers       0");
    EXPECT_EQ(lines[2], "dossiers       0");
    EXPECT_EQ(lines[3], "octets         0");
    EXPECT_EQ(lines[4], "taille         Zéro\u00A0octet");
    // A zero size is written in words, with a no-break space, while the byte count above it stays
    // a digit.
    EXPECT_EQ(lines[5], "illisibles     0");
    EXPECT_EQ(lines[6], "débit          0 fichiers/s");
}

TEST(BenchmarkProgram, ScansTheExpandedPathAndEndsWithZeroWhateverItFinds)
{
    const fs::path folder = fs::path(TestEnvironment::home().toStdString()) / "bench-korvex";
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "sub" / "a.txt") << "data";
    const KorvexOutcome found = runKorvex({"--bench", "~/bench-korvex"});
    // Removed before any check, so that a failed assertion cannot leave the folder behind in the
    // test home.
    fs::remove_all(folder);

    EXPECT_EQ(found.exitCode, 0);
    // The announcement goes to standard error, which leaves the report alone on standard output.
    // It names the full path, showing that the tilde was expanded.
    EXPECT_EQ(found.err, "Analyse de " + folder.string() + "…\n");
    const std::vector<std::string> lines = linesOf(found.out);
    ASSERT_EQ(lines.size(), 7u) << found.out;
    EXPECT_EQ(lines[1], "fichiers       1");
    EXPECT_EQ(lines[2], "dossiers       1"); // the subfolder, not the scanned folder
    EXPECT_EQ(lines[5], "illisibles     0");

    // Nothing is checked beforehand: a missing folder is one unreadable folder. The
    // benchmark also wins over an export asked for after it.
    const KorvexOutcome missing = runKorvex({"--bench", "/nonexistent/korvex", "--export", "/"});
    EXPECT_EQ(missing.exitCode, 0);
    const std::vector<std::string> report = linesOf(missing.out);
    ASSERT_EQ(report.size(), 7u) << missing.out;
    EXPECT_EQ(report[1], "fichiers       0");
    EXPECT_EQ(report[3], "octets         0");
    EXPECT_EQ(report[5], "illisibles     1");
}

TEST(BenchmarkProgram, PathThatCannotBeMadeAbsoluteIsOneUnreadableFolder)
{
    // Neither the working folder nor the whole disk is scanned in its place.
    const KorvexOutcome empty = runKorvex({"--bench", ""});
    // A relative path needs the working folder to become absolute, and here that folder no longer
    // exists.
    const KorvexOutcome removed = runKorvexInRemovedFolder({"--bench", "."});
    for (const KorvexOutcome* outcome : {&empty, &removed}) {
        EXPECT_EQ(outcome->exitCode, 0);
        const std::vector<std::string> lines = linesOf(outcome->out);
        ASSERT_EQ(lines.size(), 7u) << outcome->out;
        EXPECT_EQ(lines[1], "fichiers       0");
        EXPECT_EQ(lines[2], "dossiers       0");
        EXPECT_EQ(lines[3], "octets         0");
        EXPECT_EQ(lines[5], "illisibles     1");
    }
}

TEST(BenchmarkProgram, ReportThatCannotBeWrittenIsSaidAndEndsWithThree)
{
    // Writes to this device fail with ENOSPC, which gives a full disk without filling one.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    FixtureTree tree;
    tree.file("a.txt");
    const KorvexOutcome outcome = runKorvex({"--bench", QString::fromStdString(tree.root())}, {}, "/dev/full");
    EXPECT_EQ(outcome.exitCode, 3);
    // The announcement still gets through, since only standard output is full; the system's own
    // text for the error ends the message.
    EXPECT_EQ(outcome.err, "Analyse de " + tree.root() + "…\nÉcriture impossible (stdout) : No space left on device\n");
}
