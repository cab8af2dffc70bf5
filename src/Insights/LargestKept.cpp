/*
 * Keeps a short list sorted by falling size, so the last entry is the one to beat.
 */
#include "Insights/LargestKept.h"

#include <algorithm>

LargestKept::LargestKept(size_t limit)
    : limit_(limit)
{
    // One spare slot, since add() inserts before it trims.
    entries_.reserve(limit + 1);
}

bool LargestKept::admits(int64_t size) const
{
    return limit_ > 0 && (entries_.size() < limit_ || size > entries_.back().node->size);
}

int64_t LargestKept::floor() const
{
    return limit_ > 0 && entries_.size() == limit_ ? entries_.back().node->size : 0;
}

void LargestKept::add(const FileNode* node, std::string path)
{
    if (!admits(node->size))
        return;
    // With 9, 5, 5 kept and a limit of 3, a 7 lands second and the later 5 drops out.
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.node->size < node->size; });
    entries_.insert(at, {node, std::move(path)});
    if (entries_.size() > limit_)
        entries_.pop_back();
}
