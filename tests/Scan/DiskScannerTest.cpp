/*
 * Runs DiskScanner over small folder trees built on the real disk and compares the returned tree
 * and the scanner's counters with what was put there. Most tests follow one path: FixtureTree
 * creates the entries, scan() returns the root node, childNamed or nodeAt picks nodes out of it,
 * and stats() is read once the scan is over. Where something has to happen in mid-scan,
 * options.bulkCall supplies a lambda that acts on the disk or the scanner, then fills the buffer
 * or fails with errno. Tests that change privileges or mounts do it inside runInChild and check
 * the boolean it gives back.
 */
#include "Model/FileCategory.h"
#include "Scan/DiskScanner.h"

#include "Model/NodeLookup.h"
#include "Model/Utf8.h"
#include "Scan/BulkBuilder.h"
#include "Support/PrivateMounts.h"
#include "Support/FixtureTree.h"
#include "Support/TreeChecks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <string>

namespace {

// With a single worker, calls to bulkCall come one after another, so a lambda can count them in a
// plain int and act on a chosen one.
DiskScanner::Options oneWorker()
{
    DiskScanner::Options options;
    options.workers = 1;
    return options;
}

uint8_t family(FileCategory c)
{
    return uint8_t(c);
}

} // namespace

TEST(DiskScanner, SizesCountsOrderAndFamilies)
{
    FixtureTree t;
    t.file("films/a.mp4", 8192);
    t.file("films/b.png", 8192);       // same bytes as the video: the video wins the tie
    // 20000 bytes of image outweigh 4096 of video, so the larger total gives "pics" its category.
    t.file("pics/x.png", 20000);
    t.file("pics/y.mp4", 4096);
    t.file("mixed/src/main.cpp", 50000); // a subfolder votes with its own family
    t.file("mixed/clip.mp4", 30000);
    // Equal sizes leave the name to decide the order. Compared as bytes, "B" (0x42) comes before
    // "a" (0x61); a comparison blind to case would not put it first.
    t.file("order/B", 10);
    t.file("order/a", 10);
    t.file("order/b", 10);
    t.file("clip.ts", 100);
    t.dir("Thing.app");
    t.dir("x.photoslibrary/y");

    DiskScanner scanner;
    const NodeRef root = scanner.scan(t.root());
    ASSERT_TRUE(holdsTreeInvariants(root.get()));
    EXPECT_FALSE(root->denied);

    // The total is summed from what the disk allocated, not from the lengths written: a 10-byte
    // file can take up a whole block.
    const int64_t expectedBytes = t.allocated("films/a.mp4") + t.allocated("films/b.png") + t.allocated("pics/x.png")
        + t.allocated("pics/y.mp4") + t.allocated("mixed/src/main.cpp") + t.allocated("mixed/clip.mp4")
        + t.allocated("order/B") + t.allocated("order/a") + t.allocated("order/b") + t.allocated("clip.ts");
    EXPECT_EQ(root->size, expectedBytes);
    EXPECT_EQ(root->fileCount, 10);

    // The scanned folder is not part of dirs: the eight folders below it give 8.
    const ScanStats stats = scanner.stats();
    EXPECT_EQ(stats.files, 10);
    EXPECT_EQ(stats.bytes, expectedBytes);
    EXPECT_EQ(stats.dirs, 8); // films pics mixed mixed/src order Thing.app x.photoslibrary x.photoslibrary/y
    EXPECT_EQ(stats.denied, 0);

    EXPECT_EQ(childNamed(root.get(), "films")->category, family(FileCategory::video));
    EXPECT_EQ(childNamed(root.get(), "pics")->category, family(FileCategory::image));
    EXPECT_EQ(childNamed(root.get(), "mixed")->category, family(FileCategory::code));
    EXPECT_EQ(childNamed(root.get(), "clip.ts")->category, family(FileCategory::code));

    // An empty bundle has no bytes to vote with, so its category comes from its name, and the lock
    // marks it as settled.
    const FileNode* app = childNamed(root.get(), "Thing.app");
    EXPECT_EQ(app->category, family(FileCategory::application));
    EXPECT_TRUE(app->categoryLocked);
    EXPECT_EQ(app->size, 0);
    // Empty as well, but its name locks nothing: with no votes it stays in "autre".
    const FileNode* library = childNamed(root.get(), "x.photoslibrary");
    EXPECT_FALSE(library->categoryLocked);
    EXPECT_EQ(library->category, family(FileCategory::autre));

    const auto order = childNamed(root.get(), "order")->children();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->name(), "B");
    EXPECT_EQ(order[1]->name(), "a");
    EXPECT_EQ(order[2]->name(), "b");
}

