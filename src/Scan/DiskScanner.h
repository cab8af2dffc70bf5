#pragma once

#include "Model/FileNode.h"
#include "Scan/DirQueue.h"
#include "Scan/ExcludedPaths.h"
#include "Scan/ScanStats.h"
#include "Scan/SharedState.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <sys/types.h>

// The single-use parallel walker: scan() reads a folder into a sized, sorted and
// classified tree with 2 to 8 workers; cancel() may be called from any thread.
class DiskScanner {
public:
    enum class BulkOutcome : uint8_t { done, unsupported, interrupted };

    // The bulk directory-attribute read: fills `buffer` with packed entries and returns
    // their count (0 at the end), or -1 with errno set.
    using BulkCall = std::function<int(int fd, std::span<std::byte> buffer)>;

    struct Options {
        const ExcludedPaths* excluded = &ExcludedPaths::host();
        BulkCall bulkCall = unsupportedBulkCall; // this system has none
        int workers = 0;                         // 0: the processor count, clamped to 2...8
    };

    DiskScanner();
    explicit DiskScanner(Options options);

    NodeRef scan(const std::string& path);
    void cancel();
    ScanStats stats() const { return state_.stats(); }

    static const ExcludedPaths& excluded() { return ExcludedPaths::host(); }
    static uint64_t inodeKey(uint64_t ino, uint64_t dev);
    static int unsupportedBulkCall(int fd, std::span<std::byte> buffer);

    static constexpr size_t replyBufferSize = 0x20000;
    static constexpr int64_t mergeEvery = 48;

private:
    struct Worker;

    void workerLoop(Arena& arena);
    BulkOutcome readBulk(int fd, const std::string& path, Worker& w);
    // Reads the folder through getdents64; false when the listing failed part-way.
    bool readDir(int fd, const std::string& path, Worker& w);
    void addEntry(std::string_view rawName, bool isDir, uint64_t linkCount, uint64_t key, int64_t size,
                  const std::string& parentPath, Worker& w);
    static void aggregate(FileNode* root);

    Options options_;
    const FileNode* root_ = nullptr;
    SharedState state_;
    DirQueue queue_;
};
