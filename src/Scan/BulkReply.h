#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The reply of a bulk directory-attribute read: `count` packed entries, each starting
// with its length, then the five returned-attribute masks, then the fields whose bits
// are set, in a fixed order.
namespace BulkReply {

inline constexpr uint32_t commonName = 0x1;
inline constexpr uint32_t commonDevice = 0x2;
inline constexpr uint32_t commonObjectType = 0x8;
inline constexpr uint32_t commonObjectId = 0x02000000;
inline constexpr uint32_t commonReturnedAttrs = 0x80000000;
inline constexpr uint32_t fileLinkCount = 0x1;
inline constexpr uint32_t fileAllocatedSize = 0x4;

inline constexpr uint32_t typeRegular = 1;
inline constexpr uint32_t typeDirectory = 2;

struct Entry {
    std::string_view name; // raw bytes, empty when absent
    int32_t device = 0;
    uint32_t objectType = 0;
    uint64_t objectId = 0;
    uint32_t linkCount = 1;
    int64_t allocatedSize = 0;
};

// Calls `visit` for each well-formed entry, in order. Parsing stops at the first entry
// that does not fit in the buffer; the return value is the number of entries visited.
template <class Visit>
int parse(std::span<const std::byte> reply, int count, Visit&& visit);

// One entry starting at `offset`; false when it does not fit. Sets `length` to the
// entry's own length.
bool parseEntry(std::span<const std::byte> reply, size_t offset, Entry& entry, uint32_t& length);

template <class Visit>
int parse(std::span<const std::byte> reply, int count, Visit&& visit)
{
    size_t offset = 0;
    int visited = 0;
    for (; visited < count; ++visited) {
        Entry entry;
        uint32_t length = 0;
        if (!parseEntry(reply, offset, entry, length))
            break;
        visit(entry);
        offset += length;
    }
    return visited;
}

} // namespace BulkReply
