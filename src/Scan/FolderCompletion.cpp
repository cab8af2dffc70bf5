#include "Scan/FolderCompletion.h"

#include "Model/FileNode.h"

#include <algorithm>
#include <array>

void FolderCompletion::orderFiles(std::span<FileNode*> files)
{
    std::sort(files.begin(), files.end(), childBefore);
}

void FolderCompletion::drop(const FileNode* child, WalkFolder& parent)
{
    {
        std::lock_guard guard(droppedLock_);
        dropped_.insert(child);
    }
    parent.dropsChildren.store(true, std::memory_order_relaxed);
}

void FolderCompletion::release(WalkFolder* folder, std::vector<FileNode*>& scratch) const
{
    // The decrement that reaches 0 sees every write made before the others (acq_rel), so
    // the subfolders' sums are final when their parent completes.
    while (folder && folder->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        complete(*folder, scratch);
        folder = folder->parent;
    }
}

void FolderCompletion::complete(WalkFolder& folder, std::vector<FileNode*>& scratch) const
{
    FileNode* node = folder.node;
    std::span<FileNode*> kids = node->childrenForUpdate();
    if (folder.dropsChildren.load(std::memory_order_relaxed)) {
        std::lock_guard guard(droppedLock_);
        const auto kept = std::remove_if(kids.begin(), kids.end(),
                                         [this](const FileNode* c) { return dropped_.contains(c); });
        node->keepFirstChildren(size_t(kept - kids.begin()));
        kids = node->childrenForUpdate();
    }

    std::array<int64_t, 8> totals{};
    uint32_t files = uint32_t(node->fileCount);
    for (const FileNode* child : kids) {
        node->size += child->size;
        files += uint32_t(child->fileCount);
        totals[child->category & 7] += child->size;
    }
    node->fileCount = int32_t(files);

    // The files came sorted from the listing; the subfolders, whose sizes are known only
    // now, are sorted and merged in.
    const auto firstFolder = std::partition_point(kids.begin(), kids.end(), [](const FileNode* c) { return !c->isDir(); });
    std::sort(firstFolder, kids.end(), childBefore);
    if (firstFolder != kids.begin() && firstFolder != kids.end()) {
        scratch.clear();
        std::merge(kids.begin(), firstFolder, firstFolder, kids.end(), std::back_inserter(scratch), childBefore);
        std::copy(scratch.begin(), scratch.end(), kids.begin());
    }

    if (!node->categoryLocked) {
        size_t best = 0;
        for (size_t c = 1; c < totals.size(); ++c)
            if (totals[c] > totals[best])
                best = c;
        node->category = uint8_t(best);
    }
}
