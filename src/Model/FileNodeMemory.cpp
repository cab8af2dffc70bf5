/*
 * Reserves address space from the system in large ranges, makes it accessible step by step and
 * deals it out in 64-byte units, with small allocations cut from blocks by an arena on top. A
 * piece too big for what is left of the newest range opens another range, and the older ones stay
 * mapped until the region is destroyed. The region takes its lock for each piece; an arena takes
 * none of its own, so it belongs to one thread, while several arenas may draw on one region.
 */
#include "Model/FileNodeMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Address space only: nothing is committed, let alone touched, before it is taken.
constexpr size_t kRangeBytes = size_t(1) << 30;
constexpr size_t kCommitStep = size_t(32) << 20;
constexpr size_t kSmallPagesFirst = size_t(8) << 20;

size_t roundUp(size_t n, size_t to)
{
    // Works for any non-zero step, not just powers of two: 65 rounded to 64 gives 128, and 128
    // stays 128.
    return (n + to - 1) / to * to;
}

} // namespace

MemoryRegion::MemoryRegion(Pages pages)
    : pages_(pages)
{
}

MemoryRegion::~MemoryRegion()
{
    for (const Range& range : ranges_)
        ::munmap(range.base, range.reserved);
}

MemoryRegion::Range MemoryRegion::reserve(size_t atLeast) const
{
    const size_t size = roundUp(std::max(atLeast, kRangeBytes), kHugePage);
    // Inaccessible until committed, so that the reservation counts against no limit, and
    // aligned to a huge page so that huge pages can back all of it.
    void* mapped = ::mmap(nullptr, size + kHugePage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    char* raw = static_cast<char*>(mapped);
    char* base = reinterpret_cast<char*>(roundUp(reinterpret_cast<uintptr_t>(raw), kHugePage));
    // The extra huge page mapped above is trimmed on both sides. The head may be empty, the tail
    // never is, because base lies less than one huge page past raw.
    if (base != raw)
        ::munmap(raw, size_t(base - raw));
    ::munmap(base + size, size_t(raw + kHugePage - base));

    if (pages_ == Pages::huge) {
        // Only the region's first range starts with small pages. The advice may be refused without
        // harm, so its result is not checked.
        const size_t small = ranges_.empty() ? kSmallPagesFirst : 0;
        if (small)
            ::madvise(base, small, MADV_NOHUGEPAGE);
        ::madvise(base + small, size - small, MADV_HUGEPAGE);
    }
    return {base, size, 0, 0};
}

char* MemoryRegion::take(size_t bytes)
{
    bytes = roundUp(std::max<size_t>(bytes, 1), alignment);
    std::lock_guard guard(lock_);
    if (ranges_.empty() || ranges_.back().reserved - ranges_.back().used < bytes)
        ranges_.push_back(reserve(bytes));
    Range& range = ranges_.back();
    if (range.used + bytes > range.committed) {
        // Usually commits 32 MB at a time. The cap matters for an oversized range: a 1030 MB piece
        // would round up to 1056 MB, beyond its reservation.
        const size_t committed = std::min(range.reserved, roundUp(range.used + bytes, kCommitStep));
        if (::mprotect(range.base + range.committed, committed - range.committed, PROT_READ | PROT_WRITE) != 0)
            throw std::bad_alloc();
        range.committed = committed;
    }
    char* memory = range.base + range.used;
    range.used += bytes;
    taken_ += bytes;
    return memory;
}

size_t MemoryRegion::bytesTaken() const
{
    std::lock_guard guard(lock_);
    return taken_;
}

void* Arena::allocate(size_t bytes, size_t alignment)
{
    // The mask works only when the alignment is a power of two.
    auto aligned = [&](char* p) {
        return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p) + alignment - 1) & ~(alignment - 1));
    };
    char* p = cursor_ ? aligned(cursor_) : nullptr;
    if (p && p + bytes <= end_) {
        cursor_ = p + bytes;
        return p;
    }
    // Large pieces get their own block, and the current one goes on serving small ones.
    if (bytes > blockBytes_ / 4)
        return region_.take(bytes);
    // Assigned only once take has succeeded, so a throw leaves the old block usable. The new block
    // is already aligned to 64 bytes and holds at least four such pieces.
    cursor_ = region_.take(blockBytes_);
    end_ = cursor_ + blockBytes_;
    p = cursor_;
    cursor_ += bytes;
    return p;
}