TEST(DiskScanner, RootNameIsTheLastComponent)
{
    FixtureTree t;
    t.dir("Photos de vacances");
    DiskScanner scanner;
    // The added slash must not leave an empty last component as the name.
    EXPECT_EQ(scanner.scan(t.path("Photos de vacances") + "/").get()->name(), "Photos de vacances");
}

TEST(DiskScanner, HardLinksCountOnce)
{
    FixtureTree t;
    t.file("a/data.bin", 40000);
    t.dir("b");
    t.hardlink("a/data.bin", "b/same.bin");
    t.hardlink("a/data.bin", "a/again.bin");

    DiskScanner scanner;
    const NodeRef root = scanner.scan(t.root());
    // Three names lead to one inode. Which of them carries the size depends on which is met first,
    // so only the totals are checked.
    EXPECT_EQ(root->fileCount, 1);
    EXPECT_EQ(root->size, t.allocated("a/data.bin"));
    EXPECT_EQ(scanner.stats().files, 1);
    ASSERT_TRUE(holdsTreeInvariants(root.get()));
}

TEST(DiskScanner, SymbolicLinksAreNeitherFollowedNorCounted)
{
    FixtureTree t;
    t.file("real/file.txt", 5000);
    t.symlink(t.path("real/file.txt"), "to-file");
    t.symlink(t.path("real"), "to-folder");
    t.symlink("nowhere/at/all", "dangling");
    t.dir("loop");
    // This link leads from "loop" back to the scanned folder: a walk that followed it would go
    // round in circles.
    t.symlink("..", "loop/up");

    DiskScanner scanner;
    const NodeRef root = scanner.scan(t.root());
    EXPECT_EQ(root->fileCount, 1);
    EXPECT_EQ(root->children().size(), 2u); // real and loop
    EXPECT_EQ(childNamed(root.get(), "loop")->children().size(), 0u);
    EXPECT_EQ(scanner.stats().dirs, 2);

    // A link given as the scanned folder itself is followed.
    DiskScanner again;
    EXPECT_EQ(again.scan(t.path("to-folder"))->fileCount, 1);
}

