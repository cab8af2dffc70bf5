#include "Scan/FolderCompletion.h"

#include "Model/FileNode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

using OrderKey = FolderCompletion::Scratch::OrderKey;

// A thread's scratch past this many entries, grown for a crowded folder, goes back once
// the folder is done.
constexpr size_t kKeptScratch = 4096;

// Eight bytes of the key from `at`, big-endian and padded with zeros: such pieces compare
// as the keys do, as far as they reach.
uint64_t bytesAt(std::string_view key, size_t at)
{
    uint64_t piece = 0;
    if (key.size() >= at + sizeof piece) {
        std::memcpy(&piece, key.data() + at, sizeof piece);
        return std::endian::native == std::endian::little ? __builtin_bswap64(piece) : piece;
    }
    for (size_t i = at; i < key.size(); ++i)
        piece |= uint64_t(static_cast<unsigned char>(key[i])) << (56 - 8 * (i - at));
    return piece;
}

bool keyBefore(const OrderKey& a, const OrderKey& b)
{
    if (a.size != b.size)
        return a.size > b.size;
    if (a.head != b.head)
        return a.head < b.head;
    if (a.next != b.next)
        return a.next < b.next;
    return childBefore(a.node, b.node);
}

// childBefore's order. Large folders are sorted through their keys, sparing the comparisons
// a trip to every node.
void sortChildren(std::span<FileNode*> kids, std::vector<OrderKey, SystemPages<OrderKey>>& keys)
{
    constexpr size_t kFewChildren = 16;
    if (kids.size() <= kFewChildren) {
        std::sort(kids.begin(), kids.end(), childBefore);
        return;
    }
    keys.clear();
    keys.reserve(kids.size());
    for (FileNode* kid : kids) {
        const std::string_view key = kid->sortKey();
        keys.push_back({kid->size, bytesAt(key, 0), bytesAt(key, 8), kid});
    }
    std::sort(keys.begin(), keys.end(), keyBefore);
    for (size_t i = 0; i < kids.size(); ++i)
        kids[i] = keys[i].node;
    if (keys.capacity() > kKeptScratch)
        std::remove_reference_t<decltype(keys)>().swap(keys);
}

} // namespace

void FolderCompletion::orderFiles(std::span<FileNode*> files, Scratch& scratch)
{
    sortChildren(files, scratch.keys);
}

void FolderCompletion::drop(const FileNode* child, WalkFolder& parent)
{
    {
        std::lock_guard guard(droppedLock_);
        dropped_.insert(child);
    }
    parent.dropsChildren.store(true, std::memory_order_relaxed);
}

void FolderCompletion::release(WalkFolder* folder, Scratch& scratch) const
{
    // The decrement that reaches 0 sees every write made before the others (acq_rel), so
    // the subfolders' sums are final when their parent completes.
    while (folder && folder->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        complete(*folder, scratch);
        WalkFolder* parent = folder->parent;
        scratch.spare.put(folder);
        folder = parent;
    }
}

void FolderCompletion::complete(WalkFolder& folder, Scratch& scratch) const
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
    sortChildren(kids.subspan(size_t(firstFolder - kids.begin())), scratch.keys);
    if (firstFolder != kids.begin() && firstFolder != kids.end()) {
        auto& merged = scratch.merged;
        merged.clear();
        std::merge(kids.begin(), firstFolder, firstFolder, kids.end(), std::back_inserter(merged), childBefore);
        std::copy(merged.begin(), merged.end(), kids.begin());
        if (merged.capacity() > kKeptScratch)
            std::remove_reference_t<decltype(merged)>().swap(merged);
    }

    if (!node->categoryLocked) {
        size_t best = 0;
        for (size_t c = 1; c < totals.size(); ++c)
            if (totals[c] > totals[best])
                best = c;
        node->category = uint8_t(best);
    }
}
