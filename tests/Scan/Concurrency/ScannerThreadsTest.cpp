#include "Scan/BulkBuilder.h"
#include "Scan/BulkReply.h"
#include "Scan/DirQueue.h"
#include "Scan/DiskScanner.h"
#include "Scan/StripedSet.h"
#include "Support/FixtureTree.h"
#include "Support/TreeChecks.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

FileTree& scratchTree()
{
    static auto tree = std::make_shared<FileTree>();
    return *tree;
}

DirQueue::Item item(const char* path)
{
    static std::deque<WalkFolder> folders;
    folders.emplace_back(scratchTree().add(path, true, 0, 0), nullptr);
    return {&folders.back(), path};
}

// A bulk read over a real folder, for one worker: each call packs as many of the folder's
// entries, described by their status, as the buffer holds. A scan through it reads every
// entry one by one, however many the folder holds.
DiskScanner::BulkCall realBulkCall()
{
    auto left = std::make_shared<std::map<int, std::deque<BulkBuilder::Fields>>>();
    return [left](int fd, std::span<std::byte> buffer) {
        if (!left->contains(fd)) {
            std::deque<BulkBuilder::Fields>& entries = (*left)[fd];
            DIR* dir = ::fdopendir(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            while (const dirent* e = dir ? ::readdir(dir) : nullptr) {
                struct stat st;
                const std::string name = e->d_name;
                if (name == "." || name == ".." || ::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                entries.push_back({.name = name,
                                   .type = S_ISDIR(st.st_mode) ? BulkReply::typeDirectory
                                       : S_ISREG(st.st_mode)   ? BulkReply::typeRegular
                                                               : 5,
                                   .id = st.st_ino,
                                   .size = int64_t(st.st_blocks) * 512,
                                   .device = int32_t(st.st_dev),
                                   .links = uint32_t(st.st_nlink)});
            }
            if (dir)
                ::closedir(dir);
        }
        std::deque<BulkBuilder::Fields>& entries = left->at(fd);
        BulkBuilder batch;
        while (!entries.empty()) {
            BulkBuilder one = batch;
            if (one.add(entries.front()).bytes.size() > buffer.size())
                break;
            batch = std::move(one);
            entries.pop_front();
        }
        if (batch.count == 0)
            left->erase(fd);
        else
            std::memcpy(buffer.data(), batch.bytes.data(), batch.bytes.size());
        return batch.count;
    };
}

} // namespace

TEST(DirQueue, TheLastFinishedFolderReleasesEveryWaitingWorker)
{
    DirQueue queue;
    queue.push(item("/only"));
    auto first = queue.pop();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, "/only");

    std::atomic<int> released = 0;
    std::vector<std::jthread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            if (!queue.pop())
                ++released;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(released, 0); // they wait while a folder is being read
    queue.finishOne();
    waiters.clear();
    EXPECT_EQ(released, 4);
    EXPECT_FALSE(queue.pop());
}

TEST(DirQueue, AWaitingWorkerWakesForPushedFolders)
{
    DirQueue queue;
    queue.push(item("/root"));
    ASSERT_TRUE(queue.pop());
    std::string taken;
    std::jthread waiter([&] {
        if (auto next = queue.pop()) {
            taken = next->path;
            queue.finishOne();
        }
    });
    std::vector<DirQueue::Item> children{item("/root/a"), item("/root/b")};
    queue.push(children);
    EXPECT_TRUE(children.empty());
    queue.finishOne();
    waiter.join();
    EXPECT_TRUE(taken == "/root/b" || taken == "/root/a");
}

TEST(DirQueue, LastInFirstOut)
{
    DirQueue queue;
    std::vector<DirQueue::Item> items{item("/1"), item("/2"), item("/3")};
    queue.push(items);
    EXPECT_EQ(queue.pop()->path, "/3");
    EXPECT_EQ(queue.pop()->path, "/2");
}

TEST(DirQueue, StoppingWakesEveryoneAndLaterPushesAreNeverTaken)
{
    DirQueue queue;
    queue.push(item("/busy"));
    ASSERT_TRUE(queue.pop());
    std::atomic<int> released = 0;
    std::vector<std::jthread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (!queue.pop())
                ++released;
        });
    queue.stop();
    waiters.clear();
    EXPECT_EQ(released, 3);
    queue.push(item("/late"));
    EXPECT_FALSE(queue.pop());
}

