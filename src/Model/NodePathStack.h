#pragma once

#include "Model/FileNode.h"

#include <string>
#include <string_view>
#include <vector>

// The last-in-first-out stack of (node, path) pairs of a tree walk. The paths share one
// buffer, so a walk over millions of nodes allocates nothing once the buffers have grown.
class NodePathStack {
public:
    NodePathStack(const FileNode& start, std::string_view startPath);

    bool empty() const { return entries_.empty(); }
    // Takes the last pair; its children's paths are built from its path until the next pop.
    const FileNode& pop();
    // Pushes a child of the node last popped.
    void pushChild(const FileNode& child);
    // The path of a child of the node last popped.
    std::string childPath(std::string_view name) const;

private:
    void appendChildPath(std::string& out, std::string_view name) const;

    struct Entry {
        const FileNode* node;
        size_t offset; // of its path in buffer_; the path runs to the next entry's offset
    };
    std::vector<Entry> entries_;
    std::string buffer_;
    std::string current_;
};
