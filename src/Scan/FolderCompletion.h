#pragma once

#include "Scan/WalkFolder.h"

#include <mutex>
#include <span>
#include <unordered_set>
#include <vector>

// The bottom-up pass, run piecemeal while the walk goes on: a folder is summed, sorted and
// classified as soon as it and every folder below it are done.
class FolderCompletion {
public:
    // Orders a folder's files as soon as they are listed, on the worker that listed them.
    static void orderFiles(std::span<FileNode*> files);

    // A listed child that turns out not to belong in the tree (a folder reached twice, a
    // name of a multi-link file that lost its bytes): its parent, not yet complete, leaves
    // it out when it completes.
    void drop(const FileNode* child, WalkFolder& parent);

    // Hands back one of the folder's pending counts; the last one completes it and goes on
    // to its parent. `scratch` is the calling thread's own.
    void release(WalkFolder* folder, std::vector<FileNode*>& scratch) const;

private:
    void complete(WalkFolder& folder, std::vector<FileNode*>& scratch) const;

    mutable std::mutex droppedLock_;
    std::unordered_set<const FileNode*> dropped_;
};
