/*
 * Checks that OutputFile puts a complete new file in place at commit and otherwise leaves the
 * folder as it was. Until then the bytes wait in a temporary file, with or without a name, and the
 * cases on replacing, abandoning and killing try both kinds. A plain OutputFile follows links to
 * their target and writes devices and pipes in place, while one made by replacing takes over the
 * name itself. Cases that change user, die by a signal or might wait on a pipe run in a child
 * process.
 */
#include "Platform/OutputFile.h"

#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Temporary = OutputFile::Temporary;

// The errno an action failed with, 0 when it did not.
int failureOf(const std::function<void()>& action)
{
    try {
        action();
        return 0;
    } catch (const std::system_error& error) {
        // Only the number is kept, so that it compares directly with errno values; an exception of
        // another type passes through and fails the test.
        return error.code().value();
    }
}

// Runs the full order of calls: open, write, commit. When one of them throws, the commit has not
// succeeded and the caller sees the exception.
void writeWhole(const std::string& destination, std::string_view bytes, Temporary temporary)
{
    OutputFile file(destination, temporary);
    file.write(bytes);
    file.commit();
}

const char* nameOf(Temporary temporary)
{
    return temporary == Temporary::named ? "named" : "unnamed";
}

} // namespace

TEST(OutputFile, RegularFilesAndLinksToThemAreReplacedWholeAndLinksKept)
{
    for (Temporary temporary : {Temporary::unnamedWherePossible, Temporary::named}) {
        SCOPED_TRACE(nameOf(temporary));
        FixtureTree out;
        // The old file is much longer than the text that replaces it, so bytes left over from
        // writing on top of it would show.
        out.file("old.json", 5000);
        out.dir("sub");
        out.file("sub/target.json", 10);
        out.symlink("sub/target.json", "link");
        out.symlink("link", "link-to-link");
        // The target is relative to the link's own folder, not to the current one, and does not
        // exist yet: the write has to create sub/nothing-yet.json.
        out.symlink("../sub/nothing-yet.json", "sub/dangling");

        writeWhole(out.path("old.json"), "{}", temporary);
        writeWhole(out.path("new.json"), "new", temporary);
        writeWhole(out.path("link-to-link"), "through two links", temporary);
        writeWhole(out.path("sub/dangling"), "created", temporary);

        EXPECT_EQ(fileContents(out.path("old.json")), "{}");
        EXPECT_EQ(fileContents(out.path("new.json")), "new");
        EXPECT_EQ(fileContents(out.path("sub/target.json")), "through two links");
        EXPECT_EQ(linkTarget(out.path("link")), "sub/target.json");
        EXPECT_EQ(linkTarget(out.path("link-to-link")), "link");
        EXPECT_EQ(fileContents(out.path("sub/nothing-yet.json")), "created");
        EXPECT_EQ(linkTarget(out.path("sub/dangling")), "../sub/nothing-yet.json");
        // The exact listing shows that no temporary file is left under a name of its own.
        EXPECT_EQ(namesIn(out.root()), (std::vector<std::string>{"link", "link-to-link", "new.json", "old.json", "sub"}));
        EXPECT_EQ(namesIn(out.path("sub")), (std::vector<std::string>{"dangling", "nothing-yet.json", "target.json"}));
    }
}

TEST(OutputFile, DevicesAndPipesAreWrittenInPlaceAndStayWhatTheyAre)
{
    FixtureTree out;
    ASSERT_EQ(::mkfifo(out.path("pipe").c_str(), 0644), 0);
    // A non-blocking open for reading returns at once. The reader has to be there first, since
    // opening a pipe for writing waits for one.
    const int reader = ::open(out.path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    out.symlink("pipe", "link-to-pipe");
    writeWhole(out.path("link-to-pipe"), "through the pipe", Temporary::unnamedWherePossible);
    char buffer[64] = {};
    // The text is 16 bytes long and stays in the pipe until it is read here; the zeroed buffer
    // ends the string after it.
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), ssize_t(16));
    EXPECT_EQ(std::string(buffer), "through the pipe");
    ::close(reader);
    EXPECT_EQ(fileKind(out.path("pipe")), unsigned(S_IFIFO));
    EXPECT_EQ(fileKind(out.path("link-to-pipe")), unsigned(S_IFLNK));

    // The twin of /dev/null, so that a failure cannot harm the machine's own.
    if (::mknod(out.path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no right to make a device here: " << std::strerror(errno);
    writeWhole(out.path("null"), "gone", Temporary::unnamedWherePossible);
    struct stat info {};
    ASSERT_EQ(::lstat(out.path("null").c_str(), &info), 0);
    // Had the file been replaced by a rename, a regular file would stand here instead of the
    // device.
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, makedev(1, 3));
    EXPECT_EQ(namesIn(out.root()), (std::vector<std::string>{"link-to-pipe", "null", "pipe"}));
}

