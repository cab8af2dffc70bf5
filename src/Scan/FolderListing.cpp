/*
 * Turns the entries of one open folder into nodes held by the worker. readBulk and readDir are two
 * sources for the same steps: both skip "." and ".." and whatever is neither a regular file nor a
 * folder, then go through addEntry or addFolder. Folders gain a walk record and an item for the
 * queue; files are counted at once, except those with several links, which go to the shared
 * claims.
 */
#include "Scan/DiskScanner.h"

#include "Model/FileCategory.h"
#include "Platform/Paths.h"
#include "Scan/BulkReply.h"
#include "Scan/ScanWorker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

// Reading one folder's entries into nodes: the bulk reader, the plain listing and the
// rules both apply to each entry.

namespace {

std::string_view copyInto(Arena& arena, std::string_view text)
{
    // Nothing here writes the extra byte, so the copy is to be used through the returned view and
    // not as a C string.
    char* copy = static_cast<char*>(arena.allocate(text.size() + 1, 1));
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

} // namespace

DiskScanner::BulkOutcome DiskScanner::readBulk(int fd, const DirQueue::Item& item, Worker& w)
{
    // A failure before the first batch has added nothing and counts as unsupported; after one,
    // nodes have already been made, so it counts as interrupted.
    bool anyBatch = false;
    for (;;) {
        int count = -1;
        // Only EINTR is retried, eight calls at most; if the last one is interrupted too, the
        // negative count is handled like any other failure.
        for (int attempt = 0; attempt < 8; ++attempt) {
            count = options_.bulkCall(fd, w.buffer);
            if (count >= 0 || errno != EINTR)
                break;
        }
        if (count < 0)
            return anyBatch ? BulkOutcome::interrupted : BulkOutcome::unsupported;
        if (count == 0)
            return BulkOutcome::done;
        anyBatch = true;
        BulkReply::parse(w.buffer, count, [&](const BulkReply::Entry& e) {
            if (e.name.empty() || e.name == "." || e.name == "..")
                return;
            const bool isDir = e.objectType == BulkReply::typeDirectory;
            if (!isDir && e.objectType != BulkReply::typeRegular)
                return;
            addEntry(e.name, isDir, e.linkCount, e.objectId, inodeKey(e.objectId, uint64_t(int64_t(e.device))),
                     e.allocatedSize, item, w);
        });
    }
}

namespace {

// The layout in which getdents64 fills the buffer: records of varying length, d_reclen leading to
// the next one, with d_name ended by a NUL.
struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

} // namespace

bool DiskScanner::readDir(int fd, const DirQueue::Item& item, Worker& w)
{
    size_t described = 0;
    bool listed = true;
    for (;;) {
        const long n = ::syscall(SYS_getdents64, fd, w.buffer.data(), w.buffer.size());
        if (n == 0)
            break;
        // Any error but EINTR ends the listing and makes the result false, while the entries added
        // so far stay.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            listed = false;
            break;
        }
        for (long at = 0; at < n;) {
            const auto* d = reinterpret_cast<const LinuxDirent64*>(w.buffer.data() + at);
            at += d->d_reclen;
            if (d->d_ino == 0)
                continue;
            const std::string_view name(d->d_name);
            if (name == "." || name == "..")
                continue;
            // The listing's type spares a status call for what is skipped anyway, and for
            // folders, whose descriptor describes them once they are opened.
            const unsigned char type = options_.listedTypes ? d->d_type : static_cast<unsigned char>(DT_UNKNOWN);
            if (type == DT_DIR) {
                addFolder(name, std::nullopt, d->d_ino, item, w);
                continue;
            }
            if (type != DT_UNKNOWN && type != DT_REG)
                continue;
            // The first crowdedFrom entries that need a status call get it here; later ones only
            // leave their name. The name has to be copied, as the next read overwrites the buffer
            // it points into.
            if (++described > crowdedFrom) {
                w.crowd.add(name);
                continue;
            }
            struct stat st;
            if (::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                // An entry that vanished since the listing is simply gone; one that cannot
                // be described (a folder readable but not searchable) leaves a gap.
                if (errno != ENOENT)
                    w.incomplete = true;
                continue;
            }
            const bool isDir = S_ISDIR(st.st_mode);
            if (!isDir && !S_ISREG(st.st_mode))
                continue;
            // st_blocks counts units of 512 bytes whatever the file system's block size, so this
            // is allocated space: a one-byte file holding 8 blocks counts as 4096.
            addEntry(name, isDir, st.st_nlink, st.st_ino, inodeKey(st.st_ino, st.st_dev), int64_t(st.st_blocks) * 512,
                     item, w);
        }
    }
    // Runs after a listing that broke off as well, so the names set aside before the error still
    // get described.
    if (!w.crowd.empty())
        describeCrowd(fd, item, w);
    return listed;
}

void DiskScanner::addEntry(std::string_view name, bool isDir, uint64_t linkCount, uint64_t inode, uint64_t key,
                           int64_t size, const DirQueue::Item& item, Worker& w)
{
    if (isDir) {
        addFolder(name, key, inode, item, w);
        return;
    }
    FileNode* node = makeFile(w.out.arena, name, size);
    w.files.push_back(node);
    // Left out of the worker's counts, since each name would add the same bytes again;
    // HardLinkClaims::settle counts the file once.
    if (linkCount > 1) {
        claimLink(node, key, item, w);
        return;
    }
    w.acc.files += 1;
    w.acc.bytes += size;
}

FileNode* DiskScanner::makeFile(Arena& arena, std::string_view name, int64_t size)
{
    return FileTree::makeNode(arena, name, false, size, uint8_t(FileCategories::categoryOfFile(name)));
}

void DiskScanner::addFolder(std::string_view name, std::optional<uint64_t> key, uint64_t inode,
                            const DirQueue::Item& item, Worker& w)
{
    std::string childPath = Paths::child(item.path, name);
    // Comes before the visited set and the node, so an excluded folder is neither marked as
    // visited nor shown in the tree.
    if (!excludedBelow_.empty() && std::ranges::find(excludedBelow_, relativeOf(childPath)) != excludedBelow_.end())
        return;
    // A folder already reached by another path is left out here. Without a key, as when only the
    // listing's type is known, the check cannot be made yet, and keyUnknown records that below.
    if (key && !state_.visitedDirs.insert(*key))
        return;
    FileNode* node = FileTree::makeNode(w.out.arena, name, true, 0, 0);
    node->setInode(inode);
    if (auto bundle = FileCategories::bundleCategoryOfFolder(name)) {
        // The lock keeps FolderCompletion::complete from replacing the bundle's category with the
        // one that holds the most bytes inside it.
        node->category = uint8_t(*bundle);
        node->categoryLocked = true;
    }
    WalkFolder* folder = w.completing.spare.make(w.out.scratch, node, item.folder);
    folder->keyUnknown = !key;
    w.dirs.push_back(node);
    w.subdirs.push_back({folder, std::move(childPath)});
}

void DiskScanner::claimLink(FileNode* node, uint64_t key, const DirQueue::Item& item,
                            Worker& w)
{
    WalkFolder& folder = *item.folder;
    // Done once per folder, at its first file with several links, and before the claim is added:
    // another worker may compare paths through this record as soon as the claim is in. The text
    // goes to the scratch arena because relativePath is only a view.
    if (!folder.holdsLinks) {
        folder.relativePath = copyInto(w.out.scratch, relativeOf(item.path));
        folder.holdsLinks = true;
    }
    state_.links.add(key, {node, &folder});
}
