#include "Scan/DiskScanner.h"
#include "Support/PrivateMounts.h"
#include "Support/FixtureTree.h"
#include "Support/TreeChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string resolved(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

} // namespace

// A folder that becomes a link to elsewhere while its subfolders wait in the queue must not
// lead the walk there, whichever way the subfolders are opened.
TEST(ScanContainment, AFolderSwappedForALinkMidScanLeadsNowhere)
{
    const struct {
        int keptDescriptors;
        FolderOpener::Mode opening;
        bool readThroughItsDescriptor; // the moved folder's subfolder is still read, where it now is
    } cases[] = {
        {-1, FolderOpener::Mode::automatic, true},
        {0, FolderOpener::Mode::automatic, false},
        {0, FolderOpener::Mode::componentWise, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keptDescriptors);
        SCOPED_TRACE(int(c.opening));
        FixtureTree outside;
        outside.file("b/secret.txt", 100);
        outside.file("b/c/deeper.txt", 100);
        FixtureTree t;
        t.file("a/b/own.txt", 10);
        t.file("a/b/c/x.txt", 10);

        DiskScanner::Options options;
        options.workers = 1;
        options.keptDescriptors = c.keptDescriptors;
        options.opening = c.opening;
        options.beforeOpen = [&](const std::string& path) {
            if (path == t.path("a/b")) { // "a" was read, "a/b" waits: "a" becomes a link out
                fs::rename(t.path("a"), t.path("a-moved"));
                fs::create_directory_symlink(outside.root(), t.path("a"));
            }
        };
        DiskScanner scanner(options);
        const NodeRef root = scanner.scan(t.root());
        ASSERT_TRUE(holdsTreeInvariants(root.get()));
        const std::string tree = dump(root.get());
        EXPECT_EQ(tree.find("secret"), std::string::npos) << tree;
        EXPECT_EQ(tree.find("deeper"), std::string::npos) << tree;
        const FileNode* b = childNamed(childNamed(root.get(), "a"), "b");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->denied, !c.readThroughItsDescriptor);
        EXPECT_EQ(root->fileCount, c.readThroughItsDescriptor ? 2 : 0);
    }
}

TEST(ScanContainment, NeverEnteredFoldersAreJudgedOnTheRealPath)
{
    FixtureTree t;
    t.file("real/skip/a.txt", 10);
    t.file("real/deep/skip/b.txt", 10);
    t.file("real/deep/keep/c.txt", 10);
    t.symlink(t.path("real"), "link");
    t.symlink("link", "link-to-link");
    const std::string real = resolved(t.path("real"));
    // The scanned folder itself is never judged.
    const ExcludedPaths table({real, real + "/skip", real + "/deep/skip"});
    DiskScanner::Options options;
    options.excluded = &table;

    for (const std::string& given : {t.path("real"), t.path("link"), t.path("link-to-link") + "/", t.path("real/deep/..")}) {
        SCOPED_TRACE(given);
        DiskScanner scanner(options);
        const NodeRef root = scanner.scan(given);
        EXPECT_EQ(childNamed(root.get(), "skip"), nullptr);
        const FileNode* deep = childNamed(root.get(), "deep");
        ASSERT_NE(deep, nullptr);
        EXPECT_EQ(childNamed(deep, "skip"), nullptr);
        EXPECT_NE(childNamed(deep, "keep"), nullptr);
        EXPECT_EQ(root->fileCount, 1);
    }
}

// The scanned folder mounted again inside itself: the walk meets it below and leaves it,
// whether the scan was given the folder or a link to it.
TEST(ScanContainment, TheScannedFolderMetAgainBelowItselfIsNotReadTwice)
{
    FixtureTree t;
    t.file("data.bin", 30000);
    t.dir("inner/loop");
    const std::string link = t.root() + "-link"; // beside the tree, not inside it
    fs::create_directory_symlink(t.root(), link);
    if (std::string why; !PrivateMounts::available(why)) {
        fs::remove(link);
        GTEST_SKIP() << why;
    }
    const bool ok = runInChild([&] {
        if (!PrivateMounts::enter() || !PrivateMounts::bind(t.root(), t.path("inner/loop")))
            return false;
        for (const std::string& given : {t.root(), link}) {
            SCOPED_TRACE(given);
            DiskScanner scanner;
            const NodeRef root = scanner.scan(given);
            EXPECT_EQ(root->fileCount, 1);
            const FileNode* inner = childNamed(root.get(), "inner");
            EXPECT_TRUE(inner && inner->children().empty());
            EXPECT_EQ(scanner.stats().dirs, 1);
            EXPECT_EQ(scanner.stats().denied, 0);
        }
        return true;
    });
    fs::remove(link);
    EXPECT_TRUE(ok);
}
