/*
 * Checks how state files and the preferences file behave when something other than a regular file
 * stands at their path. One table of things that may stand there drives both the StateFile and the
 * SettingsFile tests: each case is made in a fresh fixture tree, opened in a child process under
 * an alarm, and compared before and after by its kind and link target. Two further tests feed the
 * bounded readers more bytes than their limit, partly from /dev/zero, which has no end of its own.
 */
#include "Platform/StateFile.h"

#include "Platform/SettingsFile.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// What may stand where a state file is expected, made at `path`.
struct Standing {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::optional<std::string> unusable; // the words for it; none when the path may be used
};

const Standing standings[] = {
    {"nothing yet", [](const std::string&) {}, std::nullopt},
    {"a regular file", [](const std::string& p) { std::ofstream(p) << "[General]\n"; }, std::nullopt},
    {"a link to a regular file",
     [](const std::string& p) {
         std::ofstream(p + ".real") << "[General]\n";
         fs::create_symlink(p + ".real", p);
     },
     std::nullopt},
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "tube nommé"},
    {"a folder", [](const std::string& p) { fs::create_directory(p); }, "dossier"},
    {"a link that leads nowhere", [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
     "lien symbolique qui ne mène à rien"},
    {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); }, "lien symbolique qui ne mène à rien"},
    {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "périphérique"},
};

// What stands at `path` now, to compare before and after: its kind, and where a link leads.
std::string standing(const std::string& path)
{
    // lstat looks at the link itself, so a link replaced by a file shows up as a change of kind.
    // The ".gone" check catches an open that created the missing target of the dangling link,
    // which would leave the link itself looking the same.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    return std::to_string(st.st_mode & S_IFMT) + " " + linkTarget(path) + " "
        + (fs::exists(path + ".gone") ? "made" : "");
}

// Runs `body` in a child that an alarm ends: a read that blocks fails the test instead of
// holding it.
bool withinSeconds(const std::function<bool()>& body)
{
    // The alarm is set inside the child, where the default action of SIGALRM ends that process
    // after 20 seconds and leaves the test program running.
    return runInChild([&] {
        ::alarm(20);
        return body();
    });
}

TEST(StateFile, OnlyARegularFileOrNothingMayBeUsed)
{
    for (const Standing& s : standings) {
        SCOPED_TRACE(s.what);
        FixtureTree tree;
        const std::string path = tree.path("state");
        s.make(path);
        EXPECT_EQ(StateFile::unusable(path), s.unusable);
        const std::string before = standing(path);
        EXPECT_TRUE(withinSeconds([&] {
            const StateFile::Reading reading = StateFile::openForReading(path);
            EXPECT_EQ(reading.unusable, s.unusable);
            // "Nothing yet" is the case with neither a descriptor nor words of refusal: the path
            // may be used but there is nothing to open. The short circuit also keeps fs::exists
            // away from the link to itself, where it would throw.
            EXPECT_EQ(bool(reading.fd), !s.unusable && fs::exists(path));
            return true;
        }));
        EXPECT_EQ(standing(path), before);
    }
}

TEST(StateFile, AReaderStopsAtItsLimit)
{
    const Descriptor zeros(::open("/dev/zero", O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(zeros);
    // The device would supply zeros for as long as it is read, so the count below can stop at
    // 200,000 only because the reader reports its end there.
    StateFile::BoundedReader bytes(zeros.get(), 200'000);
    std::istream in(&bytes);
    EXPECT_EQ(std::distance(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), 200'000);
}

TEST(StateFile, AWholeReadEndsAtItsLimit)
{
    FixtureTree tree;
    tree.file("small", 100);
    tree.file("at-limit", 1000);
    tree.file("over-limit", 1001);
    // The limit is 1000 bytes and is inclusive: a file of 1000 is read whole, while 1001 gives
    // EFBIG instead of a shortened result. The contents are compared only on success.
    const struct {
        std::string path;
        int error;
        size_t read;
    } cases[] = {
        {tree.path("small"), 0, 100},
        {tree.path("at-limit"), 0, 1000},
        {tree.path("over-limit"), EFBIG, 0},
        {"/dev/zero", EFBIG, 0}, // a file that never ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Descriptor fd(::open(c.path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(fd);
        std::string bytes;
        EXPECT_EQ(StateFile::readAll(fd.get(), 1000, bytes), c.error);
        if (!c.error) {
            EXPECT_EQ(bytes, std::string(c.read, 'k'));
        }
    }
}

// The preferences are read by the window and both headless modes before anything else: a
// FIFO there would hold them all before they begin.
TEST(SettingsFile, WhatIsNotARegularFileIsNeitherReadNorWrittenThrough)
{
    for (const Standing& s : standings) {
        SCOPED_TRACE(s.what);
        FixtureTree tree;
        const std::string path = tree.path("Korvex.conf");
        s.make(path);
        const std::string before = standing(path);
        EXPECT_TRUE(withinSeconds([&] {
            testing::internal::CaptureStderr();
            // Kept outside the inner block because the file object is destroyed before the capture
            // ends, so anything written to stderr by its destructor is captured too.
            bool standIn = false;
            {
                SettingsFile file(QString::fromStdString(path));
                standIn = file.isStandIn();
                file.setValue(QStringLiteral("korvex.colorMode"), QStringLiteral("type"));
                file.sync();
                EXPECT_EQ(file.value(QStringLiteral("korvex.colorMode")), QStringLiteral("type"));
            }
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(standIn, bool(s.unusable));
            if (s.unusable) {
                EXPECT_EQ(said, "korvex : les préférences « " + path + " » ne sont pas un fichier ordinaire ("
                                    + *s.unusable + ") : préférences par défaut, rien n'y sera écrit.\n");
            } else {
                EXPECT_EQ(said, "");
            }
            return true;
        }));
        if (s.unusable) {
            EXPECT_EQ(standing(path), before);
            // A lock file beside the path would be a trace of an attempted write, which the
            // comparison of the path alone would miss.
            EXPECT_FALSE(fs::exists(path + ".lock"));
        } else {
            EXPECT_NE(fileContents(path).find("colorMode=type"), std::string::npos);
        }
    }
}

} // namespace
