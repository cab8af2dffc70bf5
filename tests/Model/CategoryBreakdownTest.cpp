/*
 * Builds small file trees and checks how their bytes are summed by family and ranked by size. The
 * fixture makes trees from the bottom up: children are created first, then handed to the folder
 * that holds them. A test passes one node to compute() and compares totals, an array indexed by
 * the numeric value of FileCategory, or the sorted pairs from ranked().
 */
#include "Model/CategoryBreakdown.h"

#include "Model/FileNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The same number serves as a node's stored family and as its index in totals.
uint8_t value(FileCategory category)
{
    return uint8_t(category);
}

} // namespace

class CategoryBreakdownTest : public testing::Test {
protected:
    FileNode* file(std::string_view name, int64_t size, FileCategory category)
    {
        return tree->add(name, false, size, value(category));
    }
    // The folder gets a size of 0, so only the files below it bring bytes into the expected
    // totals.
    FileNode* folder(std::string_view name, std::initializer_list<FileNode*> kids, FileCategory category = FileCategory::autre)
    {
        FileNode* node = tree->add(name, true, 0, value(category));
        tree->setChildren(node, std::span<FileNode* const>(kids.begin(), kids.size()));
        return node;
    }

    std::shared_ptr<FileTree> tree = std::make_shared<FileTree>();
};

TEST_F(CategoryBreakdownTest, CountsFilesAtEveryDepthAndIgnoresFolderFamilies)
{
    // A locked application bundle holding images: its bytes count as images.
    FileNode* bundle = folder("Viewer.app", {file("icon.png", 300, FileCategory::image),
                                             file("Viewer", 5000, FileCategory::application)},
                              FileCategory::application);
    bundle->categoryLocked = true;
    FileNode* root = folder("root", {
        file("a.mp4", 1000, FileCategory::video),
        folder("Music", {file("b.mp3", 200, FileCategory::audio),
                         folder("Deeper", {folder("Deepest", {file("c.mp3", 20, FileCategory::audio)})})},
               FileCategory::video),
        bundle,
        file("README", 7, FileCategory::autre),
    });

    const CategoryBreakdown breakdown = CategoryBreakdown::compute(root);
    // In value order: autre 7, video 1000, image 300, audio 200 + 20 = 220, application 5000. The
    // Music folder is marked video, yet its songs stay audio.
    const std::array<int64_t, 8> expected = {7, 1000, 300, 220, 0, 0, 5000, 0};
    EXPECT_EQ(breakdown.totals, expected);
}

TEST_F(CategoryBreakdownTest, AFileCountsItself)
{
    const CategoryBreakdown breakdown = CategoryBreakdown::compute(file("disk.dmg", 42, FileCategory::archive));
    EXPECT_EQ(breakdown.totals[value(FileCategory::archive)], 42);
    // Families with 0 bytes are left out of the ranking, so one pair remains.
    EXPECT_EQ(breakdown.ranked(), (std::vector<std::pair<FileCategory, int64_t>>{{FileCategory::archive, 42}}));
}

TEST_F(CategoryBreakdownTest, AStrayFamilyValueCountsAsOther)
{
    // 200 lies beyond the eight families, so it must not be used as an index into totals.
    FileNode* stray = tree->add("odd", false, 9, 200);
    const CategoryBreakdown breakdown = CategoryBreakdown::compute(folder("root", {stray}));
    EXPECT_EQ(breakdown.totals[value(FileCategory::autre)], 9);
}

TEST_F(CategoryBreakdownTest, EmptyFolderAndNullGiveZeros)
{
    EXPECT_EQ(CategoryBreakdown::compute(folder("empty", {})), CategoryBreakdown{});
    EXPECT_EQ(CategoryBreakdown::compute(nullptr), CategoryBreakdown{});
    EXPECT_TRUE(CategoryBreakdown{}.ranked().empty());
}

TEST_F(CategoryBreakdownTest, RankedIsLargestFirstWithTiesInValueOrder)
{
    // Audio is listed before video here, so the tie at 10 bytes can't pass by insertion order
    // alone. The empty document must vanish from the ranking.
    FileNode* root = folder("root", {
        file("song.mp3", 10, FileCategory::audio),
        file("clip.mov", 10, FileCategory::video),
        file("a.zip", 50, FileCategory::archive),
        file("b.swift", 10, FileCategory::code),
        file("empty.pdf", 0, FileCategory::document),
    });
    const std::vector<std::pair<FileCategory, int64_t>> expected = {
        {FileCategory::archive, 50}, {FileCategory::video, 10}, {FileCategory::audio, 10}, {FileCategory::code, 10},
    };
    EXPECT_EQ(CategoryBreakdown::compute(root).ranked(), expected);
}

TEST_F(CategoryBreakdownTest, ADeepChainDoesNotExhaustTheCallStack)
{
    FileNode* node = file("bottom.mkv", 3, FileCategory::video);
    // Each round wraps the previous node, which gives 200000 nested folders. A walk that recursed
    // would need a stack frame for each level.
    for (int depth = 0; depth < 200000; ++depth)
        node = folder("d", {node});
    EXPECT_EQ(CategoryBreakdown::compute(node).totals[value(FileCategory::video)], 3);
}
