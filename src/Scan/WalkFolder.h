#pragma once

#include "Model/FileNode.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <string_view>

// One folder of a scan, from the moment it is queued until it is summed up: its node, the
// folder above it and what it still waits for. Records live in the workers' scratch arenas
// and go with them; a completed folder's record serves again for a folder listed later.
//
// `pending` counts the folder's own reading, each subfolder not yet complete, and, while
// the scan has not decided which name of a multi-link file keeps its bytes, one more for
// every folder holding such a name. Whoever brings it to 0 completes the folder and hands
// one back to the parent; so subtrees are summed and sorted by the workers as they finish,
// and only the last folders' ancestors are left when the walk ends.
struct WalkFolder {
    WalkFolder(FileNode* node, WalkFolder* parent)
        : node(node)
        , parent(parent)
    {
    }

    FileNode* node;
    WalkFolder* parent;
    std::atomic<int32_t> pending{1};
    // While its subfolders wait to be opened by name from it, the folder may keep its
    // descriptor open (set before they are queued, never changed); the last of them to be
    // opened, or given up, closes it.
    int fd = -1;
    std::atomic<int32_t> unopened{0};
    // Written by the worker that reads the folder, before it claims any multi-link file:
    // the folder's path relative to the scanned folder, kept for comparing claims.
    bool holdsLinks = false;
    std::string_view relativePath;
    // Listed by its type alone: whether it was met before is told by its descriptor once
    // it is opened, which spares a status call per folder.
    bool keyUnknown = false;
    // Some child turned out not to belong in the tree; the folder drops it on completing.
    std::atomic<bool> dropsChildren{false};
    // Where the folder lies, once it is read: its subfolders compare theirs with it.
    uint64_t device = 0;
    uint64_t mount = 0;
};

// Records of completed folders, kept by the thread that completed them for the next
// folders it lists: the scan holds as many records as folders are under way, not as many
// as the tree has.
class SpareFolders {
public:
    // Only once the folder is complete: nothing reads its record any more.
    void put(WalkFolder* folder)
    {
        folder->~WalkFolder();
        first_ = new (folder) Spare{first_};
    }

    WalkFolder* make(Arena& arena, FileNode* node, WalkFolder* parent)
    {
        void* memory = first_;
        if (first_)
            first_ = first_->next;
        else
            memory = arena.allocate(sizeof(WalkFolder), alignof(WalkFolder));
        return new (memory) WalkFolder(node, parent);
    }

private:
    struct Spare {
        Spare* next;
    };
    static_assert(sizeof(Spare) <= sizeof(WalkFolder) && alignof(Spare) <= alignof(WalkFolder));
    Spare* first_ = nullptr;
};