TEST(DiskScanner, NamesAreKeptAsTheBytesTheFileSystemGave)
{
    FixtureTree t;
    // 0xE9 followed by a dot is not valid UTF-8. A scanner that repaired names while reading could
    // no longer open the folders below by the names it kept.
    t.file("caf\xE9.txt", 10);
    t.file("bad\xFF\xFE/inner.txt", 10);
    // Two names that read alike once the invalid byte is shown as U+FFFD.
    t.file("rapport\xFF.iso", 50'000);
    t.file("rapport\xEF\xBF\xBD.iso", 10);
    t.file("r\xE9sum\xE9/cv.txt", 10);

    DiskScanner scanner;
    const NodeRef root = scanner.scan(t.path("r\xE9sum\xE9"));
    EXPECT_EQ(root->name(), "r\xE9sum\xE9") << "the scanned folder's own name too";

    // The scanner is a temporary that is gone after this statement; the NodeRef alone keeps the
    // tree usable for the checks below.
    const NodeRef top = DiskScanner().scan(t.root());
    EXPECT_NE(childNamed(top.get(), "caf\xE9.txt"), nullptr);
    const FileNode* folder = childNamed(top.get(), "bad\xFF\xFE");
    ASSERT_NE(folder, nullptr);
    EXPECT_FALSE(folder->denied);
    EXPECT_EQ(folder->fileCount, 1);
    const FileNode* invalid = childNamed(top.get(), "rapport\xFF.iso");
    const FileNode* replacement = childNamed(top.get(), "rapport\xEF\xBF\xBD.iso");
    ASSERT_NE(invalid, nullptr);
    ASSERT_NE(replacement, nullptr);
    // 50,000 bytes against 10: the sizes show that the two lookalike names stayed two nodes and
    // were not swapped.
    EXPECT_GT(invalid->size, replacement->size);
    EXPECT_EQ(Utf8::readable(invalid->name()), Utf8::readable(replacement->name())) << "only what is shown is repaired";
}

TEST(DiskScanner, AMissingOrNonFolderRootIsUnreadable)
{
    FixtureTree t;
    t.file("plain.txt", 10);
    // One path leads nowhere and the other to a plain file; both still give a root node, flagged
    // and empty, rather than a null reference.
    for (const std::string& path : {t.path("missing"), t.path("plain.txt")}) {
        DiskScanner scanner;
        const NodeRef root = scanner.scan(path);
        EXPECT_TRUE(root->denied) << path;
        EXPECT_EQ(root->size, 0);
        EXPECT_EQ(root->fileCount, 0);
        EXPECT_TRUE(root->children().empty());
        EXPECT_EQ(scanner.stats().denied, 1);
    }
}

TEST(DiskScanner, ExcludedFoldersAreSkippedUnlessScannedThemselves)
{
    FixtureTree t;
    t.file("keep/a.txt", 10);
    t.file("skip/b.txt", 10);
    // The options hold only a pointer to the table, so it has to outlive both scanners.
    const ExcludedPaths table({t.path("skip")});
    DiskScanner::Options options;
    options.excluded = &table;

    DiskScanner scanner(options);
    const NodeRef root = scanner.scan(t.root());
    EXPECT_EQ(childNamed(root.get(), "skip"), nullptr);
    EXPECT_NE(childNamed(root.get(), "keep"), nullptr);

    DiskScanner direct(options);
    // Exclusion applies to folders met on the way down, not to the one the scan starts from.
    EXPECT_EQ(direct.scan(t.path("skip"))->fileCount, 1);
}

TEST(DiskScanner, HostTableHoldsTheVirtualFileSystems)
{
    for (const char* path : {"/proc", "/sys", "/dev", "/run", "/media", "/mnt", "/net"})
        EXPECT_TRUE(DiskScanner::excluded().contains(path)) << path;
    EXPECT_FALSE(DiskScanner::excluded().contains("/home"));
    // The macOS table can be asked for on whatever system runs the tests. Its length is pinned, so
    // adding or removing an entry means updating this number.
    EXPECT_EQ(ExcludedPaths::forMacOS().list().size(), 17u);
    EXPECT_EQ(ExcludedPaths::forMacOS().list().front(), "/System/Volumes/Data");
}

TEST(DiskScanner, DeepNestingNeitherCrashesNorLosesFolders)
{
    FixtureTree t;
    // The chain is built through descriptors because its path, two bytes a level and about 10,000
    // in all, is longer than the system accepts in one call.
    int fd = ::open(t.root().c_str(), O_RDONLY | O_DIRECTORY);
    // A sibling at every level: the walk cannot open each folder from the one it just
    // read, and goes from the top through ever longer paths.
    for (int level = 0; level < 5000; ++level) {
        ASSERT_EQ(::mkdirat(fd, "e", 0755), 0);
        ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
        // The next level is opened before the current one is closed, so the loop never holds more
        // than two descriptors.
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    ::close(fd);

    DiskScanner scanner;
    const NodeRef root = scanner.scan(t.root());
    ASSERT_TRUE(holdsTreeInvariants(root.get()));
    // Folders are opened relative to descriptors, so the system's path length limit does
    // not stop the walk: the whole chain is read.
    const FileNode* node = root.get();
    int depth = 0;
    while (!node->children().empty()) {
        // All these folders have size 0, so names decide and "d" comes before "e". The first child
        // is therefore the one that goes deeper; "e" would end the descent at once.
        node = node->children()[0];
        ++depth;
    }
    EXPECT_EQ(depth, 5000);
    EXPECT_FALSE(node->denied);
    EXPECT_EQ(scanner.stats().denied, 0);
    // Two folders on each of 5000 levels, without the root.
    EXPECT_EQ(scanner.stats().dirs, 10000);
}

TEST(DiskScanner, AFolderThatVanishesBeforeItIsReadIsFlagged)
{
    FixtureTree t;
    t.file("a/x.txt", 10);
    t.file("b/y.txt", 10);
    // One worker: the root is listed, then its first subfolder opens and the other vanishes.
    DiskScanner::Options options = oneWorker();
    int calls = 0;
    std::string gone;
    options.bulkCall = [&](int fd, std::span<std::byte>) {
        // Call 1 lists the root, which puts both folders in the tree. Call 2 comes with one of
        // them already open, so removing the other leaves a node whose folder no longer exists.
        if (++calls == 2) {
            struct stat open, a;
            ::fstat(fd, &open);
            ::stat(t.path("a").c_str(), &a);
            // Either folder may come first, so the inode behind the descriptor tells which is
            // open: if it is "a", then "b" goes. The file is removed before its folder because
            // rmdir takes only empty folders.
            gone = open.st_ino == a.st_ino ? "b" : "a";
            std::remove(t.path(gone + (gone == "a" ? "/x.txt" : "/y.txt")).c_str());
            ::rmdir(t.path(gone).c_str());
        }
        // Set last, since the calls above may change errno. ENOTSUP sends the scanner to its
        // ordinary listing, so the open folder is still read and its file counted.
        errno = ENOTSUP;
        return -1;
    };
    DiskScanner scanner(options);
    const NodeRef root = scanner.scan(t.root());
    const FileNode* vanished = childNamed(root.get(), gone);
    ASSERT_NE(vanished, nullptr);
    EXPECT_TRUE(vanished->denied);
    EXPECT_EQ(root->fileCount, 1);
    EXPECT_EQ(scanner.stats().denied, 1);
    ASSERT_TRUE(holdsTreeInvariants(root.get()));
}

TEST(DiskScanner, UnreadableFoldersAreFlaggedWithoutPrivileges)
{
    FixtureTree t;
    t.file("open/a.txt", 10);
    t.file("closed/secret.txt", 10);
    t.file("later/b.txt", 10);
    ::chmod(t.root().c_str(), 0755);
    ::chmod(t.path("closed").c_str(), 0);
    if (::geteuid() == 0) { // the unprivileged child takes "later" away from itself
        // Only a folder's owner or root may change its mode, so the child must own "later" to
        // close it during the scan.
        ASSERT_EQ(::chown(t.path("later").c_str(), 65534, 65534), 0);
    }

    // Root reads every folder: the scan runs in a child that gives up its privileges.
    const bool ok = runInChild([&] {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return false;
        DiskScanner::Options options = oneWorker();
        // "later" becomes unreadable once the scan has begun.
        options.bulkCall = [&](int, std::span<std::byte>) {
            ::chmod(t.path("later").c_str(), 0);
            errno = ENOTSUP;
            return -1;
        };
        DiskScanner scanner(options);
        const NodeRef root = scanner.scan(t.root());
        EXPECT_TRUE(childNamed(root.get(), "closed")->denied);
        EXPECT_TRUE(childNamed(root.get(), "later")->denied);
        EXPECT_FALSE(childNamed(root.get(), "open")->denied);
        // "closed" was unreadable from the start and "later" became so during the scan; both count
        // alike, and only the file in "open" is left.
        EXPECT_EQ(scanner.stats().denied, 2);
        EXPECT_EQ(root->fileCount, 1);
        return true;
    });
    ::chmod(t.path("closed").c_str(), 0755);
    ::chmod(t.path("later").c_str(), 0755);
    EXPECT_TRUE(ok);
}

TEST(DiskScanner, AFolderReachedTwiceIsReadOnce)
{
    FixtureTree t;
    t.file("data/big.bin", 30000);
    t.dir("mirror");
    if (std::string why; !PrivateMounts::available(why))
        GTEST_SKIP() << why;
    const bool ok = runInChild([&] {
        // enter() has to succeed before bind() is tried. The bind then shows "data" a second time
        // as "mirror", with the same device and inode.
        if (!PrivateMounts::enter() || !PrivateMounts::bind(t.path("data"), t.path("mirror")))
            return false;
        DiskScanner scanner;
        const NodeRef root = scanner.scan(t.root());
        EXPECT_EQ(root->fileCount, 1);
        // Either name may be the one that is kept, so the number of children is checked and not
        // which one it is.
        EXPECT_EQ(root->children().size(), 1u);
        EXPECT_EQ(scanner.stats().dirs, 1);
        return true;
    });
    EXPECT_TRUE(ok);
}

// Each folder keeps its inode as the scan opened it, and the folders met on another disk or
// mount than their parent's are recorded by their path: a later reach through the tree's
// record finds the same objects, and another disk mounted in their place is told apart.
TEST(DiskScanner, RecordsEachFoldersInodeAndTheMountsItCrosses)
{
    FixtureTree t;
    t.file("plain/a.txt", 100);
    t.dir("disk");
    t.dir("mirror");
    if (std::string why; !PrivateMounts::available(why))
        GTEST_SKIP() << why;
    const bool ok = runInChild([&] {
        if (!PrivateMounts::enter() || !PrivateMounts::tmpfs(t.path("disk"), "size=256k"))
            return false;
        // Written after the mount, so that it lands on the new disk; a file put there earlier
        // would be hidden beneath it.
        t.file("disk/sub/file.bin", 5000);
        if (!PrivateMounts::bind(t.path("plain"), t.path("mirror")))
            return false;
        DiskScanner scanner;
        const NodeRef root = scanner.scan(t.root());
        const std::optional<ScannedFolder>& scanned = scanner.scannedFolder();
        EXPECT_TRUE(scanned);
        // ASSERT_ macros return void and cannot stand in a lambda that returns bool. EXPECT_ has
        // already recorded the failure, so leaving early with true hides nothing.
        if (!scanned)
            return true;
        // "mirror" shows "plain" again, which is read once, under whichever name a worker
        // reaches first: under "mirror" it crosses into a mount of its own, under "plain" it
        // crosses nothing.
        const bool mirrored = nodeAt(root.get(), "mirror") != nullptr;
        EXPECT_NE(mirrored, nodeAt(root.get(), "plain") != nullptr) << "read under one name";
        for (const char* folder : {"", mirrored ? "mirror" : "plain", "disk", "disk/sub"}) {
            struct stat st;
            EXPECT_EQ(::stat(t.path(folder).c_str(), &st), 0);
            const FileNode* node = *folder ? nodeAt(root.get(), folder) : root.get();
            EXPECT_TRUE(node) << folder;
            // On a mount point, stat gives the root of the mounted disk, not the folder it covers,
            // and the node must hold that same inode.
            EXPECT_EQ(node ? node->inode() : 0, st.st_ino) << folder;
        }
        std::vector<std::string> crossed;
        for (const ScannedFolder::Crossing& crossing : scanned->crossings)
            crossed.push_back(crossing.relative);
        // Sorted because workers may record crossings in varying order. "disk/sub" is not
        // expected: it lies on the same disk as its parent.
        std::sort(crossed.begin(), crossed.end());
        std::vector<std::string> expected = {"disk"};
        if (mirrored)
            expected.push_back("mirror");
        EXPECT_EQ(crossed, expected);
        struct stat disk;
        EXPECT_EQ(::stat(t.path("disk").c_str(), &disk), 0);
        const auto diskCrossing = std::find_if(scanned->crossings.begin(), scanned->crossings.end(),
                                               [](const ScannedFolder::Crossing& c) { return c.relative == "disk"; });
        EXPECT_TRUE(diskCrossing != scanned->crossings.end() && diskCrossing->device == disk.st_dev);

        const std::string item = t.path("disk/sub/file.bin");
        const std::optional<ScanRecord> record = NodeLookup::record(*root, t.root(), item);
        EXPECT_TRUE(record);
        if (!record)
            return true;
        // The record is shown to work before the swap, so the failure below can only come from the
        // disk having changed.
        EXPECT_EQ(ScannedItem::reach(*scanned, "disk/sub/file.bin", *record).failure, ScannedItem::Failure::none);
        // Another disk, laid out alike, in the place of the first.
        EXPECT_EQ(::umount2(t.path("disk").c_str(), MNT_DETACH), 0);
        EXPECT_TRUE(PrivateMounts::tmpfs(t.path("disk"), "size=256k"));
        t.file("disk/sub/file.bin", 5000);
        EXPECT_EQ(ScannedItem::reach(*scanned, "disk/sub/file.bin", *record).failure,
                  ScannedItem::Failure::changedSinceScan);
        return true;
    });
    EXPECT_TRUE(ok);
}

TEST(DiskScanner, AFailedListingKeepsWhatWasReadAndFlagsTheFolder)
{
    // A bulk read that returns one batch and then fails: the batch stays, the folder is flagged.
    FixtureTree t;
    t.dir("sub");
    BulkBuilder batch;
    // Only "sub" exists on the disk, because the scanner goes on to open it; "movie.mp4" lives in
    // the batch alone, with a size of 1,048,576 bytes.
    batch.add({.name = "movie.mp4", .type = 1, .id = 101, .size = 1 << 20}).add({.name = "sub", .type = 2, .id = 102});

    DiskScanner::Options options = oneWorker();
    int calls = 0;
    options.bulkCall = [&](int, std::span<std::byte> buffer) {
        ++calls;
        if (calls == 1) {
            std::memcpy(buffer.data(), batch.bytes.data(), batch.bytes.size());
            return batch.count;
        }
        // Call 2 asks for the rest of the root and gets a real error, which flags it. Later calls
        // are for "sub", where ENOTSUP only leads to the ordinary listing and flags nothing.
        errno = calls == 2 ? EIO : ENOTSUP;
        return -1;
    };
    DiskScanner scanner(options);
    const NodeRef root = scanner.scan(t.root());
    EXPECT_TRUE(root->denied);
    EXPECT_EQ(root->size, 1 << 20);
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->children()[0]->name(), "movie.mp4");
    EXPECT_EQ(root->children()[0]->category, family(FileCategory::video));
    EXPECT_FALSE(childNamed(root.get(), "sub")->denied); // read through the listing
    EXPECT_EQ(scanner.stats().denied, 1);
    EXPECT_EQ(scanner.stats().dirs, 1);
}

TEST(DiskScanner, CancelReturnsAConsistentPartialTree)
{
    FixtureTree t;
    for (int i = 0; i < 40; ++i)
        t.file("f" + std::to_string(i) + "/g/file.txt", 100);
    DiskScanner::Options options = oneWorker();
    // The lambda must be in the options before the scanner is built from them, so it reaches the
    // scanner through a pointer that is filled in before scan() starts.
    DiskScanner* self = nullptr;
    int calls = 0;
    options.bulkCall = [&](int, std::span<std::byte>) {
        if (++calls == 10)
            self->cancel();
        errno = ENOTSUP;
        return -1;
    };
    DiskScanner scanner(options);
    self = &scanner;
    const NodeRef root = scanner.scan(t.root());
    ASSERT_TRUE(holdsTreeInvariants(root.get()));
    // The root was listed in full before the tenth call, so its 40 folders are there even though
    // many were not read.
    EXPECT_EQ(root->children().size(), 40u);
    EXPECT_GT(root->fileCount, 0);
    EXPECT_LT(root->fileCount, 40);
    int unread = 0;
    // A folder that cancelling left unread has no children but is not flagged as denied: it was
    // not refused, just not reached.
    for (const FileNode* folder : root->children())
        unread += folder->children().empty() && !folder->denied;
    EXPECT_GT(unread, 0);
}
