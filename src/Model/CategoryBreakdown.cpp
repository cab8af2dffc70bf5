#include "Model/CategoryBreakdown.h"

#include "Model/FileNode.h"

#include <algorithm>

CategoryBreakdown CategoryBreakdown::compute(const FileNode* node)
{
    CategoryBreakdown breakdown;
    if (!node)
        return breakdown;
    // An explicit stack: trees can be deeper than the call stack allows.
    std::vector<const FileNode*> stack{node};
    while (!stack.empty()) {
        const FileNode* current = stack.back();
        stack.pop_back();
        if (current->isDir()) {
            for (const FileNode* child : current->children())
                stack.push_back(child);
        } else {
            // A stray value beyond the eight families counts as autre rather than overrunning.
            const FileCategory category = FileCategories::fromValue(current->category).value_or(FileCategory::autre);
            breakdown.totals[size_t(category)] += current->size;
        }
    }
    return breakdown;
}

std::vector<std::pair<FileCategory, int64_t>> CategoryBreakdown::ranked() const
{
    std::vector<std::pair<FileCategory, int64_t>> pairs;
    for (FileCategory category : FileCategories::allCases) {
        if (const int64_t total = totals[size_t(category)]; total > 0)
            pairs.emplace_back(category, total);
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return pairs;
}
