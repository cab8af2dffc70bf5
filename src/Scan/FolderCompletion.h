#pragma once

#include "Scan/WalkFolder.h"

#include <span>
#include <unordered_set>
#include <vector>

// The bottom-up pass, run piecemeal while the walk goes on: a folder is summed, sorted and
// classified as soon as it and every folder below it are done.
class FolderCompletion {
public:
    // Siblings: larger first, equal sizes by composed name, then by the name's own bytes so
    // that the order never depends on the listing's.
    static bool siblingBefore(const FileNode* a, const FileNode* b);

    // Orders a folder's files as soon as they are listed, on the worker that listed them.
    static void orderFiles(std::span<FileNode*> files);

    // Multi-link names that lost their bytes to another name; set once the claims are
    // settled, before any folder holding such a name can complete.
    void dropFrom(const std::unordered_set<const FileNode*>* losers) { losers_ = losers; }

    // Hands back one of the folder's pending counts; the last one completes it and goes on
    // to its parent. `scratch` is the calling thread's own.
    void release(WalkFolder* folder, std::vector<FileNode*>& scratch) const;

private:
    void complete(WalkFolder& folder, std::vector<FileNode*>& scratch) const;

    const std::unordered_set<const FileNode*>* losers_ = nullptr;
};