TEST(StripedSet, EachKeyIsNewOnceAcrossThreads)
{
    StripedSet set;
    EXPECT_TRUE(set.insert(1));
    EXPECT_FALSE(set.insert(1));
    EXPECT_TRUE(set.insert(33)); // same stripe as 1, another key

    StripedSet shared;
    std::atomic<int> fresh = 0;
    std::vector<std::jthread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (uint64_t k = 0; k < 20000; ++k)
                fresh += shared.insert(k * 7 + uint64_t(t % 2)); // pairs of threads share their keys
        });
    threads.clear();
    EXPECT_EQ(fresh, 40000);
}

TEST(StripedSet, KeysCrowdingOneSlotAreEachFoundAgainAsTheTableFillsAndGrows)
{
    // Every key below lands in one stripe and, whatever the table's length, on its last slot,
    // so they form a single run that wraps round to the first. The counts sit on either side
    // of the fill at which a table grows.
    auto crowded = [](uint64_t i) { return (i << 40) | (((uint64_t(1) << 30) - 1) << 5) | 3; };
    for (const uint64_t count : {1, 55, 56, 57, 64, 448, 449, 3000}) {
        SCOPED_TRACE(count);
        StripedSet set;
        for (uint64_t i = 0; i < count; ++i)
            ASSERT_TRUE(set.insert(crowded(i)));
        for (uint64_t i = 0; i < count; ++i)
            ASSERT_FALSE(set.insert(crowded(i)));
        EXPECT_TRUE(set.insert(crowded(count)));
        EXPECT_TRUE(set.insert(0));
        EXPECT_FALSE(set.insert(0));
    }
}

TEST(ScanProgress, WorkersMergeEvery48FoldersAndOnceAtTheEnd)
{
    FixtureTree t;
    for (int i = 0; i < 99; ++i)
        t.file("d" + std::to_string(i) + "/f", 1);
    DiskScanner::Options options;
    options.workers = 1;
    std::vector<int64_t> filesSeen;
    DiskScanner* self = nullptr;
    options.bulkCall = [&](int, std::span<std::byte>) {
        filesSeen.push_back(self->stats().files);
        errno = ENOTSUP;
        return -1;
    };
    DiskScanner scanner(options);
    self = &scanner;
    scanner.scan(t.root());
    ASSERT_EQ(filesSeen.size(), 100u);
    EXPECT_EQ(filesSeen[47], 0);  // the 48th folder: nothing merged yet
    EXPECT_EQ(filesSeen[48], 47); // merged after 48 folders: the root and 47 with a file each
    EXPECT_EQ(filesSeen[95], 47);
    EXPECT_EQ(filesSeen[96], 95);
    EXPECT_EQ(scanner.stats().files, 99);
    EXPECT_EQ(scanner.stats().dirs, 99);
}

TEST(ScanThreads, ManyWorkersBuildTheSameTreeAsOne)
{
    FixtureTree t;
    for (int a = 0; a < 12; ++a)
        for (int b = 0; b < 12; ++b)
            for (int c = 0; c < 6; ++c)
                t.file("a" + std::to_string(a) + "/b" + std::to_string(b) + "/c" + std::to_string(c) + ".txt",
                       size_t(1 + (a * 131 + b * 17 + c) % 9000));
    t.file("a0/shared.bin", 5000);
    t.hardlink("a0/shared.bin", "a1/shared.bin");

    DiskScanner::Options single;
    single.workers = 1;
    DiskScanner one(single);
    DiskScanner::Options parallel;
    parallel.workers = 8;
    DiskScanner many(parallel);
    const NodeRef a = one.scan(t.root());
    const NodeRef b = many.scan(t.root());
    EXPECT_EQ(many.stats().files, one.stats().files);
    EXPECT_EQ(many.stats().dirs, one.stats().dirs);
    ASSERT_TRUE(holdsTreeInvariants(b.get()));
    // The hard-linked file included: it lands under its first path however the work is shared.
    EXPECT_EQ(dump(a.get()), dump(b.get()));
    EXPECT_NE(childNamed(childNamed(a.get(), "a0"), "shared.bin"), nullptr);
    for (int again = 0; again < 4; ++again) {
        DiskScanner next(parallel);
        EXPECT_EQ(dump(next.scan(t.root()).get()), dump(a.get()));
    }
}

