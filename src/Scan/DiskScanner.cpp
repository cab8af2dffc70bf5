#include "Scan/DiskScanner.h"

#include "Model/FileCategory.h"
#include "Model/Utf8.h"
#include "Platform/Paths.h"
#include "Scan/BulkReply.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>
#include <vector>

struct DiskScanner::Worker {
    explicit Worker(Arena& arena)
        : arena(arena)
    {
    }
    Arena& arena;
    std::vector<std::byte> buffer = std::vector<std::byte>(replyBufferSize);
    Accumulator acc;
    std::vector<FileNode*> kids;
    std::vector<DirQueue::Item> subdirs;
    std::string nameScratch;
};

DiskScanner::DiskScanner()
    : DiskScanner(Options{})
{
}

DiskScanner::DiskScanner(Options options)
    : options_(std::move(options))
{
}

uint64_t DiskScanner::inodeKey(uint64_t ino, uint64_t dev)
{
    return (ino * 0x9E3779B97F4A7C15ull) ^ (dev * 0xC2B2AE3Dull);
}

int DiskScanner::unsupportedBulkCall(int, std::span<std::byte>)
{
    errno = ENOTSUP;
    return -1;
}

NodeRef DiskScanner::scan(const std::string& path)
{
    const std::string rootPath = Paths::standardize(path);
    auto tree = std::make_shared<FileTree>();
    FileNode* root = tree->add(Utf8::sanitize(Paths::lastComponent(rootPath)), true, 0, 0);
    root_ = root;

    struct stat st;
    if (::lstat(rootPath.c_str(), &st) == 0)
        state_.visitedDirs.insert(inodeKey(st.st_ino, st.st_dev));
    queue_.push({root, rootPath});

    int count = options_.workers;
    if (count <= 0)
        count = std::clamp(int(std::thread::hardware_concurrency()), 2, 8);
    std::vector<Arena> arenas(static_cast<size_t>(count));
    {
        std::vector<std::jthread> workers;
        workers.reserve(size_t(count));
        for (Arena& arena : arenas)
            workers.emplace_back([this, &arena] { workerLoop(arena); });
    }
    for (Arena& arena : arenas)
        tree->arena().adopt(arena);

    aggregate(root);
    return tree->handle(root);
}

void DiskScanner::cancel()
{
    state_.cancel();
    queue_.stop();
}

void DiskScanner::workerLoop(Arena& arena)
{
    Worker w(arena);
    while (auto item = queue_.pop()) {
        FileNode* node = item->node;
        const std::string& path = item->path;
        if (!state_.isCancelled()) {
            // Below the scanned folder a symbolic link swapped in for a folder is not followed.
            const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (node == root_ ? 0 : O_NOFOLLOW);
            const int fd = ::open(path.c_str(), flags);
            if (fd < 0) {
                node->denied = true;
                w.acc.denied += 1;
                w.acc.current = path;
            } else {
                w.kids.clear();
                w.subdirs.clear();
                switch (readBulk(fd, path, w)) {
                case BulkOutcome::unsupported:
                    w.kids.clear();
                    w.subdirs.clear();
                    if (!readDir(fd, path, w)) {
                        node->denied = true;
                        w.acc.denied += 1;
                    }
                    break;
                case BulkOutcome::interrupted:
                    node->denied = true;
                    break;
                case BulkOutcome::done:
                    break;
                }
                ::close(fd);
                FileTree::setChildren(arena, node, w.kids);
                w.acc.dirs += int64_t(w.subdirs.size());
                w.acc.current = path;
                if (!w.subdirs.empty())
                    queue_.push(w.subdirs);
            }
        }
        if (++w.acc.pending >= mergeEvery) {
            state_.publish(w.acc);
            w.acc = Accumulator{};
        }
        queue_.finishOne();
    }
    state_.publish(w.acc);
}

