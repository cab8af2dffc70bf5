/*
 * Feeds packed replies to BulkReply::parse and checks the entries it passes on and the count it
 * returns. Well-formed replies come straight from BulkBuilder; damaged ones are copies with a few
 * bytes cut or overwritten. Parsing ends at the first entry that does not fit and keeps those
 * before it.
 */
#include "Scan/BulkReply.h"
#include "Scan/BulkBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<BulkReply::Entry> parseAll(const std::vector<std::byte>& bytes, int count, int* visited = nullptr)
{
    std::vector<BulkReply::Entry> out;
    const int n = BulkReply::parse(bytes, count, [&](const BulkReply::Entry& e) { out.push_back(e); });
    if (visited)
        *visited = n;
    return out;
}

} // namespace

TEST(BulkReply, ReadsEveryFieldInOrder)
{
    BulkBuilder b;
    // The values strain the decoding: a name longer in bytes than in characters, a size beyond 32
    // bits and a negative device.
    b.add({.name = "Vidéo.mov", .type = 1, .id = 0x1122334455667788ull, .size = 123456789012, .device = -3, .links = 2})
        .add({.name = "Dossier", .type = 2, .id = 9});
    const auto entries = parseAll(b.bytes, b.count);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Vidéo.mov");
    EXPECT_EQ(entries[0].objectType, 1u);
    EXPECT_EQ(entries[0].objectId, 0x1122334455667788ull);
    EXPECT_EQ(entries[0].allocatedSize, 123456789012);
    EXPECT_EQ(entries[0].device, -3);
    EXPECT_EQ(entries[0].linkCount, 2u);
    EXPECT_EQ(entries[1].name, "Dossier");
    EXPECT_EQ(entries[1].objectType, 2u);
}

TEST(BulkReply, AbsentFieldsTakeTheirDefaults)
{
    BulkBuilder b;
    b.add({.name = "x", .type = 2, .common = 0x80000009, .file = 0}); // name and type only
    const auto entries = parseAll(b.bytes, b.count);
    ASSERT_EQ(entries.size(), 1u);
    // The builder's own device is 7, so a 0 shows that the value comes from the parser's default.
    EXPECT_EQ(entries[0].device, 0);
    EXPECT_EQ(entries[0].objectId, 0u);
    EXPECT_EQ(entries[0].linkCount, 1u);
    EXPECT_EQ(entries[0].allocatedSize, 0);

    BulkBuilder nameless;
    nameless.add({.name = "", .type = 1, .common = 0x8200000A});
    EXPECT_EQ(parseAll(nameless.bytes, 1).at(0).name, "");
}

TEST(BulkReply, StopsAtWhatDoesNotFit)
{
    BulkBuilder b;
    b.add({.name = "first", .id = 1}).add({.name = "second", .id = 2});

    int visited = 0;
    // More entries announced than present.
    EXPECT_EQ(parseAll(b.bytes, 5, &visited).size(), 2u);
    EXPECT_EQ(visited, 2);

    // The second entry cut short.
    const std::vector<std::byte> cut(b.bytes.begin(), b.bytes.end() - 4);
    EXPECT_EQ(parseAll(cut, 2, &visited).size(), 1u);
    EXPECT_EQ(visited, 1);

    // A name reference pointing outside its entry.
    auto wild = b.bytes;
    const int32_t outside = 100000;
    // The first name reference sits at 24, after the 4-byte length and five 4-byte masks.
    std::memcpy(wild.data() + 24, &outside, 4);
    EXPECT_TRUE(parseAll(wild, 2).empty());

    // A length too small to hold the masks.
    auto tiny = b.bytes;
    const uint32_t four = 4;
    std::memcpy(tiny.data(), &four, 4);
    // The intact second entry is not reached either, as its position depends on the first one's
    // length.
    EXPECT_TRUE(parseAll(tiny, 2).empty());
}