TEST(OutputFile, WhatIsNeitherFileNorDeviceNorPipeIsRefusedAndLeftAlone)
{
    FixtureTree out;
    out.dir("folder");
    // Each link points to the other, so following them never reaches a target.
    out.symlink("loop-b", "loop-a");
    out.symlink("loop-a", "loop-b");
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = out.path("socket");
    // sun_path has a fixed size and strcpy does not check it, so the path must be known to fit
    // together with its final zero.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Making a device takes privilege; where it is refused, only the disk case is left out and the
    // rest still runs.
    const bool blockDevice = ::mknod(out.path("disk").c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0;

    const struct {
        const char* name;
        int error;
        // The kind of file expected at the name afterwards, 0 where nothing stands.
        unsigned kept;
    } cases[] = {
        {"folder", EISDIR, S_IFDIR},
        {"loop-a", ELOOP, S_IFLNK},
        {"socket", EEXIST, S_IFSOCK},
        {"disk", EEXIST, S_IFBLK},
        {"missing/file", ENOENT, 0},
    };
    for (const auto& c : cases) {
        if (std::string(c.name) == "disk" && !blockDevice)
            continue; // no right to make a device here
        EXPECT_EQ(failureOf([&] { writeWhole(out.path(c.name), "x", Temporary::unnamedWherePossible); }), c.error)
            << c.name;
        EXPECT_EQ(fileKind(out.path(c.name)), c.kept) << c.name;
    }
    ::close(server);
    // The refused write to the folder put nothing inside it either.
    EXPECT_EQ(namesIn(out.path("folder")), std::vector<std::string>{});
}

// In a folder anyone may write and only owners may clean (sticky, like /tmp), a link is
// followed only when it is the writer's own or the folder owner's, the rule the kernel
// keeps for the links it follows itself: a stranger's link there never makes the export,
// even the superuser's, replace or write into what it points to.
TEST(OutputFile, AStrangersLinkInASharedStickyFolderIsNotFollowed)
{
    FixtureTree out;
    out.dir("shared");
    out.dir("theirs");
    out.file("victim.txt", 3);
    ASSERT_EQ(::mkfifo(out.path("pipe").c_str(), 0666), 0);
    // A reader, so that a write that gets through shows instead of waiting for one.
    const int reader = ::open(out.path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::chmod(out.path("shared").c_str(), 01777), 0);
    ASSERT_EQ(::chmod(out.path("theirs").c_str(), 01777), 0);
    // User 65534 plays the other user. It owns theirs while shared stays with the user running the
    // test, so its links are a stranger's in one folder and the folder owner's in the other.
    if (::chown(out.path("theirs").c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "no right to give a folder to another user: " << std::strerror(errno);
    const auto linkOf = [&](const char* name, const char* target, uid_t owner) {
        out.symlink(out.path(target), name);
        // lchown changes the owner of the link itself; chown would follow it and change the
        // target, or fail where there is none.
        ASSERT_EQ(::lchown(out.path(name).c_str(), owner, owner), 0);
    };
    linkOf("shared/stranger.json", "victim.txt", 65534);
    linkOf("shared/stranger-new.json", "created.json", 65534);
    linkOf("shared/stranger-pipe", "pipe", 65534);
    linkOf("shared/own.json", "own-target.json", ::geteuid());
    linkOf("theirs/folder-owner.json", "their-target.json", 65534);

    for (const char* refused : {"shared/stranger.json", "shared/stranger-new.json", "shared/stranger-pipe"}) {
        EXPECT_EQ(failureOf([&] { writeWhole(out.path(refused), "x", Temporary::unnamedWherePossible); }), EACCES)
            << refused;
        EXPECT_EQ(fileKind(out.path(refused)), unsigned(S_IFLNK)) << refused;
    }
    // The three bytes from the fixture are still there, so nothing was written through the link.
    EXPECT_EQ(fileContents(out.path("victim.txt")), "kkk");
    // A stranger's link to a missing file must not make the writer create that file.
    EXPECT_EQ(fileKind(out.path("created.json")), 0u);
    char buffer[8];
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 0); // nothing came, and no writer is left
    ::close(reader);

    // The two links that the rule allows are still followed, which shows that links in a sticky
    // folder are not simply refused.
    writeWhole(out.path("shared/own.json"), "own", Temporary::unnamedWherePossible);
    writeWhole(out.path("theirs/folder-owner.json"), "theirs", Temporary::unnamedWherePossible);
    EXPECT_EQ(fileContents(out.path("own-target.json")), "own");
    EXPECT_EQ(fileContents(out.path("their-target.json")), "theirs");
}

// How a state file is written: whatever stands at its name is replaced by the rename, and
// never opened, written or followed on the way, so that a pipe there holds nothing up and a
// link there leads the bytes nowhere.
TEST(OutputFile, AReplacingFileTakesTheNameOfWhateverStandsThere)
{
    for (Temporary temporary : {Temporary::unnamedWherePossible, Temporary::named}) {
        SCOPED_TRACE(nameOf(temporary));
        FixtureTree out;
        out.file("regular", 3);
        out.file("target", 3);
        out.symlink("target", "link");
        out.symlink("/dev/null", "link-to-device");
        ASSERT_EQ(::mkfifo(out.path("pipe").c_str(), 0600), 0); // no reader: an open for writing waits
        out.dir("folder");
        const struct {
            const char* name;
            int error;
        } cases[] = {
            {"regular", 0}, {"link", 0}, {"link-to-device", 0}, {"pipe", 0}, {"nothing-yet", 0}, {"folder", EISDIR},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // In a child that an alarm ends: a write that waits fails the test instead of holding it.
            EXPECT_TRUE(runInChild([&] {
                ::alarm(20);
                return failureOf([&] {
                    // replacing also takes the permissions of the new file, which are checked
                    // below.
                    OutputFile file = OutputFile::replacing(out.path(c.name), 0640, temporary);
                    file.write("new");
                    file.commit();
                }) == c.error;
            }));
            // The folder is the case that must fail, so the checks on a new file do not apply to
            // it.
            if (c.error)
                continue;
            EXPECT_EQ(fileKind(out.path(c.name)), unsigned(S_IFREG));
            EXPECT_EQ(fileContents(out.path(c.name)), "new");
            struct stat info {};
            ASSERT_EQ(::stat(out.path(c.name).c_str(), &info), 0);
            // The mode must be the one asked for, not one taken over from what stood there: the
            // pipe, for example, had 0600.
            EXPECT_EQ(info.st_mode & 0777, 0640u);
        }
        // link pointed to target, so these bytes would read new if the link had been followed.
        EXPECT_EQ(fileContents(out.path("target")), "kkk");
        EXPECT_EQ(fileKind(out.path("folder")), unsigned(S_IFDIR));
        EXPECT_EQ(namesIn(out.root()), (std::vector<std::string>{"folder", "link", "link-to-device", "nothing-yet",
                                                                 "pipe", "regular", "target"}));
    }
}

TEST(OutputFile, AnAbandonedOrFailedWriteLeavesTheFolderAsItWas)
{
    for (Temporary temporary : {Temporary::unnamedWherePossible, Temporary::named}) {
        SCOPED_TRACE(nameOf(temporary));
        FixtureTree out;
        out.file("kept.json", 3);
        {
            // The block ends without a commit, so the destructor has to discard the bytes.
            OutputFile file(out.path("kept.json"), temporary);
            file.write("never committed");
        }
        EXPECT_EQ(fileContents(out.path("kept.json")), "kkk");

        // A folder takes the file's place before the rename.
        OutputFile file(out.path("taken"), temporary);
        file.write("data");
        out.file("taken/inside");
        // A file cannot be renamed over a folder. The test asks only for a failure, not for a
        // particular errno.
        EXPECT_NE(failureOf([&] { file.commit(); }), 0);
        // The OutputFile still exists at this point, so a named temporary must already be gone
        // when commit fails, not only when the object is destroyed.
        EXPECT_EQ(namesIn(out.root()), (std::vector<std::string>{"kept.json", "taken"}));
    }
}

TEST(OutputFile, AKilledWriteLeavesNothingBehind)
{
    FixtureTree probe;
    // Asked beforehand, because only a file without a name vanishes by itself when its process
    // gets SIGKILL.
    const bool unnamed = hasUnnamedFiles(probe.root());
    for (Temporary temporary : {Temporary::unnamedWherePossible, Temporary::named}) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
            // Nothing can remove a named file when the process is killed outright.
            if (signal == SIGKILL && (temporary == Temporary::named || !unnamed))
                continue;
            SCOPED_TRACE(std::string(nameOf(temporary)) + " " + strsignal(signal));
            FixtureTree out;
            out.file("doc.json", 3);
            const int status = killWhenReady(
                [&] {
                    OutputFile file(out.path("doc.json"), temporary);
                    file.write(std::string(100000, 'x'));
                    // The bytes are written here but not committed, so the child has a temporary
                    // file open and doc.json must still hold its old content.
                    childReady();
                },
                signal);
            // The child must die of the signal itself: a handler that cleaned up and then exited
            // normally would hide from the parent how it ended.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(namesIn(out.root()), std::vector<std::string>{"doc.json"});
            EXPECT_EQ(fileContents(out.path("doc.json")), "kkk");
        }
    }
    if (!unnamed)
        GTEST_SKIP() << "this file system has no unnamed files: a SIGKILL was not tried";
}

