/*
 * Checks that an item recorded in a scanned folder is reached again only while the folder, the way
 * to it and the item still match what was recorded. A table lists paths and changes with the
 * failure each must give. For each row the order is fixed: build the tree, note the scanned
 * folder, record the item, make the change, then reach. The same table runs a second time in a
 * child where openat2 is refused, so both ways of opening must agree. The last tests alter the
 * noted folder instead of the disk, and lock an item with the immutable flag.
 */
#include "Platform/ScannedItem.h"

#include "Support/FixtureTree.h"
#include "Support/RefusedCall.h"
#include "Support/ScannedFolders.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using Failure = ScannedItem::Failure;

namespace {

// A scanned folder "scan" holding dir/item, and its twin "elsewhere" that swaps lead to.
struct Way {
    const char* what;
    // Relative to the scanned folder, and passed on as written, extra slashes and dots included.
    const char* relative;
    std::function<void(const FixtureTree&)> change; // made after the scan was recorded
    Failure failure;
    int error = 0; // checked when not 0
};

// Swaps two existing names in one step, so both still resolve afterwards and only what they lead
// to differs. A failed ASSERT here returns from this helper alone; the row carries on.
void exchange(const FixtureTree& tree, const std::string& a, const std::string& b)
{
    ASSERT_EQ(::renameat2(AT_FDCWD, tree.path(a).c_str(), AT_FDCWD, tree.path(b).c_str(), RENAME_EXCHANGE), 0);
}

// `part` must begin with "scan", whose four letters are cut off to find the twin: "scan/dir"
// becomes a link to "elsewhere/dir", and "scan" a link to "elsewhere". An item of the same name
// exists behind the link, so following it would find something instead of failing as missing.
void swapForLink(const FixtureTree& tree, const std::string& part)
{
    ASSERT_EQ(std::rename(tree.path(part).c_str(), tree.path(part + ".away").c_str()), 0);
    fs::create_directory_symlink(tree.path("elsewhere" + part.substr(4)), tree.path(part));
}

// Paths with a dot component are refused with EINVAL even when they would lead back to a real
// item, as "dir/../dir/item" would. Repeated and trailing slashes are accepted.
const Way ways[] = {
    {"an item in a folder", "dir/item", {}, Failure::none},
    {"an item with extra slashes", "dir//item/", {}, Failure::none},
    {"a link, itself", "dir/link", {}, Failure::none},
    {"the item's folder swapped for a link", "dir/item", [](auto& t) { swapForLink(t, "scan/dir"); },
     Failure::linkOnTheWay},
    {"a file on the way", "dir/item/below", {}, Failure::linkOnTheWay, ENOTDIR},
    {"a link on the way", "dir/link/item", {}, Failure::linkOnTheWay},
    {"the scanned folder swapped for a link", "dir/item", [](auto& t) { swapForLink(t, "scan"); },
     Failure::folderChanged},
    {"the scanned folder swapped for another folder", "dir/item",
     [](auto& t) {
         // The twin takes the name as a real folder with its own dir/item, so neither a link check
         // nor a missing name can reveal the swap.
         ASSERT_EQ(std::rename(t.path("scan").c_str(), t.path("scan.away").c_str()), 0);
         ASSERT_EQ(std::rename(t.path("elsewhere").c_str(), t.path("scan").c_str()), 0);
     },
     Failure::folderChanged},
    {"the scanned folder gone", "dir/item", [](auto& t) { removeTree(t.path("scan")); }, Failure::folderChanged},
    {"the item's folder exchanged for another real folder", "dir/item",
     [](auto& t) { exchange(t, "scan/dir", "scan/other"); }, Failure::changedSinceScan},
    {"a folder exchanged for another real folder", "dir", [](auto& t) { exchange(t, "scan/dir", "scan/other"); },
     Failure::changedSinceScan},
    {"the item exchanged for a file of another size", "dir/item",
     [](auto& t) { exchange(t, "scan/dir/item", "scan/dir/bigger"); }, Failure::changedSinceScan},
    {"the item replaced by a folder", "dir/item",
     [](auto& t) {
         // The file has to go first, since a folder cannot be created under a name in use.
         fs::remove(t.path("scan/dir/item"));
         t.dir("scan/dir/item");
     },
     Failure::changedSinceScan},
    {"a folder replaced by a file", "dir",
     [](auto& t) {
         fs::rename(t.path("scan/dir"), t.path("scan/dir.away"));
         t.file("scan/dir", 10);
     },
     Failure::changedSinceScan},
    {"the item gone", "dir/item", [](auto& t) { fs::remove(t.path("scan/dir/item")); }, Failure::missing},
    {"a folder on the way gone", "none/item", {}, Failure::missing},
    {"the scanned folder's own name", ".", {}, Failure::failed, EINVAL},
    {"a climb out", "..", {}, Failure::failed, EINVAL},
    {"a climb back in", "dir/../dir/item", {}, Failure::failed, EINVAL},
    {"a dot on the way", "dir/./item", {}, Failure::failed, EINVAL},
    {"nothing", "", {}, Failure::failed, EINVAL},
};

// Every way in a fresh fixture; failures are reported through gtest.
void reachEveryWay()
{
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        FixtureTree tree;
        // scan/other/item has the same size as this one, so exchanging their folders cannot be
        // noticed by size; "bigger" differs in size as well.
        tree.file("scan/dir/item", 10);
        tree.file("scan/dir/bigger", 50'000);
        tree.file("scan/other/item", 10);
        tree.file("elsewhere/dir/item", 20);
        tree.symlink("item", "scan/dir/link");
        // Resolved before the change, because afterwards "scan" may be a link or gone. The
        // locations below are compared as text, so links above the fixture must already be
        // resolved.
        const std::string scan = fs::canonical(tree.path("scan")).string();
        std::optional<ScannedFolder> scanned = scannedFolderAt(scan);
        ASSERT_TRUE(scanned);
        // Must come before the change: a record taken later would describe the replacement and
        // match it.
        const ScanRecord record = recordedNow(*scanned, way.relative);
        if (way.change)
            way.change(tree);

        const ScannedItem::Reached reached = ScannedItem::reach(*scanned, way.relative, record);
        EXPECT_EQ(reached.failure, way.failure);
        if (way.error) {
            EXPECT_EQ(reached.error, way.error);
        }
        if (way.failure != Failure::none)
            continue;
        struct stat st;
        // lstat, so that for "dir/link" the identity expected is the link's own and not that of
        // the item it points to. "/dir/" can be fixed because the rows that succeed all lie in
        // that folder.
        ASSERT_EQ(::lstat((scan + "/dir/" + reached.item.name).c_str(), &st), 0);
        // Only the file type bits of the mode belong to the identity, not the permissions.
        EXPECT_EQ(reached.item.identity, (ItemIdentity{st.st_dev, st.st_ino, mode_t(st.st_mode & S_IFMT)}));
        EXPECT_EQ(reached.item.folder, scan + "/dir");
        EXPECT_EQ(reached.item.location(), scan + "/dir/" + reached.item.name);
        EXPECT_EQ(reached.item.scanned, *scanned);
        EXPECT_EQ(reached.item.record, record);
        // The path comes back tidied: "dir//item/" is reported as "dir/item".
        EXPECT_EQ(reached.item.relative, "dir/" + reached.item.name);
        EXPECT_TRUE(reached.folder);
        EXPECT_FALSE(reached.locked);
    }
}

TEST(ScannedItem, IsReachedFromTheScannedFolderAsRecordedAndNeverThroughALink) { reachEveryWay(); }

TEST(ScannedItem, WhereASandboxRefusesOpenat2TheWalkReachesTheSame)
{
#ifndef SYS_openat2
    GTEST_SKIP() << "these headers know no openat2";
#else
    if (!canRefuseSystemCalls())
        GTEST_SKIP() << "no seccomp filters here";
    // A seccomp filter cannot be taken off once installed, so it is confined to a child and later
    // tests keep openat2.
    EXPECT_TRUE(runInChild([] {
        // ENOSYS is the answer of a kernel that lacks the call.
        if (!refuseSystemCall(SYS_openat2, ENOSYS))
            return false;
        reachEveryWay();
        return true;
    }));
#endif
}

// Two disks attached in turn to one device and mounted at one place have the same device
// number and root inode: only the mount and the file system's id tell them apart.
TEST(ScannedItem, AnotherDiskInThePlaceOfTheScannedFolderIsNotIt)
{
    FixtureTree tree;
    tree.file("scan/dir/item", 10);
    std::optional<ScannedFolder> scanned = scannedFolderAt(tree.path("scan"));
    ASSERT_TRUE(scanned);
    const ScanRecord record = recordedNow(*scanned, "dir/item");
    // Shows that the unaltered folder is accepted, so the refusals below come from the one field
    // changed.
    ASSERT_EQ(ScannedItem::reach(*scanned, "dir/item", record).failure, Failure::none);

    const std::function<void(ScannedFolder&)> otherDisks[] = {
        [](ScannedFolder& s) { s.fileSystem ^= 1; },
        [](ScannedFolder& s) { s.mount += 1; },
    };
    for (size_t i = 0; i < std::size(otherDisks); ++i) {
        SCOPED_TRACE(i);
        // A fresh copy each time, so that one alteration does not carry over into the next.
        ScannedFolder other = *scanned;
        otherDisks[i](other);
        // A mount id of 0 stands for none, and the alteration turns it into 1.
        if (other.mount == 1)
            continue; // this kernel gives no mount ids: the file system's id alone tells
        EXPECT_EQ(ScannedItem::reach(other, "dir/item", record).failure, Failure::folderChanged);
    }
}

TEST(ScannedItem, AnImmutableItemIsReachedLocked)
{
    FixtureTree tree;
    tree.file("scan/item");
    if (!chattr("+i", tree.path("scan/item")))
        GTEST_SKIP() << "chattr +i is not available on this file system";
    const ScannedItem::Reached reached = reachedNow(*scannedFolderAt(tree.path("scan")), "item");
    // Cleared before any expectation, since an immutable file cannot be deleted and would keep the
    // fixture from being removed.
    chattr("-i", tree.path("scan/item"));
    // Being locked is reported beside a successful reach, not as a failure.
    EXPECT_EQ(reached.failure, Failure::none);
    EXPECT_TRUE(reached.locked);
}

} // namespace
