/*
 * Checks the list of the largest files found under a folder, largest first and cut to a limit.
 * Small hand-built trees fix the order among equal sizes, the joining of paths and the rule by
 * which the walk skips files and folders that cannot enter the list. A random tree then compares
 * the result with a plain walk that sorts all files, both in one call and through
 * LargestFiles::Walk, which advances in small steps. The last test runs a real scan of files on
 * disk and passes its tree to the same function.
 */
#include "Insights/LargestFiles.h"

#include "Scan/DiskScanner.h"
#include "Support/FixtureTree.h"
#include "Support/TreeBuilder.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Listed = std::vector<std::pair<std::string, int64_t>>;

// Keeps only path and size, so that most expectations stay short; name and family are checked
// separately where they matter.
Listed listed(const std::vector<LargeFile>& files)
{
    Listed out;
    for (const LargeFile& f : files)
        out.emplace_back(f.path, f.size);
    return out;
}

class LargestFilesTest : public testing::Test {
protected:
    TreeBuilder build;
};

TEST_F(LargestFilesTest, ListsLargestFirstAndEqualSizesInTheOrderTheWalkMeetsThem)
{
    // Children are stored as: big (30), r.dat (10), small (10). The walk lists r.dat while
    // reading the root, then takes the folder pushed last (small) before big, so among the
    // files of 10 bytes s.dat comes before b.dat although big is stored first.
    FileNode* root = build.folder("data", {
        build.folder("big", {build.file("movie.mp4", 20, FileCategory::video), build.file("b.dat", 10)}),
        build.folder("small", {build.file("s.dat", 10)}),
        build.file("r.dat", 10),
    });

    // The limit of 100 is far above the four files, so nothing is pushed out and only the order is
    // tested.
    const auto files = LargestFiles::compute(*root, "/srv/data", 100);
    EXPECT_EQ(listed(files), (Listed{{"/srv/data/big/movie.mp4", 20},
                                     {"/srv/data/r.dat", 10},
                                     {"/srv/data/small/s.dat", 10},
                                     {"/srv/data/big/b.dat", 10}}));
    ASSERT_FALSE(files.empty());
    // Compares a whole entry, including the name and family that listed() drops.
    EXPECT_EQ(files[0], (LargeFile{"/srv/data/big/movie.mp4", QStringLiteral("movie.mp4"), 20, FileCategory::video}));
}

TEST_F(LargestFilesTest, BuildsPathsBelowTheRootFolderWithOneSlash)
{
    // Adding a slash to a root path that already is one would give "//vmlinuz".
    FileNode* root = build.folder("/", {build.folder("var", {build.file("log.txt", 5)}), build.file("vmlinuz", 9)});
    EXPECT_EQ(listed(LargestFiles::compute(*root, "/", 10)), (Listed{{"/vmlinuz", 9}, {"/var/log.txt", 5}}));
}

TEST_F(LargestFilesTest, FamilyFollowsTheStoredValueAndUnknownValuesAreAutre)
{
    FileNode* odd = build.file("odd", 3);
    // Written straight into the node, since the stored value is a plain number and may lie outside
    // the known families. It must come out as autre, with the rest of the entry intact.
    odd->category = 8;
    FileNode* root = build.folder("r", {build.file("a.zip", 5, FileCategory::archive), odd,
                                        build.file("c.swift", 4, FileCategory::code)});
    const auto files = LargestFiles::compute(*root, "/r", 10);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].category, FileCategory::archive);
    EXPECT_EQ(files[1].category, FileCategory::code);
    EXPECT_EQ(files[2].category, FileCategory::autre);
    EXPECT_EQ(files[2].name, QStringLiteral("odd"));
}

TEST_F(LargestFilesTest, KeepsOnlyTheLimitAndNeverAFileOfExactlyTheThreshold)
{
    // Once two files of 8 and 6 bytes are listed, another file of 6 bytes stays out,
    // wherever the walk meets it.
    FileNode* root = build.folder("r", {
        build.file("eight", 8),
        build.file("six", 6),
        build.folder("later", {build.file("six-too", 6), build.file("two", 2)}),
    });
    // With 8 and 6 listed the threshold is 6. "later" weighs 6 + 2 = 8 and is entered, yet
    // "six-too" does not exceed the threshold and stays out.
    EXPECT_EQ(listed(LargestFiles::compute(*root, "/r", 2)), (Listed{{"/r/eight", 8}, {"/r/six", 6}}));
    EXPECT_EQ(listed(LargestFiles::compute(*root, "/r", 1)), (Listed{{"/r/eight", 8}}));
}

