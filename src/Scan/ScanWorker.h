#pragma once

#include "Scan/DiskScanner.h"

#include <memory>
#include <string>
#include <vector>

// What a worker of the scan owns. Private to the scanner's own files.

// What a worker leaves behind for the end of the scan.
struct DiskScanner::WorkerOutput {
    Arena arena{Arena::Pages::huge}; // the nodes it made, handed to the tree
    Arena scratch;                   // the walk's records, dropped with the scan
    std::vector<WalkFolder*> linkHolders;
};

struct DiskScanner::Worker {
    explicit Worker(WorkerOutput& out)
        : out(out)
    {
    }
    WorkerOutput& out;
    // Left uninitialised: the reads fill it.
    std::unique_ptr<std::byte[]> bufferMemory{new std::byte[replyBufferSize]};
    std::span<std::byte> buffer{bufferMemory.get(), replyBufferSize};
    Accumulator acc;
    std::vector<FileNode*> files;
    std::vector<FileNode*> dirs;
    std::vector<FileNode*> mergeScratch;
    std::vector<DirQueue::Item> subdirs;
    std::string nameScratch;
    bool incomplete = false; // some entry of the folder being read could not be described
};
