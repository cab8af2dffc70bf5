/*
 * Builds byte buffers for tests of code that reads bulk directory replies. Each add appends one
 * entry made of a length, five masks, the fields those masks select, then the name and padding.
 * Calls chain, and bytes and count together form the reply handed to a parser.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Packs entries the way a bulk directory-attribute read returns them.
class BulkBuilder {
public:
    struct Fields {
        std::string name;
        uint32_t type = 1;
        uint64_t id = 0;
        int64_t size = 0;
        int32_t device = 7;
        uint32_t links = 1;
        // These masks decide which fields are packed; a value whose bit is clear is left out of
        // the bytes. The defaults select all six.
        uint32_t common = 0x8200000B;
        uint32_t file = 0x5;
    };

    BulkBuilder& add(const Fields& f)
    {
        const size_t start = bytes.size();
        const uint32_t masks[5] = {f.common, 0, 0, f.file, 0};
        put(uint32_t(0));
        put(masks);
        size_t nameRef = 0;
        if (f.common & 0x1) {
            // Kept as an index, not a pointer, because the vector may move its storage as it
            // grows.
            nameRef = bytes.size();
            put(int32_t(0));
            put(uint32_t(f.name.size() + 1));
        }
        if (f.common & 0x2)
            put(f.device);
        if (f.common & 0x8)
            put(f.type);
        if (f.common & 0x02000000)
            put(f.id);
        if (f.file & 0x1)
            put(f.links);
        if (f.file & 0x4)
            put(f.size);
        if (f.common & 0x1) {
            // The offset counts from the name reference itself, not from the start of the entry.
            const int32_t offset = int32_t(bytes.size() - nameRef);
            std::memcpy(bytes.data() + nameRef, &offset, 4);
            bytes.insert(bytes.end(), reinterpret_cast<const std::byte*>(f.name.c_str()),
                         reinterpret_cast<const std::byte*>(f.name.c_str()) + f.name.size() + 1);
        }
        // The padding is included in the length, so start plus length is where the next entry
        // begins.
        while (bytes.size() % 8)
            bytes.push_back(std::byte{0});
        const uint32_t length = uint32_t(bytes.size() - start);
        std::memcpy(bytes.data() + start, &length, 4);
        ++count;
        return *this;
    }

    std::vector<std::byte> bytes;
    int count = 0;

private:
    template <class T>
    void put(const T& value)
    {
        const auto* p = reinterpret_cast<const std::byte*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
    }
};