// Past a few thousand files a folder is described by several threads at once: the tree, the
// counts and which name of a multi-link file keeps its bytes are those of a single thread.
TEST(ScanThreads, ACrowdedFolderSharedBetweenThreadsGivesTheTreeOfOne)
{
    FixtureTree t;
    const int crowd = int(DiskScanner::crowdedFrom) * 5 + 7;
    t.dir("crowd");
    for (int i = 0; i < crowd; ++i) {
        const std::string name = "crowd/f" + std::to_string(i) + (i % 3 ? ".jpg" : "");
        if (i % 40 == 0) { // written through, so that its size is known: most stay empty
            t.file(name, size_t(1 + (i * 37) % 9000));
            continue;
        }
        const int fd = ::open(t.path(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    // Names of one file at both ends of the listing and in a folder of its own.
    for (int i = 0; i < 6; ++i) {
        t.file("crowd/linked" + std::to_string(i) + "-b", 4096 * size_t(i + 1));
        t.hardlink("crowd/linked" + std::to_string(i) + "-b", "crowd/linked" + std::to_string(i) + "-a");
        t.hardlink("crowd/linked" + std::to_string(i) + "-b", "crowd/zz" + std::to_string(i));
    }
    t.file("crowd/sub/inside", 5000);
    t.hardlink("crowd/sub/inside", "crowd/sub-first");
    // Folders among the files: listed without a type, most of them fall to the crowd.
    constexpr int folders = 24;
    for (int i = 0; i < folders; ++i)
        t.file("crowd/d" + std::to_string(i) + "/inner", 100);

    // The reference reads every entry on its own, never the crowd's way.
    DiskScanner::Options single;
    single.workers = 1;
    single.bulkCall = realBulkCall();
    DiskScanner one(single);
    const NodeRef a = one.scan(t.root());
    ASSERT_TRUE(holdsTreeInvariants(a.get()));
    const FileNode* folder = childNamed(a.get(), "crowd");
    EXPECT_EQ(folder->fileCount, crowd + 6 + 1 + folders);
    EXPECT_EQ(one.stats().files, crowd + 6 + 1 + folders);
    EXPECT_EQ(one.stats().bytes, a->size);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(childNamed(folder, "linked" + std::to_string(i) + "-a"), nullptr) << i;
        EXPECT_EQ(childNamed(folder, "linked" + std::to_string(i) + "-b"), nullptr) << i;
        EXPECT_EQ(childNamed(folder, "zz" + std::to_string(i)), nullptr) << i;
    }
    EXPECT_NE(childNamed(folder, "sub-first"), nullptr);
    EXPECT_TRUE(childNamed(folder, "sub")->children().empty());

    // Crowded, one worker or several, with the listing's types or, as on file systems that
    // give none, with every entry described by its status (folders among the crowd's).
    for (const int workers : {1, 8}) {
        for (const bool listedTypes : {true, false}) {
            SCOPED_TRACE(std::to_string(workers) + (listedTypes ? " workers, typed" : " workers, untyped"));
            DiskScanner::Options crowded;
            crowded.workers = workers;
            crowded.listedTypes = listedTypes;
            DiskScanner many(crowded);
            const NodeRef b = many.scan(t.root());
            EXPECT_EQ(dump(b.get()), dump(a.get()));
            EXPECT_EQ(many.stats().files, one.stats().files);
            EXPECT_EQ(many.stats().dirs, one.stats().dirs);
            EXPECT_EQ(many.stats().bytes, one.stats().bytes);
        }
    }
}

TEST(ScanThreads, CancelFromAnotherThreadEndsTheScan)
{
    FixtureTree t;
    for (int i = 0; i < 300; ++i)
        t.file("d" + std::to_string(i) + "/e/f.txt", 10);
    DiskScanner::Options options;
    options.workers = 4;
    std::atomic<int> calls = 0;
    options.bulkCall = [&](int, std::span<std::byte>) {
        ++calls;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        errno = ENOTSUP;
        return -1;
    };
    DiskScanner scanner(options);
    std::jthread canceller([&] {
        while (calls < 20)
            std::this_thread::yield();
        scanner.cancel();
    });
    const NodeRef root = scanner.scan(t.root());
    ASSERT_TRUE(holdsTreeInvariants(root.get()));
    EXPECT_LT(calls, 601);
    EXPECT_LT(root->fileCount, 300);
}