TEST_F(LargestFilesTest, SkipsAFolderNoLargerThanTheThresholdWhenItIsMet)
{
    // Folder sizes are trusted: a folder recorded at the threshold (or below) is not entered,
    // even when what it holds is larger.
    auto& tree = *build.tree;
    // The nodes are made directly on the tree to give the folders sizes that do not match their
    // contents.
    FileNode* hidden = tree.add("hidden", false, 100, 0);
    FileNode* atThreshold = tree.add("at-threshold", true, 5, 0);
    tree.setChildren(atThreshold, std::vector<FileNode*>{hidden});
    FileNode* shown = tree.add("shown", false, 100, 0);
    FileNode* above = tree.add("above", true, 6, 0);
    tree.setChildren(above, std::vector<FileNode*>{shown});
    FileNode* root = tree.add("r", true, 120, 0);
    // Stored so that the walk would take at-threshold first, were it pushed.
    tree.setChildren(root, std::vector<FileNode*>{tree.add("five", false, 5, 0), above, atThreshold});

    // "five" fills the single place and sets the threshold at 5. "at-threshold" weighs 5 and is
    // passed over, "above" weighs 6 and is entered, where "shown" replaces "five". Had both
    // folders been pushed, "hidden" would have come first and kept out "shown", which has the same
    // size.
    EXPECT_EQ(listed(LargestFiles::compute(*root, "/r", 1)), (Listed{{"/r/above/shown", 100}}));
}

TEST_F(LargestFilesTest, EmptyFoldersAreNeverEnteredButEmptyFilesFillTheList)
{
    FileNode* root = build.folder("r", {
        build.file("one", 1),
        build.file("empty-here", 0),
        build.folder("nothing", {build.file("empty-inside", 0)}),
    });
    // There is room for ten, so an empty file met in an entered folder is listed. A folder has to
    // weigh more than 0 to be entered, so "empty-inside" is not found.
    EXPECT_EQ(listed(LargestFiles::compute(*root, "/r", 10)), (Listed{{"/r/one", 1}, {"/r/empty-here", 0}}));
}

TEST_F(LargestFilesTest, AFileOrAnEmptyFolderOrNoRoomYieldsNothing)
{
    FileNode* file = build.file("alone.bin", 50);
    FileNode* empty = build.folder("empty", {});
    FileNode* full = build.folder("full", {build.file("x", 4)});
    // A root that is itself a file is not listed: only what lies below the root counts.
    EXPECT_TRUE(LargestFiles::compute(*file, "/alone.bin", 10).empty());
    EXPECT_TRUE(LargestFiles::compute(*empty, "/empty", 10).empty());
    EXPECT_TRUE(LargestFiles::compute(*full, "/full", 0).empty());
}

// Every file of a tree with many equal sizes, in the order of an unpruned walk, stably
// sorted by size: the pruned walk must give the same head.
Listed everyFileSorted(const FileNode& root, const std::string& rootPath)
{
    Listed all;
    std::vector<std::pair<const FileNode*, std::string>> stack = {{&root, rootPath}};
    while (!stack.empty()) {
        // Copies the pair, because pop_back destroys the element and its path is still needed in
        // the loop.
        auto [node, path] = stack.back();
        stack.pop_back();
        // Files are noted while their folder is read and folders wait on the stack, the last one
        // pushed being taken first. This must match the order of the tested walk, or equal sizes
        // would come out differently.
        for (const FileNode* child : node->children()) {
            std::string childPath = path + "/" + std::string(child->name());
            if (child->isDir())
                stack.emplace_back(child, childPath);
            else
                all.emplace_back(childPath, child->size);
        }
    }
    // Has to be stable: equal sizes keep the order in which the walk met them.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return all;
}

