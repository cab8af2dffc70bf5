#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

// Address space for the nodes of one tree, or the records of one scan: reserved in large
// ranges, made usable as it fills and handed back to the system whole when the region
// goes. A dropped tree never lingers in the allocator's free lists, so rescanning a folder
// again and again holds what one scan holds.
class MemoryRegion {
public:
    enum class Pages { small, huge };

    // Huge pages (where the system grants them) spare a scan of a million entries thousands
    // of page faults; a region's first megabytes stay in small pages, so that a small tree
    // does not fill a 2 MB page for a few hundred entries.
    explicit MemoryRegion(Pages pages = Pages::small);
    MemoryRegion(const MemoryRegion&) = delete;
    MemoryRegion& operator=(const MemoryRegion&) = delete;
    ~MemoryRegion();

    static constexpr size_t alignment = 64;

    // `bytes` of fresh zeroed memory at an `alignment` boundary; any thread.
    char* take(size_t bytes);
    // What was taken so far, rounded to the alignment.
    size_t bytesTaken() const;

private:
    struct Range {
        char* base;
        size_t reserved;
        size_t committed; // readable and writable
        size_t used;
    };
    Range reserve(size_t atLeast) const;

    mutable std::mutex lock_;
    std::vector<Range> ranges_;
    size_t taken_ = 0;
    Pages pages_;
};

// Bump allocator over blocks of a region, for one thread at a time: everything it hands
// out lives as long as the region.
class Arena {
public:
    // Small enough that eight workers leave little unused at the end.
    static constexpr size_t defaultBlockBytes = size_t(64) << 10;

    // An arena that fills only a part of a tree may draw smaller blocks: what is left of its
    // last one stays unused.
    explicit Arena(MemoryRegion& region, size_t blockBytes = defaultBlockBytes)
        : region_(region)
        , blockBytes_(blockBytes)
    {
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // `alignment` is at most MemoryRegion::alignment.
    void* allocate(size_t bytes, size_t alignment);

private:
    MemoryRegion& region_;
    size_t blockBytes_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};
