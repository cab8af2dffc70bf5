#include "Model/FileNode.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

TEST(FileNode, NamesCompareByTheirComposedForms)
{
    const struct {
        const char* a;
        const char* b;
        bool aFirst;
    } cases[] = {
        {"B", "a", true}, // upper case before lower case
        {"a", "b", true},
        {"b", "a", false},
        {"a", "a", false},
        {"ab", "abc", true},
        {"zèbre", "zebre", false},             // U+00E8 after "e"
        {"e\xCC\x81", "f", false},             // "e" + combining acute composes to U+00E9, after "f"
        {"\xC3\xA9", "e\xCC\x81", false},      // the same name composed or not: neither first
        {"e\xCC\x81", "\xC3\xA9", false},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9tait", false},
        {"\xE6\x96\x87", "\xE6\x96\x88", true}, // CJK by scalar value
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameLess(c.a, c.b), c.aFirst) << c.a << " / " << c.b;
}

TEST(FileNode, ChildrenOrderAndRemoval)
{
    auto tree = std::make_shared<FileTree>();
    FileNode* folder = tree->add("f", true, 0, 0);
    FileNode* file = tree->add("x", false, 10, 0);
    EXPECT_TRUE(folder->children().empty());
    EXPECT_EQ(folder->childrenSize(), 0);
    EXPECT_TRUE(file->children().empty());
    EXPECT_EQ(file->fileCount, 1);
    EXPECT_EQ(folder->fileCount, 0);

    std::vector<FileNode*> kids{tree->add("a", false, 5, 0), tree->add("b", false, 7, 0), tree->add("c", false, 1, 0)};
    tree->setChildren(folder, kids);
    EXPECT_EQ(folder->childrenSize(), 13);
    folder->keepFirstChildren(2);
    ASSERT_EQ(folder->children().size(), 2u);
    EXPECT_EQ(folder->children()[0]->name(), "a");
    EXPECT_EQ(folder->children()[1]->name(), "b");
    folder->keepFirstChildren(7); // more than there are: nothing changes
    EXPECT_EQ(folder->children().size(), 2u);
}

TEST(FileNode, HandlesKeepTheWholeTreeAlive)
{
    NodeRef leaf;
    {
        auto tree = std::make_shared<FileTree>();
        FileNode* root = tree->add("root", true, 0, 0);
        FileNode* kid = tree->add(std::string(300, 'n'), false, 4096, 2);
        tree->setChildren(root, std::vector<FileNode*>{kid});
        leaf = tree->handle(kid);
    }
    EXPECT_EQ(leaf->name(), std::string(300, 'n'));
    EXPECT_EQ(leaf->size, 4096);
    EXPECT_EQ(leaf->category, 2);
}

TEST(Arena, ArenasOnOneRegionKeepTheirPiecesApartAndAligned)
{
    MemoryRegion region(MemoryRegion::Pages::huge);
    Arena first(region), second(region);
    std::vector<std::pair<char*, size_t>> pieces;
    // Small pieces from both, interleaved, with a piece larger than a block now and then.
    for (size_t i = 0; i < 20000; ++i) {
        Arena& arena = i % 2 ? first : second;
        const size_t bytes = i % 997 == 0 ? (size_t(3) << 20) : 1 + i % 61;
        const size_t alignment = size_t(1) << (i % 7);
        char* piece = static_cast<char*>(arena.allocate(bytes, alignment));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(piece) % alignment, 0u);
        std::fill_n(piece, bytes, char(i));
        pieces.emplace_back(piece, bytes);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto [piece, bytes] = pieces[i];
        ASSERT_EQ(piece[0], char(i));
        ASSERT_EQ(piece[bytes - 1], char(i));
    }
    EXPECT_GE(region.bytesTaken(), 21 * (size_t(3) << 20));
}

namespace {

// What the process holds now, in bytes.
size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(::sysconf(_SC_PAGESIZE));
}

} // namespace

TEST(FileNode, ATreesMemoryGoesBackToTheSystemWithTheTree)
{
    constexpr size_t nodes = 1'000'000;
    auto tree = std::make_shared<FileTree>();
    std::vector<FileNode*> kids;
    kids.reserve(nodes);
    for (size_t i = 0; i < nodes; ++i)
        kids.push_back(tree->add("file " + std::to_string(i), false, int64_t(i), 0));
    tree->setChildren(tree->add("folder", true, 0, 0), kids);
    const size_t treeBytes = tree->region().bytesTaken();
    ASSERT_GT(treeBytes, 30 * nodes); // a node and its name are more than 30 bytes
    const size_t held = residentBytes();
    tree.reset();
    // Measured against the tree alone: where the list above goes is the allocator's business.
    EXPECT_GT(held - std::min(held, residentBytes()), treeBytes * 9 / 10);
}

TEST(FileNode, ANameKeepsItsBytesAndSortsByItsComposedForm)
{
    auto tree = std::make_shared<FileTree>();
    const std::string decomposed = "e\xCC\x81t\xC3\xA9";          // "été" with its first accent apart
    const FileNode* apart = tree->add(decomposed, false, 10, 0);
    const FileNode* whole = tree->add("\xC3\xA9tait", false, 10, 0); // "était"
    const FileNode* plain = tree->add("f", false, 10, 0);
    EXPECT_EQ(apart->name(), decomposed);
    EXPECT_EQ(apart->sortKey(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(plain->sortKey(), "f");
    // "été" after "était" and after "f", as their composed forms compare.
    EXPECT_TRUE(childBefore(whole, apart));
    EXPECT_TRUE(childBefore(plain, apart));
    EXPECT_FALSE(childBefore(apart, plain));
    // Its composed twin sorts alike; their own bytes decide, whichever comes first.
    const FileNode* twin = tree->add("\xC3\xA9t\xC3\xA9", false, 10, 0);
    ASSERT_EQ(twin->sortKey(), apart->sortKey());
    EXPECT_TRUE(childBefore(apart, twin));
    EXPECT_FALSE(childBefore(twin, apart));
}