TEST_F(LargestFilesTest, PrunedWalkAgreesWithSortingEveryFile)
{
    std::mt19937 random(7);
    // Only 40 sizes for several hundred files, so ties occur at nearly any cut and the order among
    // equals is really tested.
    std::uniform_int_distribution<int> size(1, 40);
    int serial = 0;
    // Serial numbers make each path unique, so two files of the same size cannot be mistaken for
    // each other.
    auto name = [&] { return "n" + std::to_string(serial++); };
    std::function<FileNode*(int)> grow = [&](int depth) {
        std::vector<FileNode*> kids;
        for (int i = 0; i < 6; ++i) {
            // Three children in six are folders down to depth 4. That gives 1 + 3 + 9 + 27 + 81 =
            // 121 folders and 40 * 3 + 81 * 6 = 606 files.
            if (depth < 4 && i % 2 == 0)
                kids.push_back(grow(depth + 1));
            else
                kids.push_back(build.file(name(), size(random)));
        }
        std::stable_sort(kids.begin(), kids.end(), childBefore);
        FileNode* node = build.tree->add(name(), true, 0, 0);
        for (const FileNode* k : kids)
            node->size += k->size;
        build.tree->setChildren(node, kids);
        return node;
    };
    const FileNode* root = grow(0);
    const Listed all = everyFileSorted(*root, "/t");
    ASSERT_GT(all.size(), 500u);

    // The last limit exceeds the number of files, so the whole list is expected; the lower ones
    // make the walk prune.
    for (int limit : {1, 7, 100, 100000}) {
        const Listed expected(all.begin(), all.begin() + std::min<size_t>(size_t(limit), all.size()));
        EXPECT_EQ(listed(LargestFiles::compute(*root, "/t", limit)), expected) << "limit " << limit;

        // Taken a few children at a time, the walk finds the same files in the same order.
        for (size_t budget : {size_t(1), size_t(5), size_t(64)}) {
            // A new walk for each budget, as it keeps its position and its list between calls to
            // advance().
            LargestFiles::Walk walk(*root, "/t", limit);
            int steps = 1;
            while (!walk.advance(budget))
                ++steps;
            EXPECT_TRUE(walk.done());
            // More than one step proves that the budget really interrupted the walk; a single step
            // would repeat the check above.
            EXPECT_GT(steps, 1) << "budget " << budget;
            EXPECT_EQ(listed(walk.files()), expected) << "limit " << limit << ", budget " << budget;
        }
    }
}

TEST(LargestFilesOnDisk, ListsTheScannedFilesWithTheirAllocatedSizesAndFamilies)
{
    FixtureTree fixture;
    fixture.file("movies/holiday.mp4", 1 << 16);
    fixture.file("photos/deep/er/shot.jpg", 1 << 15);
    fixture.file("notes.txt", 1 << 14);
    fixture.file("tiny.c", 1);
    // The link points to the largest file. If it were followed, its target's size would put it in
    // one of the three places.
    fixture.symlink(fixture.path("movies/holiday.mp4"), "link.mp4");

    DiskScanner scanner;
    const NodeRef root = scanner.scan(fixture.root());
    ASSERT_TRUE(root);

    // Four files for three places: the one-byte file is the one that drops out.
    const auto files = LargestFiles::compute(*root, fixture.root(), 3);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], (LargeFile{fixture.path("movies/holiday.mp4"), QStringLiteral("holiday.mp4"),
                                   fixture.allocated("movies/holiday.mp4"), FileCategory::video}));
    // Sizes are expected as allocated on the disk, not as the length written, so they are asked of
    // the fixture and not spelled out.
    EXPECT_EQ(files[1], (LargeFile{fixture.path("photos/deep/er/shot.jpg"), QStringLiteral("shot.jpg"),
                                   fixture.allocated("photos/deep/er/shot.jpg"), FileCategory::image}));
    EXPECT_EQ(files[2].path, fixture.path("notes.txt"));
    EXPECT_EQ(files[2].category, FileCategory::document);

    // Equal values hash equally, so the list can key a set.
    const QSet<LargeFile> set(files.begin(), files.end());
    // Three entries stay three, so different files are not merged; the lookup below needs both the
    // hash and the equality to agree.
    EXPECT_EQ(set.size(), 3);
    EXPECT_TRUE(set.contains(files[1]));
}

} // namespace
