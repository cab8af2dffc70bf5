#pragma once

#include "Scan/DiskScanner.h"
#include "Scan/SystemPages.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// What a worker of the scan owns. Private to the scanner's own files.

// What a worker leaves behind for the end of the scan.
struct DiskScanner::WorkerOutput {
    WorkerOutput(MemoryRegion& nodes, MemoryRegion& records)
        : nodes(nodes)
        , arena(nodes)
        , scratch(records)
    {
    }
    MemoryRegion& nodes;
    Arena arena;   // the nodes it makes, in the tree's region
    Arena scratch; // the walk's records, dropped with the scan
    std::vector<WalkFolder*> linkHolders;
    // For the helpers of its crowded folders, kept from one folder to the next so that
    // each leaves at most one block's slack.
    std::deque<Arena> helperArenas;
};

// The files of a crowded folder set aside for their status calls, each name ended by a NUL.
class CrowdedNames {
public:
    void add(std::string_view name)
    {
        starts_.push_back(bytes_.size());
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        bytes_.push_back('\0');
    }
    size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    std::string_view name(size_t i) const
    {
        const size_t end = i + 1 < starts_.size() ? starts_[i + 1] : bytes_.size();
        return {bytes_.data() + starts_[i], end - 1 - starts_[i]};
    }
    // Lets go of the memory too: a crowded folder's names go back to the system.
    void clear()
    {
        decltype(bytes_)().swap(bytes_);
        decltype(starts_)().swap(starts_);
    }

private:
    std::vector<char, SystemPages<char>> bytes_;
    std::vector<size_t, SystemPages<size_t>> starts_;
};

struct DiskScanner::Worker {
    Worker(WorkerOutput& out, size_t bufferSize)
        : out(out)
        , buffer(reinterpret_cast<std::byte*>(out.scratch.allocate(bufferSize, 64)), bufferSize)
    {
    }
    WorkerOutput& out;
    std::span<std::byte> buffer; // left uninitialised: the reads fill it
    Accumulator acc;
    std::vector<FileNode*, SystemPages<FileNode*>> files;
    std::vector<FileNode*, SystemPages<FileNode*>> dirs;
    FolderCompletion::Scratch completing;
    std::vector<DirQueue::Item> subdirs;
    CrowdedNames crowd;
    bool incomplete = false; // some entry of the folder being read could not be described
};
