#pragma once

#include "Model/FileCategory.h"
#include "Model/FileNode.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

// Builds a tree in memory as a finished scan leaves it: a folder's size is its children's
// total and its children are stored largest first.
class TreeBuilder {
public:
    FileNode* file(std::string_view name, int64_t size, FileCategory category = FileCategory::autre)
    {
        return tree->add(name, false, size, uint8_t(category));
    }

    FileNode* folder(std::string_view name, std::vector<FileNode*> kids)
    {
        std::vector<FileNode*> sorted = std::move(kids);
        std::stable_sort(sorted.begin(), sorted.end(), childBefore);
        FileNode* node = tree->add(name, true, 0, uint8_t(FileCategory::autre));
        for (const FileNode* kid : sorted) {
            node->size += kid->size;
            node->fileCount += kid->fileCount;
        }
        tree->setChildren(node, sorted);
        return node;
    }

    std::shared_ptr<FileTree> tree = std::make_shared<FileTree>();
};
