/*
 * Checks that folders are opened without passing through a symbolic link, both by openat2 and by a
 * walk from component to component. The parameterised cases give both functions the same fixture
 * tree; others refuse openat2 in a child process, so that the walk has to take over. Where a
 * folder was opened, the kernel is asked for its path, which shows what the descriptor really
 * holds rather than what was asked for.
 */
#include "Platform/NoLinkPath.h"

#include "Support/FixtureTree.h"
#include "Support/RefusedCall.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

using Opener = Descriptor (*)(const std::string&);

// Both roads: openat2 where the kernel has it, and the walk that stands in for it.
class NoLinkPathTest : public testing::TestWithParam<Opener> {
protected:
    void SetUp() override
    {
        tree.dir("a/b/c");
        tree.dir("elsewhere/b/c");
        // The way to the temporary folder may itself contain links, which the openers would
        // refuse, so it is resolved first.
        root = std::filesystem::canonical(tree.root()).string();
    }

    FixtureTree tree;
    std::string root;
};

TEST_P(NoLinkPathTest, OpensARealFolderAndTheKernelSaysWhereItIs)
{
    const Descriptor folder = GetParam()(root + "/a/b/c");
    ASSERT_TRUE(folder) << std::strerror(errno);
    EXPECT_EQ(NoLinkPath::kernelPath(folder.get()), root + "/a/b/c");
    // The root has no component to walk through, which makes it an edge case of its own.
    EXPECT_TRUE(GetParam()("/"));
}

TEST_P(NoLinkPathTest, ALinkAtAnyStepStopsTheWalk)
{
    // Each folder on the way in turn becomes a link to its twin elsewhere.
    for (const char* swapped : {"a", "a/b", "a/b/c"}) {
        SCOPED_TRACE(swapped);
        const std::string real = root + "/" + swapped;
        // substr(1) drops the leading a: a/b gives elsewhere/b, and a gives elsewhere itself. The
        // twin holds the rest of the path, so following the link would succeed, and a failure can
        // only come from the link.
        const std::string twin = root + "/elsewhere" + std::string(swapped).substr(1);
        ASSERT_EQ(std::rename(real.c_str(), (real + ".moved").c_str()), 0);
        std::filesystem::create_directory_symlink(twin, real);

        errno = 0;
        EXPECT_FALSE(GetParam()(root + "/a/b/c"));
        // An open that refuses links and also demands a folder may report a link as either error,
        // so both are accepted.
        EXPECT_TRUE(errno == ELOOP || errno == ENOTDIR) << std::strerror(errno);

        // This removes the link and not its twin; the real folder then gets its name back, so that
        // the next round starts from a whole tree.
        std::filesystem::remove(real);
        ASSERT_EQ(std::rename((real + ".moved").c_str(), real.c_str()), 0);
    }
}

TEST_P(NoLinkPathTest, MissingFoldersFilesAndRelativePathsFail)
{
    tree.file("a/file.txt");
    // A regular file gives ENOTDIR both as the last component and in the middle of the path.
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {root + "/a/none", ENOENT},
        {root + "/a/file.txt", ENOTDIR},
        {root + "/a/file.txt/below", ENOTDIR},
        {"a/b", EINVAL},
    };
    for (const auto& c : cases) {
        errno = 0;
        EXPECT_FALSE(GetParam()(c.path)) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
    }
}

// The names go by position: index 0 must stay openFolder, or the two roads would be reported under
// each other's name.
INSTANTIATE_TEST_SUITE_P(Roads, NoLinkPathTest,
                         testing::Values(&NoLinkPath::openFolder, &NoLinkPath::openFolderByComponents),
                         [](const auto& info) { return info.index == 0 ? "openat2" : "byComponents"; });

