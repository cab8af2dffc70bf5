#pragma once

#include "Model/FileNode.h"
#include "Platform/ScannedItem.h"
#include "Scan/DirQueue.h"
#include "Scan/ExcludedPaths.h"
#include "Scan/FolderCompletion.h"
#include "Scan/FolderOpener.h"
#include "Scan/ScanStats.h"
#include "Scan/SharedState.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>

// The single-use parallel walker: scan() reads a folder into a sized, sorted and
// classified tree with 2 to 8 workers; cancel() may be called from any thread.
//
// Every folder below the scanned one is opened relative to a descriptor of the tree,
// never through a symbolic link; the folders never entered are judged on the scanned
// folder's real path; a file with several names is counted once, under the name whose
// path sorts first; running out of file descriptors makes the walk wait, never skip.
class DiskScanner {
public:
    enum class BulkOutcome : uint8_t { done, unsupported, interrupted };

    // The bulk directory-attribute read: fills `buffer` with packed entries and returns
    // their count (0 at the end), or -1 with errno set.
    using BulkCall = std::function<int(int fd, std::span<std::byte> buffer)>;

    struct Options {
        const ExcludedPaths* excluded = &ExcludedPaths::host();
        BulkCall bulkCall;  // empty: this system has none
        int workers = 0;    // 0: the processor count, clamped to 2...8
        FolderOpener::Mode opening = FolderOpener::Mode::automatic;
        // Descriptors that read folders may keep open for opening their subfolders by
        // name; -1: as many as the descriptor limit leaves room for, at most 512. Beyond
        // them a folder is opened from the scanned folder's descriptor by its whole path.
        int keptDescriptors = -1;
        // Called with a folder's path after it was queued, right before it is opened.
        std::function<void(const std::string& path)> beforeOpen;
        // Called whenever a worker starts waiting for a free file descriptor.
        std::function<void()> descriptorWait;
        // False: the plain listing's entry types are not used, every entry is described by a
        // status call, as on the file systems whose listings give no type.
        bool listedTypes = true;
    };

    // Where the time of the last scan went: reading (until the last worker ended) and
    // everything after it (settling hard links, the last folders' sums, the tree's arenas).
    struct Phases {
        double walkSeconds = 0;
        double finishSeconds = 0;
    };

    DiskScanner();
    explicit DiskScanner(Options options);

    NodeRef scan(const std::string& path);
    void cancel();
    ScanStats stats() const { return state_.stats(); }
    Phases phases() const { return phases_; }
    // The folder the last scan read, as it found it when it began (where the kernel says it
    // lies, and which object it is); nothing when it could not be opened. Read once scan()
    // has returned.
    const std::optional<ScannedFolder>& scannedFolder() const { return scannedFolder_; }
    // The memory the last scan's tree took for its nodes, names and child lists.
    size_t treeBytes() const { return treeBytes_; }

    static const ExcludedPaths& excluded() { return ExcludedPaths::host(); }
    static uint64_t inodeKey(uint64_t ino, uint64_t dev);

    static constexpr size_t replyBufferSize = 0x20000;
    // Without the bulk call a worker lists folders into a buffer the size of the C library's
    // own: a large folder fills whatever buffer it is given, and eight buffers of the bulk
    // call's size would hold a megabyte for fewer system calls that cost next to nothing.
    static constexpr size_t listingBufferSize = 0x8000;
    static constexpr int64_t mergeEvery = 48;
    static constexpr size_t keptListEntries = 4096;
    // A folder's files past this many are described by several threads at once, in parts of
    // as many: one thread per folder would leave the others idle on a folder of 50,000 files.
    static constexpr size_t crowdedFrom = 2048;

private:
    struct Worker;
    struct WorkerOutput;

    void workerLoop(WorkerOutput& out);
    void readFolder(const DirQueue::Item& item, Worker& w);
    // Opens the folder from its parent's descriptor or from the root's, then lets go of the
    // parent's.
    int openFolder(const DirQueue::Item& item);
    void letGoOfParent(const WalkFolder& folder);
    // Runs `open` until it gives anything but "no descriptor left", waiting in between;
    // -1 with ECANCELED when the scan is cancelled meanwhile.
    template <class Open>
    int openWaiting(Open&& open);
    BulkOutcome readBulk(int fd, const DirQueue::Item& item, Worker& w);
    // Reads the folder through getdents64; false when the listing failed part-way.
    bool readDir(int fd, const DirQueue::Item& item, Worker& w);
    // Describes the files set aside by readDir, on this thread and on helpers.
    void describeCrowd(int fd, const DirQueue::Item& item, Worker& w);
    // Takes up to `wanted` of the helper threads the scan may add to its workers.
    int takeHelpers(int wanted);
    void addEntry(std::string_view name, bool isDir, uint64_t linkCount, uint64_t inode, uint64_t key, int64_t size,
                  const DirQueue::Item& item, Worker& w);
    // The node of a file, named with the bytes the folder listed.
    static FileNode* makeFile(Arena& arena, std::string_view name, int64_t size);
    // `key` unknown: the folder is listed by its type alone. `inode` as the listing gives it.
    void addFolder(std::string_view name, std::optional<uint64_t> key, uint64_t inode, const DirQueue::Item& item,
                   Worker& w);
    // Records where the folder open at `fd` lies, and whether it was met before (a second
    // mount, a hard-linked folder) when its listing did not tell.
    bool placeFolder(int fd, const DirQueue::Item& item);
    void claimLink(FileNode* node, uint64_t key, const DirQueue::Item& item, Worker& w);
    std::string_view relativeOf(std::string_view path) const;
    void finish(std::deque<WorkerOutput>& outputs);

    Options options_;
    bool bulkCallMissing_ = true; // every folder goes straight to the plain listing
    SharedState state_;
    DirQueue queue_;
    FolderCompletion completion_;
    std::optional<FolderOpener> opener_;
    size_t relativeStart_ = 0;             // where a folder's path below the scanned one begins
    std::vector<std::string> excludedBelow_; // relative to the scanned folder
    Phases phases_;
    std::optional<ScannedFolder> scannedFolder_;
    // Folders met on another device or mount than their parent's: few, so one lock will do.
    std::mutex crossingsLock_;
    std::vector<ScannedFolder::Crossing> crossings_;
    size_t treeBytes_ = 0;
    std::atomic<int> held_ = 0; // folder descriptors kept for subfolders
    int heldBudget_ = 0;
    std::atomic<int> freeHelpers_ = 0; // threads that may help with crowded folders
    std::atomic<bool> toldOfWaiting_ = false;
};
