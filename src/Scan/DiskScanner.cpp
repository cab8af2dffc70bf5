#include "Scan/DiskScanner.h"

#include "Platform/ObjectPlace.h"
#include "Platform/Paths.h"
#include "Scan/RealPath.h"
#include "Scan/ScanWorker.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <cstdio>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

bool outOfDescriptors(int fd)
{
    return fd < 0 && (errno == EMFILE || errno == ENFILE);
}

int openDescriptors()
{
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return 64;
    int count = -3; // ".", ".." and the listing's own
    while (::readdir(listing))
        ++count;
    ::closedir(listing);
    return count;
}

// Half of what the descriptor limit leaves once every worker holds the folder it reads:
// kept descriptors can never starve the workers, who always give theirs back.
int keptDescriptorRoom(int workers)
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY)
        return 512;
    const int64_t room = (int64_t(limit.rlim_cur) - openDescriptors() - 2 * workers) / 2;
    return int(std::clamp<int64_t>(room, 0, 512));
}

} // namespace

DiskScanner::DiskScanner()
    : DiskScanner(Options{})
{
}

DiskScanner::DiskScanner(Options options)
    : options_(std::move(options))
    , bulkCallMissing_(!options_.bulkCall)
{
}

uint64_t DiskScanner::inodeKey(uint64_t ino, uint64_t dev)
{
    return (ino * 0x9E3779B97F4A7C15ull) ^ (dev * 0xC2B2AE3Dull);
}

