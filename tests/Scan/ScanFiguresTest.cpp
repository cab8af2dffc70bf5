#include "Scan/BulkBuilder.h"
#include "Scan/DiskScanner.h"
#include "Support/FixtureTree.h"
#include "Support/TreeChecks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

DiskScanner::Options workers(int count)
{
    DiskScanner::Options options;
    options.workers = count;
    return options;
}

bool dropPrivileges()
{
    return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

// Leaves exactly `room` descriptor numbers free below the process's limit, once a first scan
// of `folder` is done: what a process does only once then happens while descriptors remain
// (the sanitizers' runtime, for one, takes a pipe to check a type the first time it meets it).
bool limitDescriptorsAfterAScanOf(const std::string& folder, int room)
{
    DiskScanner(workers(2)).scan(folder);
    int fd = 0;
    for (int free = 0;; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF && free++ == room)
            break;
    const struct rlimit limit{rlim_t(fd), rlim_t(fd)};
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

} // namespace

// A folder that can be listed but not searched (r--): its entries cannot be described, so it
// is not read completely, and says so once.
TEST(ScanFigures, AFolderListedButNotSearchableIsUnreadableOnce)
{
    FixtureTree t;
    t.file("listed/a.txt", 10);
    t.file("listed/b.txt", 10);
    t.file("listed/sub/c.txt", 10);
    t.file("open/d.txt", 10);
    ::chmod(t.root().c_str(), 0755);
    ::chmod(t.path("listed").c_str(), 0444);
    const bool ok = runInChild([&] {
        if (!dropPrivileges())
            return false;
        DiskScanner scanner(workers(2));
        const NodeRef root = scanner.scan(t.root());
        const FileNode* listed = childNamed(root.get(), "listed");
        EXPECT_TRUE(listed->denied);
        // Its files are gone; its subfolder, known from the listing, cannot be opened.
        EXPECT_EQ(listed->children().size(), 1u);
        EXPECT_TRUE(!listed->children().empty() && listed->children()[0]->denied);
        EXPECT_FALSE(childNamed(root.get(), "open")->denied);
        EXPECT_EQ(scanner.stats().denied, 2);
        EXPECT_EQ(root->fileCount, 1);
        return true;
    });
    ::chmod(t.path("listed").c_str(), 0755);
    EXPECT_TRUE(ok);
}

// Running short of file descriptors slows the walk down; it never makes folders unreadable.
TEST(ScanFigures, FewFileDescriptorsMakeTheWalkWaitNotSkip)
{
    FixtureTree t;
    for (int i = 0; i < 40; ++i)
        t.file("d" + std::to_string(i) + "/e/f.txt", 10);
    const bool ok = runInChild([&] {
        if (!limitDescriptorsAfterAScanOf(t.root(), 2)) // the scanned folder's and one more, for eight workers
            return false;
        DiskScanner scanner(workers(8));
        const NodeRef root = scanner.scan(t.root());
        EXPECT_EQ(scanner.stats().denied, 0);
        EXPECT_EQ(root->fileCount, 40);
        EXPECT_EQ(scanner.stats().dirs, 80);
        EXPECT_TRUE(holdsTreeInvariants(root.get()));
        return true;
    });
    EXPECT_TRUE(ok);
}

TEST(ScanFigures, NoFileDescriptorAtAllWaitsUntilCancelled)
{
    FixtureTree t;
    t.file("a/b.txt", 10);
    const bool ok = runInChild([&] {
        if (!limitDescriptorsAfterAScanOf(t.root(), 0))
            return false;
        DiskScanner::Options options = workers(2);
        DiskScanner* self = nullptr;
        int waits = 0;
        options.descriptorWait = [&] {
            ++waits;
            self->cancel();
        };
        DiskScanner scanner(options);
        self = &scanner;
        const NodeRef root = scanner.scan(t.root());
        EXPECT_EQ(waits, 1);
        EXPECT_FALSE(root->denied);
        EXPECT_EQ(scanner.stats().denied, 0);
        return true;
    });
    EXPECT_TRUE(ok);
}

// Whatever order the workers meet the names of a file in, the name whose path sorts first
// keeps its bytes.
TEST(ScanFigures, AFileWithSeveralNamesCountsUnderTheFirstInByteOrder)
{
    FixtureTree t;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "same/f" + std::to_string(i);
        t.file(name + "-0", 4096 * size_t(i + 1));
        t.hardlink(name + "-0", name + "-1");
    }
    t.file("z/late", 50000);
    t.dir("m");
    t.dir("m-n");
    t.hardlink("z/late", "m/mid");
    t.hardlink("z/late", "m-n/early"); // "-" sorts before "/": m-n/early comes first
    t.file("lone/one", 1000);

    for (int count : {1, 8}) {
        SCOPED_TRACE(count);
        DiskScanner scanner(workers(count));
        const NodeRef root = scanner.scan(t.root());
        ASSERT_TRUE(holdsTreeInvariants(root.get()));
        const FileNode* same = childNamed(root.get(), "same");
        ASSERT_EQ(same->children().size(), 12u);
        for (const FileNode* kept : same->children())
            EXPECT_TRUE(kept->name().ends_with("-0")) << kept->name();
        EXPECT_NE(childNamed(childNamed(root.get(), "m-n"), "early"), nullptr);
        EXPECT_TRUE(childNamed(root.get(), "m")->children().empty());
        EXPECT_TRUE(childNamed(root.get(), "z")->children().empty());
        EXPECT_EQ(root->fileCount, 14);
        EXPECT_EQ(scanner.stats().files, 14);
        EXPECT_EQ(scanner.stats().bytes, root->size);
    }
}

