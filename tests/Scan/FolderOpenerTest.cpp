/*
 * Checks that FolderOpener opens folders by a path relative to a root descriptor and refuses to
 * pass through links. The parameterised tests run once in automatic mode and once component by
 * component, on a fixture that keeps the tree and the root descriptor for the length of a test.
 * What comes back is compared with the disk by inode, or by errno when opening fails. The last
 * test repeats the main checks in a child process where openat2 is refused.
 */
#include "Scan/FolderOpener.h"
#include "Support/FixtureTree.h"
#include "Support/RefusedCall.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace {

// The folder the descriptor stands for is the one at `path`.
bool opens(int fd, const std::string& path)
{
    struct stat a, b;
    // lstat does not follow a link at the end of the path, so a descriptor that went through one
    // would not match.
    const bool same = fd >= 0 && ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_ino == b.st_ino
        && a.st_dev == b.st_dev;
    // Takes over the descriptor and closes it whether it matched or not, so a call to open() can
    // be passed straight in.
    if (fd >= 0)
        ::close(fd);
    return same;
}

class FolderOpenerTest : public ::testing::TestWithParam<FolderOpener::Mode> {
protected:
    void SetUp() override { rootFd = ::open(t.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
    void TearDown() override { ::close(rootFd); }

    FixtureTree t;
    int rootFd = -1;
};

} // namespace

TEST_P(FolderOpenerTest, OpensFoldersBelowTheRoot)
{
    t.dir("a/b/c");
    const FolderOpener opener(rootFd, GetParam());
    EXPECT_TRUE(opens(opener.open(""), t.root()));
    EXPECT_TRUE(opens(opener.open("a"), t.path("a")));
    EXPECT_TRUE(opens(opener.open("a/b/c"), t.path("a/b/c")));
    EXPECT_EQ(opener.open("a/missing"), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_P(FolderOpenerTest, NeverGoesThroughALink)
{
    t.dir("real/inner");
    t.file("real/file.txt");
    t.symlink(t.path("real"), "link");
    t.symlink("real", "relative-link");
    t.symlink(t.path("real/inner"), "real/inner-link");
    const FolderOpener opener(rootFd, GetParam());
    for (const char* path : {"link", "link/inner", "relative-link/inner", "real/inner-link", "real/file.txt"}) {
        // Cleared so that an error left by the previous path cannot satisfy the check below.
        errno = 0;
        EXPECT_EQ(opener.open(path), -1) << path;
        EXPECT_TRUE(errno == ELOOP || errno == ENOTDIR) << path << ": " << std::strerror(errno);
    }
}

TEST_P(FolderOpenerTest, OpensPathsLongerThanTheSystemTakesAtOnce)
{
    const std::string name(60, 'n');
    std::string relative;
    int fd = ::dup(rootFd);
    // 120 names of 60 bytes with 119 slashes make 7,319 bytes, beyond a PATH_MAX of 4096.
    for (int level = 0; level < 120; ++level) { // about 7,300 bytes
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        relative += (relative.empty() ? "" : "/") + name;
    }
    struct stat deepest;
    // The inode is taken through the descriptor, as the full path is too long to give to lstat in
    // opens().
    ASSERT_EQ(::fstat(fd, &deepest), 0);
    ::close(fd);
    ASSERT_GT(relative.size(), size_t(PATH_MAX));

    const FolderOpener opener(rootFd, GetParam());
    const int opened = opener.open(relative);
    ASSERT_GE(opened, 0) << std::strerror(errno);
    struct stat got;
    ASSERT_EQ(::fstat(opened, &got), 0);
    ::close(opened);
    EXPECT_EQ(got.st_ino, deepest.st_ino);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, FolderOpenerTest,
                         ::testing::Values(FolderOpener::Mode::automatic, FolderOpener::Mode::componentWise));

TEST(FolderOpener, WhereASandboxRefusesOpenat2TheWalkStandsIn)
{
#ifndef SYS_openat2
    GTEST_SKIP() << "these headers know no openat2";
#else
    if (!canRefuseSystemCalls())
        GTEST_SKIP() << "no seccomp filters here";
    FixtureTree t;
    t.dir("a/b/c");
    t.symlink(t.path("a/b"), "link");
    EXPECT_TRUE(runInChild([&] {
        // Done in the child because a seccomp filter cannot be removed once installed.
        if (!refuseSystemCall(SYS_openat2, EPERM))
            return false;
        const int rootFd = ::open(t.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const FolderOpener opener(rootFd, FolderOpener::Mode::automatic);
        EXPECT_TRUE(opens(opener.open("a/b/c"), t.path("a/b/c"))) << std::strerror(errno);
        errno = 0;
        EXPECT_EQ(opener.open("link/c"), -1);
        EXPECT_TRUE(errno == ELOOP || errno == ENOTDIR) << std::strerror(errno);
        ::close(rootFd);
        return true;
    }));
#endif
}
