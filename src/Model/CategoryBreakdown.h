#pragma once

#include "Model/FileCategory.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class FileNode;

// Bytes per family over every file of a tree, indexed by family value.
struct CategoryBreakdown {
    std::array<int64_t, 8> totals{};

    // Files at any depth below `node` (the node itself when it is a file); folders'
    // own families play no part. A null node gives zeros.
    static CategoryBreakdown compute(const FileNode* node);

    // The families holding bytes, largest first; equal totals keep value order.
    std::vector<std::pair<FileCategory, int64_t>> ranked() const;

    bool operator==(const CategoryBreakdown&) const = default;
};