TEST(OutputFile, SignalsAreHandledOnlyWhileANamedFileWaitsAndIgnoredOnesStayIgnored)
{
    // Kept in the order of signals, so before[0] is SIGINT and before[1] SIGTERM in the checks
    // below; all three are put back at the end.
    struct sigaction before[3];
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i)
        sigaction(signals[i], nullptr, &before[i]);
    // Passing null as the new action reads the current handler without changing it.
    const auto handler = [](int signal) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        return now.sa_handler;
    };

    // A process started under nohup has SIGHUP ignored like this; installing a handler would make
    // it react to the signal again.
    std::signal(SIGHUP, SIG_IGN);
    FixtureTree out;
    {
        OutputFile file(out.path("doc.json"), Temporary::named);
        EXPECT_NE(handler(SIGTERM), SIG_DFL);
        EXPECT_NE(handler(SIGINT), SIG_DFL);
        EXPECT_EQ(handler(SIGHUP), SIG_IGN);
        file.write("x");
        file.commit();
    }
    // With the file committed and destroyed, the handlers found at the start must be back.
    EXPECT_EQ(handler(SIGTERM), before[1].sa_handler);
    EXPECT_EQ(handler(SIGINT), before[0].sa_handler);
    EXPECT_EQ(handler(SIGHUP), SIG_IGN);
    for (int i = 0; i < 3; ++i)
        sigaction(signals[i], &before[i], nullptr);
}