DiskScanner::BulkOutcome DiskScanner::readBulk(int fd, const std::string& path, Worker& w)
{
    bool anyBatch = false;
    for (;;) {
        int count = -1;
        for (int attempt = 0; attempt < 8; ++attempt) {
            count = options_.bulkCall(fd, w.buffer);
            if (count >= 0 || errno != EINTR)
                break;
        }
        if (count < 0) {
            if (!anyBatch)
                return BulkOutcome::unsupported;
            w.acc.denied += 1;
            return BulkOutcome::interrupted;
        }
        if (count == 0)
            return BulkOutcome::done;
        anyBatch = true;
        BulkReply::parse(w.buffer, count, [&](const BulkReply::Entry& e) {
            if (e.name.empty())
                return;
            const bool isDir = e.objectType == BulkReply::typeDirectory;
            if (!isDir && e.objectType != BulkReply::typeRegular)
                return;
            addEntry(e.name, isDir, e.linkCount, inodeKey(e.objectId, uint64_t(int64_t(e.device))), e.allocatedSize,
                     path, w);
        });
    }
}

namespace {

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

} // namespace

bool DiskScanner::readDir(int fd, const std::string& path, Worker& w)
{
    for (;;) {
        const long n = ::syscall(SYS_getdents64, fd, w.buffer.data(), w.buffer.size());
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (long at = 0; at < n;) {
            const auto* d = reinterpret_cast<const LinuxDirent64*>(w.buffer.data() + at);
            at += d->d_reclen;
            if (d->d_ino == 0)
                continue;
            const std::string_view name(d->d_name);
            if (name == "." || name == "..")
                continue;
            // The listing's type spares a status call for what is skipped anyway.
            if (d->d_type != DT_UNKNOWN && d->d_type != DT_REG && d->d_type != DT_DIR)
                continue;
            struct stat st;
            if (::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const bool isDir = S_ISDIR(st.st_mode);
            if (!isDir && !S_ISREG(st.st_mode))
                continue;
            addEntry(name, isDir, st.st_nlink, inodeKey(st.st_ino, st.st_dev), int64_t(st.st_blocks) * 512, path, w);
        }
    }
}

void DiskScanner::addEntry(std::string_view rawName, bool isDir, uint64_t linkCount, uint64_t key, int64_t size,
                           const std::string& parentPath, Worker& w)
{
    std::string_view name = rawName;
    if (!Utf8::isValid(rawName)) {
        w.nameScratch = Utf8::sanitize(rawName);
        name = w.nameScratch;
    }
    if (!isDir) {
        if (linkCount > 1 && !state_.seenInodes.insert(key))
            return;
        w.kids.push_back(FileTree::makeNode(w.arena, name, false, size, uint8_t(FileCategories::categoryOfFile(name))));
        w.acc.files += 1;
        w.acc.bytes += size;
        return;
    }
    // The path keeps the listed bytes so that a folder whose name is not UTF-8 still opens.
    std::string childPath = Paths::child(parentPath, rawName);
    if (options_.excluded->contains(childPath))
        return;
    if (!state_.visitedDirs.insert(key))
        return;
    FileNode* node = FileTree::makeNode(w.arena, name, true, 0, 0);
    if (auto bundle = FileCategories::bundleCategoryOfFolder(name)) {
        node->category = uint8_t(*bundle);
        node->categoryLocked = true;
    }
    w.kids.push_back(node);
    w.subdirs.push_back({node, std::move(childPath)});
}

void DiskScanner::aggregate(FileNode* root)
{
    struct Step {
        FileNode* node;
        bool expanded;
    };
    std::vector<Step> stack{{root, false}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        FileNode* node = step.node;
        if (!step.expanded) {
            stack.push_back({node, true});
            for (FileNode* child : node->children())
                if (child->isDir())
                    stack.push_back({child, false});
            continue;
        }
        std::array<int64_t, 8> totals{};
        uint32_t files = uint32_t(node->fileCount);
        for (const FileNode* child : node->children()) {
            node->size += child->size;
            files += uint32_t(child->fileCount);
            totals[child->category & 7] += child->size;
        }
        node->fileCount = int32_t(files);
        auto kids = node->childrenForUpdate();
        std::stable_sort(kids.begin(), kids.end(), childBefore);
        if (!node->categoryLocked) {
            size_t best = 0;
            for (size_t c = 1; c < totals.size(); ++c)
                if (totals[c] > totals[best])
                    best = c;
            node->category = uint8_t(best);
        }
    }
}