TEST(ScanFigures, TheBulkReaderSkipsTheDotEntries)
{
    FixtureTree t;
    BulkBuilder batch;
    batch.add({.name = ".", .type = 2, .id = 1})
        .add({.name = "..", .type = 2, .id = 2})
        .add({.name = "movie.mp4", .type = 1, .id = 101, .size = 8192});
    DiskScanner::Options options = workers(1);
    int calls = 0;
    options.bulkCall = [&](int, std::span<std::byte> buffer) {
        if (++calls > 1)
            return 0;
        std::memcpy(buffer.data(), batch.bytes.data(), batch.bytes.size());
        return batch.count;
    };
    DiskScanner scanner(options);
    const NodeRef root = scanner.scan(t.root());
    ASSERT_EQ(root->children().size(), 1u);
    EXPECT_EQ(root->children()[0]->name(), "movie.mp4");
    EXPECT_EQ(scanner.stats().dirs, 0);
}

// A bulk call that fails after moving through the folder: the plain listing starts over.
TEST(ScanFigures, TheFallbackListingStartsFromTheFirstEntry)
{
    FixtureTree t;
    t.file("a.txt", 10);
    t.file("b.txt", 10);
    t.file("sub/c.txt", 10);
    DiskScanner::Options options = workers(1);
    options.bulkCall = [](int fd, std::span<std::byte> buffer) {
        while (::syscall(SYS_getdents64, fd, buffer.data(), buffer.size()) > 0) {
        }
        errno = ENOTSUP;
        return -1;
    };
    DiskScanner scanner(options);
    const NodeRef root = scanner.scan(t.root());
    EXPECT_EQ(root->fileCount, 3);
    EXPECT_EQ(scanner.stats().denied, 0);
}

// The progress record names the folder read last by the worker that merged last; a merge
// that read nothing new leaves it as it was.
TEST(ScanProgress, CurrentIsTheFolderReadLastAndOutlivesEmptyMerges)
{
    for (int folders : {48, 50}) {
        SCOPED_TRACE(folders);
        FixtureTree t;
        for (int i = 1; i < folders; ++i)
            t.file("d" + std::to_string(i) + "/f", 1);
        DiskScanner::Options options = workers(1);
        std::vector<std::string> opened;
        std::vector<std::string> currentThen;
        DiskScanner* self = nullptr;
        options.beforeOpen = [&](const std::string& path) {
            opened.push_back(path);
            currentThen.push_back(self->stats().current);
        };
        DiskScanner scanner(options);
        self = &scanner;
        scanner.scan(t.root());
        ASSERT_EQ(int(opened.size()), folders);
        EXPECT_EQ(currentThen[47], "");
        if (folders > 48) {
            EXPECT_EQ(currentThen[48], opened[47]); // merged after the 48th folder
        }
        // 48 folders: the worker's last merge, and the end's, carry no folder.
        EXPECT_EQ(scanner.stats().current, opened.back());
    }
}
