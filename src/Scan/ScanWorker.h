#pragma once

#include "Scan/DiskScanner.h"
#include "Scan/SystemPages.h"

#include <memory>
#include <string>
#include <vector>

// What a worker of the scan owns. Private to the scanner's own files.

// What a worker leaves behind for the end of the scan.
struct DiskScanner::WorkerOutput {
    WorkerOutput(MemoryRegion& nodes, MemoryRegion& records)
        : arena(nodes)
        , scratch(records)
    {
    }
    Arena arena;   // the nodes it makes, in the tree's region
    Arena scratch; // the walk's records, dropped with the scan
    std::vector<WalkFolder*> linkHolders;
};

struct DiskScanner::Worker {
    explicit Worker(WorkerOutput& out)
        : out(out)
    {
    }
    WorkerOutput& out;
    // Left uninitialised: the reads fill it.
    std::span<std::byte> buffer{reinterpret_cast<std::byte*>(out.scratch.allocate(replyBufferSize, 64)),
                                replyBufferSize};
    Accumulator acc;
    std::vector<FileNode*, SystemPages<FileNode*>> files;
    std::vector<FileNode*, SystemPages<FileNode*>> dirs;
    FolderCompletion::Scratch completing;
    std::vector<DirQueue::Item> subdirs;
    std::string nameScratch;
    bool incomplete = false; // some entry of the folder being read could not be described
};
