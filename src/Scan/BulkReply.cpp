/*
 * Decodes one packed entry by moving a bounds-checked cursor over its length, masks and announced
 * fields. parse calls it at each offset and advances by the length handed back. The name stays a
 * view into the reply, which must outlive it.
 */
#include "Scan/BulkReply.h"

#include <cstring>

namespace BulkReply {

namespace {

class Reader {
public:
    Reader(std::span<const std::byte> bytes, size_t at)
        : bytes_(bytes)
        , at_(at)
    {
    }

    template <class T>
    bool read(T& value)
    {
        if (at_ + sizeof(T) > bytes_.size())
            return false;
        // Copied, not cast, since packed fields may be unaligned.
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }

    size_t position() const { return at_; }

private:
    std::span<const std::byte> bytes_;
    size_t at_;
};

} // namespace

bool parseEntry(std::span<const std::byte> reply, size_t offset, Entry& entry, uint32_t& length)
{
    Reader in(reply, offset);
    // 24 is the length plus five masks, 4 + 5 * 4; a zero length would keep parse in place.
    if (!in.read(length) || length < 24 || offset + length > reply.size())
        return false;
    // Fields are read only within this entry.
    const auto own = reply.subspan(0, offset + length);
    Reader r(own, offset + 4);
    uint32_t masks[5];
    for (uint32_t& m : masks)
        if (!r.read(m))
            return false;
    const uint32_t common = masks[0];
    const uint32_t file = masks[3];

    if (common & commonName) {
        const size_t refAt = r.position();
        int32_t nameOffset = 0;
        uint32_t nameLength = 0;
        if (!r.read(nameOffset) || !r.read(nameLength))
            return false;
        // Counted from the reference itself: for an entry at 100 the reference is at 124, so an
        // offset of 40 gives 164.
        const int64_t start = int64_t(refAt) + nameOffset;
        if (start < int64_t(offset) || start >= int64_t(offset + length))
            return false;
        const char* text = reinterpret_cast<const char*>(own.data()) + start;
        const size_t room = offset + length - size_t(start);
        const void* nul = std::memchr(text, 0, room);
        entry.name = std::string_view(text, nul ? static_cast<const char*>(nul) - text : room);
    }
    // Each read moves the cursor, so these tests must follow the reply's order; absent fields keep
    // their defaults.
    if ((common & commonDevice) && !r.read(entry.device))
        return false;
    if ((common & commonObjectType) && !r.read(entry.objectType))
        return false;
    if ((common & commonObjectId) && !r.read(entry.objectId))
        return false;
    if ((file & fileLinkCount) && !r.read(entry.linkCount))
        return false;
    if ((file & fileAllocatedSize) && !r.read(entry.allocatedSize))
        return false;
    return true;
}

} // namespace BulkReply
