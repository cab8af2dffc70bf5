#pragma once

#include "Scan/SystemPages.h"
#include "Scan/WalkFolder.h"

#include <mutex>
#include <span>
#include <unordered_set>
#include <vector>

// The bottom-up pass, run piecemeal while the walk goes on: a folder is summed, sorted and
// classified as soon as it and every folder below it are done.
class FolderCompletion {
public:
    // What one thread keeps between the folders it orders and completes.
    struct Scratch {
        // A child's place in the order, held where the sort reaches it without touching the
        // node: its size and the first sixteen bytes of its sort key, which decide most
        // comparisons (many names share their first eight: "Screenshot 2024-...").
        struct OrderKey {
            int64_t size;
            uint64_t head;
            uint64_t next;
            FileNode* node;
        };
        std::vector<OrderKey, SystemPages<OrderKey>> keys;
        std::vector<FileNode*, SystemPages<FileNode*>> merged;
        SpareFolders spare;
    };

    // Orders a folder's files as soon as they are listed, on the worker that listed them.
    static void orderFiles(std::span<FileNode*> files, Scratch& scratch);

    // A listed child that turns out not to belong in the tree (a folder reached twice, a
    // name of a multi-link file that lost its bytes): its parent, not yet complete, leaves
    // it out when it completes.
    void drop(const FileNode* child, WalkFolder& parent);

    // Hands back one of the folder's pending counts; the last one completes it and goes on
    // to its parent. `scratch` is the calling thread's own and takes the completed records.
    void release(WalkFolder* folder, Scratch& scratch) const;

private:
    void complete(WalkFolder& folder, Scratch& scratch) const;

    mutable std::mutex droppedLock_;
    std::unordered_set<const FileNode*> dropped_;
};
