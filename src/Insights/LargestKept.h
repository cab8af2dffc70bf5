#pragma once

#include "Model/FileNode.h"

#include <cstdint>
#include <string>
#include <vector>

// The `limit` largest nodes met during a walk, largest first, each with its path. Among equal
// sizes the one met first stays ahead: the outcome of a stable sort of everything met, cut at
// `limit`, without holding everything.
class LargestKept {
public:
    struct Entry {
        const FileNode* node;
        std::string path;
    };

    explicit LargestKept(size_t limit);

    // Whether a node of `size` would be kept now.
    bool admits(int64_t size) const;
    // Once full, the size of the smallest node kept; 0 before.
    int64_t floor() const;
    // Keeps the node if admitted.
    void add(const FileNode* node, std::string path);

    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    size_t limit_;
    std::vector<Entry> entries_;
};