TEST(NoLinkPath, WhereASandboxRefusesOpenat2TheWalkStandsIn)
{
#ifndef SYS_openat2
    GTEST_SKIP() << "these headers know no openat2";
#else
    if (!canRefuseSystemCalls())
        GTEST_SKIP() << "no seccomp filters here";
    FixtureTree tree;
    tree.dir("a/b/c");
    tree.dir("elsewhere");
    tree.symlink(tree.path("elsewhere"), "a/link");
    const std::string root = std::filesystem::canonical(tree.root()).string();
    // A seccomp filter cannot be taken off again, so it is set in a child and the other tests keep
    // openat2.
    EXPECT_TRUE(runInChild([&] {
        if (!refuseSystemCall(SYS_openat2, EPERM))
            return false;
        // Without this direct call the test could pass with the filter not working and the walk
        // never tried.
        EXPECT_EQ(NoLinkPath::openat2WithoutLinks(AT_FDCWD, root.c_str(), O_PATH), -1);
        EXPECT_EQ(errno, EPERM);
        const Descriptor folder = NoLinkPath::openFolder(root + "/a/b/c");
        EXPECT_TRUE(folder) << std::strerror(errno);
        EXPECT_EQ(NoLinkPath::kernelPath(folder.get()), root + "/a/b/c");
        errno = 0;
        // The walk must be as strict as openat2: standing in for it does not mean following links.
        EXPECT_FALSE(NoLinkPath::openFolder(root + "/a/link"));
        EXPECT_TRUE(errno == ELOOP || errno == ENOTDIR) << std::strerror(errno);
        return true;
    }));
#endif
}

// What a request acts on is opened beneath the scanned folder: by names alone, never through
// a link, never climbing out, however long the way.
void openBeneathEveryWay()
{
    FixtureTree tree;
    tree.dir("base/a/b");
    tree.dir("elsewhere");
    tree.symlink(tree.path("elsewhere"), "base/link");
    // Longer than the kernel takes in one path.
    const std::string deep = "base/" + makeChain(tree.path("base"), "twenty-characters-xx", 200);
    const std::string root = std::filesystem::canonical(tree.root()).string();
    const Descriptor base = NoLinkPath::openFolder(root + "/base");
    ASSERT_TRUE(base);
    constexpr int flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

    // deep starts with base/, so substr(5) makes it relative to the opened folder. A step upwards
    // is refused with EXDEV even in a/../a, which would end below the base again.
    const struct {
        std::string relative;
        std::string reached; // below the fixture; empty: nothing
        int error = 0;
    } cases[] = {
        {"a/b", "base/a/b"},
        {"", "base"},
        {deep.substr(5), deep},
        {"link", "", ELOOP},
        {"a/../a", "", EXDEV},
        {"..", "", EXDEV},
        {"none", "", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative.substr(0, 40));
        errno = 0;
        const Descriptor folder = NoLinkPath::openBeneath(base.get(), c.relative, flags);
        if (c.reached.empty()) {
            EXPECT_FALSE(folder);
            EXPECT_TRUE(errno == c.error || (c.error == ELOOP && errno == ENOTDIR)) << std::strerror(errno);
        } else {
            ASSERT_TRUE(folder) << std::strerror(errno);
            // The kernel names no path longer than it takes.
            if (c.reached.size() < 1000) {
                EXPECT_EQ(NoLinkPath::kernelPath(folder.get()), root + "/" + c.reached);
            }
        }
    }
}

TEST(NoLinkPath, OpensBeneathAFolderByNamesAloneOnBothRoads)
{
    openBeneathEveryWay();
#ifdef SYS_openat2
    if (!canRefuseSystemCalls())
        GTEST_SKIP() << "no seccomp filters here: the walk alone is not tried";
    EXPECT_TRUE(runInChild([] {
        // ENOSYS is the answer of a kernel that has no openat2, where the sandbox case above
        // answers EPERM; the walk has to stand in for both.
        if (!refuseSystemCall(SYS_openat2, ENOSYS))
            return false;
        openBeneathEveryWay();
        return true;
    }));
#endif
}

TEST(NoLinkPath, TheKernelPathFollowsAFolderThatMovesOrGoes)
{
    FixtureTree tree;
    tree.dir("old");
    const std::string root = std::filesystem::canonical(tree.root()).string();
    const Descriptor folder = NoLinkPath::openFolder(root + "/old");
    ASSERT_TRUE(folder);
    // The descriptor holds the folder and not its name, so the path the kernel gives changes with
    // the rename, and gets a suffix once the folder is removed.
    ASSERT_EQ(std::rename((root + "/old").c_str(), (root + "/new").c_str()), 0);
    EXPECT_EQ(NoLinkPath::kernelPath(folder.get()), root + "/new");
    ASSERT_EQ(::rmdir((root + "/new").c_str()), 0);
    EXPECT_EQ(NoLinkPath::kernelPath(folder.get()), root + "/new (deleted)");
    EXPECT_EQ(NoLinkPath::kernelPath(-1), std::nullopt);
}

} // namespace
