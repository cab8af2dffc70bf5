#include "Model/NodeLookup.h"
#include "Model/TreePatch.h"
#include "Support/TreeBuilder.h"
#include "Support/TreeChecks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

std::optional<Pieces> pieces(std::string_view root, std::string_view path)
{
    const auto found = NodeLookup::piecesBelow(root, path);
    if (!found)
        return std::nullopt;
    return Pieces(found->begin(), found->end());
}

TEST(NodeLookup, APathLiesInTheTreeOnlyAtASlashBoundary)
{
    struct Case {
        const char* root;
        const char* path;
        std::optional<Pieces> expected;
    };
    const Case cases[] = {
        {"/photo", "/photo", Pieces{}},
        {"/photo", "/photo/", Pieces{}},
        {"/photo/", "/photo/a", Pieces{"a"}},
        {"/photo", "/photo//a///b/", Pieces{"a", "b"}},
        {"/photo", "/photos/a", std::nullopt},
        {"/photo", "/phot", std::nullopt},
        {"/photo", "/elsewhere", std::nullopt},
        {"/", "/", Pieces{}},
        {"/", "/usr/lib", Pieces{"usr", "lib"}},
        {"", "/usr", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " | " + c.path);
        EXPECT_EQ(pieces(c.root, c.path), c.expected);
    }
}

class TreeLookup : public ::testing::Test {
protected:
    TreeBuilder build;
    // Two siblings whose names differ only in the composition of "é", and two of one name.
    FileNode* root = build.folder("root", {
        build.folder("caf\xC3\xA9", {build.file("composed", 5)}),
        build.folder("cafe\xCC\x81", {build.file("decomposed", 9)}),
        build.folder("twin", {build.file("big", 30)}),
        build.folder("twin", {build.file("small", 1)}),
    });
};

TEST_F(TreeLookup, NamesMatchByteForByteAndTheFirstOfTwoNamesakesWins)
{
    EXPECT_EQ(NodeLookup::find(*root, "/r", "/r/caf\xC3\xA9/composed")->size, 5);
    EXPECT_EQ(NodeLookup::find(*root, "/r", "/r/cafe\xCC\x81/decomposed")->size, 9);
    EXPECT_EQ(NodeLookup::find(*root, "/r", "/r/caf\xC3\xA9/decomposed"), nullptr);
    EXPECT_EQ(NodeLookup::find(*root, "/r", "/r/twin/big")->size, 30);
    EXPECT_EQ(NodeLookup::find(*root, "/r", "/r/twin/small"), nullptr);
    EXPECT_EQ(NodeLookup::find(*root, "/r", "/r/"), root);
    EXPECT_EQ(NodeLookup::find(*root, "/r", "/rr/twin"), nullptr);
}

// Stored paths are text: a name that is not UTF-8 is written with U+FFFD in its place, and is
// found again by that text, in a folder whose own path may be written so too.
TEST(NodeLookupText, ANameIsFoundByItsTextForm)
{
    TreeBuilder build;
    FileNode* root = build.folder("r\xE9", {
        build.folder("caf\xE9", {build.file("in", 7)}),   // Latin-1 "é": not UTF-8
        build.folder("caf\xC3\xA9", {build.file("in", 3)}), // the same name in UTF-8
        build.folder("a\xFF", {build.file("x", 2)}),
        build.folder("a\xFE", {build.file("y", 1)}),      // reads as the one above
    });
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string rootPath = "/d/r\xE9";
    const std::string rootText = "/d/r" + replacement;
    const struct {
        std::string path;
        std::optional<int64_t> size; // of the node found
    } cases[] = {
        {rootText + "/caf" + replacement + "/in", 7},
        {rootText + "/caf\xC3\xA9/in", 3},
        {rootText + "/a" + replacement + "/x", 2},
        {rootText + "/a" + replacement + "/y", std::nullopt}, // the first that reads so stands for both
        {rootText, root->size},
        {rootText + "/caf" + replacement + "/out", std::nullopt},
        {rootPath + "/caf\xC3\xA9", std::nullopt}, // raw bytes are no text
        {"/d/r/caf\xC3\xA9", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileNode* found = NodeLookup::findText(*root, rootPath, c.path);
        EXPECT_EQ(found ? std::optional<int64_t>(found->size) : std::nullopt, c.size);
    }
}

TEST_F(TreeLookup, DescendStopsWhereThePathLeavesTheTree)
{
    const std::vector<std::string_view> path{"twin", "big", "deeper"};
    const std::vector<FileNode*> met = NodeLookup::descend(*root, path);
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(met[1]->name(), "big");
}

TEST_F(TreeLookup, PatchRemovesItemsAndLowersEveryAncestor)
{
    const std::vector<std::string> gone{
        "/r/cafe\xCC\x81/decomposed", // byte rule: the composed sibling's file stays
        "/r/twin/big",
        "/r/twin/missing",            // not in the tree: nothing
        "/elsewhere/x",               // outside: nothing
        "/r",                         // the root itself stays
    };
    EXPECT_EQ(TreePatch::remove(*root, "/r", gone), 2u);
    EXPECT_TRUE(totalsAddUp(root));
    EXPECT_EQ(root->size, 5 + 1);
    EXPECT_EQ(root->fileCount, 2);
    EXPECT_NE(nodeAt(root, "caf\xC3\xA9/composed"), nullptr);
    EXPECT_EQ(nodeAt(root, "cafe\xCC\x81/decomposed"), nullptr);
}

// A folder that loses its largest items moves back among its siblings, at every level, so
// that children stay largest first as the chart reads them.
TEST(TreePatch, AShrunkFolderMovesBackAmongItsSiblings)
{
    TreeBuilder build;
    FileNode* root = build.folder("r", {
        build.folder("a", {build.folder("inner", {build.file("big", 100)}), build.file("x", 20)}),
        build.file("b", 60),
        build.file("c", 30),
        build.folder("d", {build.file("y", 5)}),
    });
    ASSERT_EQ(TreePatch::remove(*root, "/r", std::vector<std::string>{"/r/a/inner/big"}), 1u);
    const auto names = [](const FileNode* folder) {
        std::vector<std::string> out;
        for (const FileNode* child : folder->children())
            out.emplace_back(child->name());
        return out;
    };
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_EQ(names(nodeAt(root, "a")), (std::vector<std::string>{"x", "inner"}));
    EXPECT_TRUE(totalsAddUp(root));
}

#ifndef QT_NO_DEBUG
TEST_F(TreeLookup, PatchingFromAnotherThreadStopsADebugBuild)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([&] { TreePatch::remove(*root, "/r", std::vector<std::string>{"/r/twin"}); }).join(),
                 "main thread");
}
#endif

} // namespace