TEST(OutputFile, AnUnprivilegedUserGetsTheFileInPlaceOrTheRefusal)
{
    FixtureTree out;
    out.dir("mine");
    out.dir("theirs");
    // The other user needs search permission on the fixture's root to reach the folders inside it.
    ASSERT_EQ(::chmod(out.root().c_str(), 0755), 0);
    ASSERT_EQ(::chown(out.path("mine").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(out.path("theirs").c_str(), 0755), 0);
    EXPECT_TRUE(runInChild([&] {
        // The group has to change first: after setuid the process no longer has the right to
        // change it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return false;
        for (Temporary temporary : {Temporary::unnamedWherePossible, Temporary::named}) {
            writeWhole(out.path("mine/doc.json"), nameOf(temporary), temporary);
            EXPECT_EQ(fileContents(out.path("mine/doc.json")), nameOf(temporary));
            // Mode 0755 lets only the folder's owner create files in it, so neither kind of
            // temporary can be made there and the refusal has to reach the caller.
            EXPECT_EQ(failureOf([&] { writeWhole(out.path("theirs/doc.json"), "x", temporary); }), EACCES);
        }
        return true;
    }));
    EXPECT_EQ(namesIn(out.path("mine")), std::vector<std::string>{"doc.json"});
    EXPECT_EQ(namesIn(out.path("theirs")), std::vector<std::string>{});
}

TEST(OutputFile, FailureTextNamesTheDestinationAndTheCause)
{
    // The cause is the system's own text for the errno value, in English as long as the process
    // locale does not translate it.
    EXPECT_EQ(writeFailureMessage("/x/doc.json", ENOSPC), "Écriture impossible (/x/doc.json) : No space left on device");
    EXPECT_EQ(writeFailureMessage("stdout", EPIPE), "Écriture impossible (stdout) : Broken pipe");
}