NodeRef DiskScanner::scan(const std::string& path)
{
    const auto began = Clock::now();
    const std::string rootPath = Paths::standardize(path);
    relativeStart_ = rootPath == "/" ? 1 : rootPath.size() + 1;
    auto tree = std::make_shared<FileTree>();
    FileNode* root = tree->add(Paths::lastComponent(rootPath), true, 0, 0);

    // The scanned folder itself may be reached through a link; nothing below it is.
    const int rootFd = openWaiting([&] { return ::open(rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (rootFd < 0) {
        if (errno != ECANCELED) {
            root->denied = true;
            Accumulator acc;
            acc.denied = 1;
            acc.current = rootPath;
            state_.publish(acc);
        }
        phases_ = {std::chrono::duration<double>(Clock::now() - began).count(), 0};
        return tree->handle(root);
    }
    const std::string realRoot = realPathOf(rootFd, rootPath);
    excludedBelow_ = options_.excluded->below(realRoot);
    scannedFolder_ = ScannedFolder::of(rootFd, realRoot);
    WalkFolder top(root, nullptr);
    if (scannedFolder_) {
        const ItemIdentity& identity = scannedFolder_->identity;
        state_.visitedDirs.insert(inodeKey(identity.inode, identity.device));
        root->setInode(identity.inode);
        top.device = identity.device;
        top.mount = scannedFolder_->mount;
    }
    opener_.emplace(rootFd, options_.opening);
    int count = options_.workers;
    if (count <= 0)
        count = std::clamp(int(std::thread::hardware_concurrency()), 2, 8);
    heldBudget_ = options_.keptDescriptors >= 0 ? options_.keptDescriptors : keptDescriptorRoom(count);
    // Up to one thread per processor again: crowded folders side by side share them.
    freeHelpers_ = count - 1;

    queue_.push({&top, rootPath});

    MemoryRegion records;
    std::deque<WorkerOutput> outputs;
    for (int i = 0; i < count; ++i)
        outputs.emplace_back(tree->region(), records);
    {
        std::vector<std::jthread> workers;
        workers.reserve(size_t(count));
        for (WorkerOutput& out : outputs)
            workers.emplace_back([this, &out] { workerLoop(out); });
    }
    const auto walked = Clock::now();
    finish(outputs);
    outputs.clear();
    opener_.reset();
    ::close(rootFd);
    if (scannedFolder_) {
        std::ranges::sort(crossings_, {}, &ScannedFolder::Crossing::relative);
        scannedFolder_->crossings = std::move(crossings_);
    }
    crossings_.clear();
    // The walk's bookkeeping goes now, and what the allocator kept of the workers' memory
    // with it: a folder rescanned again and again holds what one scan holds.
    state_.visitedDirs.clear();
    state_.links.clear();
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Not under a sanitizer: its allocator stands in for glibc's, so there is nothing of
    // glibc's to give back, and trimming glibc's idle arenas there has crashed a scan.
    ::malloc_trim(0);
#endif
    phases_ = {std::chrono::duration<double>(walked - began).count(),
               std::chrono::duration<double>(Clock::now() - walked).count()};
    treeBytes_ = tree->region().bytesTaken();
    return tree->handle(root);
}

void DiskScanner::finish(std::deque<WorkerOutput>& outputs)
{
    // Folders that hold a multi-link name complete once the claims are settled; folders
    // a cancellation left unread complete empty.
    const HardLinkClaims::Outcome links = state_.links.settle();
    for (const HardLinkClaims::Claim& loser : links.losers)
        completion_.drop(loser.node, *loser.folder);
    FolderCompletion::Scratch scratch;
    for (WorkerOutput& out : outputs)
        for (WalkFolder* folder : out.linkHolders)
            completion_.release(folder, scratch);
    for (DirQueue::Item& item : queue_.takeAbandoned()) {
        letGoOfParent(*item.folder);
        completion_.release(item.folder, scratch);
    }

    Accumulator counted;
    counted.files = links.files;
    counted.bytes = links.bytes;
    state_.publish(counted);
}

void DiskScanner::cancel()
{
    state_.cancel();
    queue_.stop();
}

void DiskScanner::workerLoop(WorkerOutput& out)
{
    Worker w(out, bulkCallMissing_ ? listingBufferSize : replyBufferSize);
    while (auto item = queue_.pop()) {
        if (!state_.isCancelled())
            readFolder(*item, w);
        else
            letGoOfParent(*item->folder);
        completion_.release(item->folder, w.completing);
        if (++w.acc.pending >= mergeEvery) {
            state_.publish(w.acc);
            w.acc = Accumulator{};
        }
        queue_.finishOne();
    }
    state_.publish(w.acc);
}

void DiskScanner::readFolder(const DirQueue::Item& item, Worker& w)
{
    WalkFolder& folder = *item.folder;
    FileNode* node = folder.node;
    if (options_.beforeOpen)
        options_.beforeOpen(item.path);
    const int fd = openFolder(item);
    if (fd < 0) {
        if (errno == ECANCELED) // cancelled while waiting for a descriptor: unread, not unreadable
            return;
        node->denied = true;
        w.acc.denied += 1;
        w.acc.current = item.path;
        return;
    }
    if (placeFolder(fd, item)) {
        ::close(fd);
        completion_.drop(node, *folder.parent);
        w.acc.dirs -= 1;
        return;
    }
    w.files.clear();
    w.dirs.clear();
    w.subdirs.clear();
    w.incomplete = false;
    switch (bulkCallMissing_ ? BulkOutcome::unsupported : readBulk(fd, item, w)) {
    case BulkOutcome::unsupported:
        // A failed call may have moved the descriptor on: the listing starts over.
        if ((!bulkCallMissing_ && ::lseek(fd, 0, SEEK_SET) != 0) || !readDir(fd, item, w))
            w.incomplete = true;
        break;
    case BulkOutcome::interrupted:
        w.incomplete = true;
        break;
    case BulkOutcome::done:
        break;
    }
    if (!w.subdirs.empty() && held_.fetch_add(1, std::memory_order_relaxed) < heldBudget_) {
        folder.fd = fd;
        folder.unopened.store(int32_t(w.subdirs.size()), std::memory_order_relaxed);
    } else {
        if (!w.subdirs.empty())
            held_.fetch_sub(1, std::memory_order_relaxed);
        ::close(fd);
    }

    FolderCompletion::orderFiles(w.files, w.completing);
    w.files.insert(w.files.end(), w.dirs.begin(), w.dirs.end());
    FileTree::setChildren(w.out.arena, node, w.files);
    // A crowded folder's list goes back rather than stay with the worker until the end.
    if (w.files.capacity() > keptListEntries)
        decltype(w.files)().swap(w.files);
    if (w.incomplete) {
        node->denied = true;
        w.acc.denied += 1;
    }
    // Counted before the subfolders are queued, since they may complete at once.
    folder.pending.fetch_add(int32_t(w.subdirs.size()) + (folder.holdsLinks ? 1 : 0), std::memory_order_relaxed);
    if (folder.holdsLinks)
        w.out.linkHolders.push_back(&folder);
    w.acc.dirs += int64_t(w.subdirs.size());
    w.acc.current = item.path;
    if (!w.subdirs.empty())
        queue_.push(w.subdirs);
}

bool DiskScanner::placeFolder(int fd, const DirQueue::Item& item)
{
    WalkFolder& folder = *item.folder;
    const std::optional<ObjectPlace> place = ObjectPlace::of(fd, "");
    if (!place)
        return false;
    if (folder.keyUnknown && !state_.visitedDirs.insert(inodeKey(place->inode, place->device)))
        return true;
    // What a folder's descriptor says wins over its listing: for a mount point the listing
    // gives the folder the disk was mounted on.
    folder.node->setInode(place->inode);
    folder.device = place->device;
    folder.mount = place->mount;
    const WalkFolder* parent = folder.parent;
    if (parent && (place->device != parent->device || place->mount != parent->mount)) {
        std::lock_guard lock(crossingsLock_);
        crossings_.push_back({std::string(relativeOf(item.path)), place->device, place->mount});
    }
    return false;
}

int DiskScanner::openFolder(const DirQueue::Item& item)
{
    const WalkFolder* parent = item.folder->parent;
    const char* name = item.path.c_str() + item.path.rfind('/') + 1;
    const int fd = openWaiting([&] {
        if (parent && parent->fd >= 0)
            return FolderOpener::openChild(parent->fd, name);
        return opener_->open(relativeOf(item.path));
    });
    const int cause = errno;
    letGoOfParent(*item.folder);
    errno = cause;
    return fd;
}

void DiskScanner::letGoOfParent(const WalkFolder& folder)
{
    WalkFolder* parent = folder.parent;
    if (parent && parent->fd >= 0 && parent->unopened.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        ::close(parent->fd);
        held_.fetch_sub(1, std::memory_order_relaxed);
    }
}

template <class Open>
int DiskScanner::openWaiting(Open&& open)
{
    int fd = open();
    if (!outOfDescriptors(fd))
        return fd;
    const int cause = errno;
    // Other workers give theirs back within a folder's time; a limit held elsewhere may
    // take longer, and then it is said once.
    if (options_.descriptorWait)
        options_.descriptorWait();
    const auto since = Clock::now();
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        if (state_.isCancelled()) {
            errno = ECANCELED;
            return -1;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, decltype(pause)(20000));
        fd = open();
        if (!outOfDescriptors(fd))
            return fd;
        if (Clock::now() - since > std::chrono::seconds(5) && !toldOfWaiting_.exchange(true))
            std::fprintf(stderr, "korvex : plus aucun descripteur de fichier libre (%s), l'analyse attend.\n",
                         cause == EMFILE ? "EMFILE" : "ENFILE");
    }
}

std::string_view DiskScanner::relativeOf(std::string_view path) const
{
    return path.size() > relativeStart_ ? path.substr(relativeStart_) : std::string_view();
}
