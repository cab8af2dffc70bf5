/*
 * Checks how a tree of sized files becomes a sunburst: angles, rings, ids, names, colours and the
 * search for the segment under a point. The tests grow a small tree from the leaves up, lay it out
 * with a few options changed, then compare segments with fractions of a turn worked out from the
 * byte counts. General rules, such as order within a ring and children staying inside their
 * parent, are gathered in one checker that several tests call before looking at details. The
 * language is set to French before each fixture test, because segment names are translated text.
 */
#include "Chart/SunburstLayout.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Support/PreservedSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

// Both printers stand outside the unnamed namespace because gtest finds PrintTo through
// argument-dependent lookup, which does not look into an unnamed namespace nested in the value
// type's own.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

static void PrintTo(const Color& c, std::ostream* out)
{
    *out << c.hexString() << " (" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

namespace {

constexpr double pi = std::numbers::pi;
constexpr double top = SunburstLayout::startAngle;
constexpr double turnEnd = SunburstLayout::startAngle + 2 * pi;
// In radians. It absorbs the rounding that builds up when sweeps are added one after another.
constexpr double tolerance = 1e-9;

using Kind = Segment::Kind;

// Builds small trees in memory: a folder's size is its children's sum plus `unaccounted`.
class Trees {
public:
    FileNode* file(std::string_view name, int64_t size, FileCategory family = FileCategory::autre)
    {
        return tree->add(name, false, size, uint8_t(family));
    }

    // Children must exist before their folder, since its size and file count are summed from them
    // here. `kids` is a copy, so sorting leaves the caller's list alone. A negative `unaccounted`
    // makes the folder smaller than its contents.
    FileNode* folder(std::string_view name, std::vector<FileNode*> kids, int64_t unaccounted = 0,
                     FileCategory family = FileCategory::autre)
    {
        FileNode* f = tree->add(name, true, 0, uint8_t(family));
        // The layout draws children in the order stored here, so they are sorted before being
        // attached. Being stable, the sort keeps the given order where childBefore ranks two
        // children equal.
        std::stable_sort(kids.begin(), kids.end(), childBefore);
        tree->setChildren(f, kids);
        for (const FileNode* k : kids) {
            f->size += k->size;
            f->fileCount += k->fileCount;
        }
        f->size += unaccounted;
        return f;
    }

    // `count` files of `size` bytes each, named prefix0, prefix1 ...
    std::vector<FileNode*> files(int count, int64_t size, std::string_view prefix = "f")
    {
        std::vector<FileNode*> list;
        for (int i = 0; i < count; ++i)
            list.push_back(file(std::string(prefix) + std::to_string(i), size));
        return list;
    }

    // The helpers hand out raw pointers obtained from this tree and nothing here deletes them, so
    // a test keeps its Trees object for as long as it uses a node or a layout that refers to one.
    std::shared_ptr<FileTree> tree = std::make_shared<FileTree>();
};

// An aggregate, so that a test can name just the options it changes. Designated initialisers must
// follow the order of declaration: moving a field here can break calls such as {.bands = ...,
// .scheme = ...}.
struct Options {
    std::string path = "/data";
    ColorMode mode = ColorMode::position;
    std::vector<DiskBand> bands = {};
    std::optional<FileCategory> highlighted = {};
    ColorScheme scheme = ColorScheme::dark;
    int64_t maxDepth = 7;
    double minSweepDeg = 0.3;
};

SunburstLayout build(const FileNode& root, const Options& o = {})
{
    return SunburstLayout(root, o.path, o.mode, o.bands, o.highlighted, o.scheme, o.maxDepth, o.minSweepDeg);
}

// Layout rules every layout keeps, whatever its tree.
::testing::AssertionResult holdsLayoutInvariants(const SunburstLayout& layout)
{
    const auto& all = layout.segments();
    std::set<int64_t> ids;
    // Counts the segments of the rings already visited, which is also the index in `all` where the
    // current ring has to begin.
    size_t inRings = 0;
    // Starts one ring too early and ends one too late, so that both neighbours of the valid range
    // 1 to maxDepth() are seen to be empty.
    for (int64_t ring = 0; ring <= layout.maxDepth() + 1; ++ring) {
        const auto list = layout.rings(ring);
        if ((ring == 0 || ring > layout.maxDepth()) && !list.empty())
            return ::testing::AssertionFailure() << "ring " << ring << " is not empty";
        for (size_t i = 0; i < list.size(); ++i) {
            const Segment& s = list[i];
            // Compares addresses, not values: a ring has to be a view into segments(), with the
            // rings laid end to end.
            if (&s != &all[inRings + i])
                return ::testing::AssertionFailure() << "segments are not the rings in order";
            // Written as !(start <= end) so that a NaN angle fails too; start > end would let it
            // through.
            if (s.depth != ring || !(s.start <= s.end) || s.start < top || s.end > turnEnd + tolerance)
                return ::testing::AssertionFailure() << "segment " << s.id << " out of place";
            // Neighbours may overlap by rounding alone. Ids have to rise along a ring but may skip
            // numbers, because the contents of a folder take theirs before its next sibling does.
            if (i > 0 && (list[i - 1].end > s.start + tolerance || list[i - 1].id >= s.id))
                return ::testing::AssertionFailure() << "ring " << ring << " unsorted or overlapping at " << i;
            // Ring 1 has no parent to compare with, and groups and remainders are left out of this
            // check. For a segment on ring 4 the chain holds 3 ancestors, the last being its
            // direct parent.
            if (ring >= 2 && s.kind == Kind::normal) {
                const auto chain = layout.ancestors(s);
                if (chain.size() != size_t(ring - 1))
                    return ::testing::AssertionFailure() << "segment " << s.id << " lacks ancestors";
                const Segment& parent = *chain.back();
                if (s.start < parent.start - tolerance || s.end > parent.end + tolerance || parent.id >= s.id
                    || s.topIndex != parent.topIndex)
                    return ::testing::AssertionFailure() << "segment " << s.id << " escapes its parent";
            }
            ids.insert(s.id);
        }
        inRings += list.size();
    }
    // Ids are unique over the whole layout, not per ring. With n distinct ids that are not
    // negative, a largest value of n-1 leaves no room for a gap.
    if (inRings != all.size() || ids.size() != all.size() || (!ids.empty() && *ids.rbegin() != int64_t(ids.size()) - 1))
        return ::testing::AssertionFailure() << "ids are not 0 ... n-1";
    return ::testing::AssertionSuccess();
}

class SunburstLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { Localizer::shared().setLanguage(Language::french); }

    // Constructed before SetUp switches the language and destroyed after the test body, so its
    // lifetime encloses the language changes a test makes.
    PreservedSettings preserved;
    Trees t;
};

// ---- Rings, ids and paths ----

TEST_F(SunburstLayoutTest, EmptyRootDrawsNothing)
{
    // One root has no children and the other has children of zero bytes. Both report a total of 1,
    // which keeps it usable as a divisor, and one ring although nothing is drawn. The points
    // probed lie outside the hole, whose radius is 21.5 for a chart of 100.
    for (FileNode* root : {t.folder("vide", {}), t.folder("zéro", {t.file("a", 0), t.file("b", 0)})}) {
        const SunburstLayout layout = build(*root);
        EXPECT_TRUE(layout.segments().empty());
        EXPECT_EQ(layout.total(), 1);
        EXPECT_EQ(layout.ringCount(), 1);
        EXPECT_EQ(layout.hitTest(0, -30, 100), nullptr);
        EXPECT_EQ(layout.hitTest(30, 30, 100), nullptr);
    }
}

TEST_F(SunburstLayoutTest, ChildrenFillTheirParentsRangeLargestFirst)
{
    FileNode* docs = t.folder("Docs", {t.file("a.pdf", 40), t.file("b.pdf", 20)});
    FileNode* big = t.file("big.mov", 30);
    // The children are given smallest first, so the order expected below comes from sorting: Docs
    // 60, big.mov 30, small 10. Docs therefore sweeps 0.6 of the turn.
    FileNode* root = t.folder("data", {t.file("small", 10), big, docs});
    const SunburstLayout layout = build(*root);

    ASSERT_TRUE(holdsLayoutInvariants(layout));
    EXPECT_EQ(layout.total(), 100);
    EXPECT_EQ(layout.maxDepth(), 7);
    EXPECT_EQ(layout.ringCount(), 2);

    const auto first = layout.rings(1);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].node, docs);
    EXPECT_EQ(first[1].node, big);
    EXPECT_EQ(first[0].name, "Docs");
    EXPECT_EQ(first[0].size, 60);
    EXPECT_EQ(first[0].path, "/data/Docs");
    EXPECT_NEAR(first[0].start, top, tolerance);
    EXPECT_NEAR(first[0].end, top + 0.6 * 2 * pi, tolerance);
    EXPECT_NEAR(first[2].end, turnEnd, tolerance);
    for (int64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first[size_t(i)].topIndex, i);
        EXPECT_EQ(first[size_t(i)].kind, Kind::normal);
    }

    // Creation order is depth first: a folder, then what lies inside it, then its next sibling.
    const auto second = layout.rings(2);
    ASSERT_EQ(second.size(), 2u);
    // Docs is 0, a.pdf 1, b.pdf 2 and big.mov 3, which leaves 4 for small. Stored ring by ring,
    // the ids read 0, 3, 4, 1, 2.
    EXPECT_EQ(first[0].id, 0);
    EXPECT_EQ(second[0].id, 1);
    EXPECT_EQ(second[1].id, 2);
    EXPECT_EQ(first[1].id, 3);
    EXPECT_EQ(second[1].path, "/data/Docs/b.pdf");
    EXPECT_EQ(second[1].depth, 2);
    EXPECT_EQ(second[1].topIndex, 0);
    EXPECT_NEAR(second[1].end, first[0].end, tolerance);

    EXPECT_TRUE(layout.rings(0).empty());
    EXPECT_TRUE(layout.rings(3).empty());
    EXPECT_TRUE(layout.rings(8).empty());
    // Ring numbers outside the valid range, negative ones included, give an empty list instead of
    // failing, so callers need not check them first.
    EXPECT_TRUE(layout.rings(-1).empty());
}

TEST_F(SunburstLayoutTest, PathsBelowTheRootFolderHaveOneSlash)
{
    // The root path already ends in a slash, so joining it to a name must not add a second one.
    // The file inside Applications comes last because segments are stored ring by ring.
    FileNode* root = t.folder("/", {t.folder("Applications", {t.file("Korvex.app", 5)}), t.file("Users", 5)});
    const SunburstLayout layout = build(*root, {.path = "/"});
    std::vector<std::string> paths;
    for (const Segment& s : layout.segments())
        paths.push_back(s.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Applications", "/Users", "/Applications/Korvex.app"}));
}

TEST_F(SunburstLayoutTest, LayoutIdsGrowByOne)
{
    FileNode* root = t.folder("data", {t.file("a", 1)});
    const SunburstLayout a = build(*root);
    const SunburstLayout b = build(*root);
    // The first id is not pinned to 1, since other tests in the same process may have built
    // layouts before. The next line needs the two layouts above to be built back to back.
    EXPECT_GE(a.id(), 1);
    EXPECT_EQ(b.id(), a.id() + 1);
}

TEST_F(SunburstLayoutTest, RingsStopAtTheMaximumDepth)
{
    // d1/d2/d3/d4/file, with bytes on d3 that its children do not account for.
    FileNode* d3 = t.folder("d3", {t.folder("d4", {t.file("file", 10)})}, 50);
    FileNode* root = t.folder("data", {t.folder("d1", {t.folder("d2", {d3})})});

    const SunburstLayout shallow = build(*root, {.maxDepth = 3});
    ASSERT_TRUE(holdsLayoutInvariants(shallow));
    EXPECT_EQ(shallow.ringCount(), 3);
    ASSERT_EQ(shallow.rings(3).size(), 1u) << "nothing grouped or unreadable below the last ring";
    EXPECT_EQ(shallow.rings(3)[0].node, d3);
    // d1, d2 and d3 alone: neither the 10 bytes of d4 nor the 50 unaccounted bytes of d3 may open
    // a fourth ring.
    EXPECT_EQ(shallow.segments().size(), 3u);

    const SunburstLayout deep = build(*root);
    ASSERT_TRUE(holdsLayoutInvariants(deep));
    EXPECT_EQ(deep.ringCount(), 5);
    EXPECT_EQ(deep.rings(4).size(), 2u) << "d4 and the unreadable remainder of d3";
}

TEST_F(SunburstLayoutTest, FolderWithoutChildrenGetsNoRemainder)
{
    // The folder has 500 bytes and no child. A remainder is what is left beside children, so here
    // the folder stays a single segment with nothing on ring 2.
    FileNode* root = t.folder("data", {t.folder("empty", {}, 500)});
    const SunburstLayout layout = build(*root);
    ASSERT_EQ(layout.segments().size(), 1u);
    EXPECT_EQ(layout.segments()[0].size, 500);
    EXPECT_EQ(layout.ringCount(), 1);
}

TEST_F(SunburstLayoutTest, LargeRandomTreeKeepsTheLayoutRules)
{
    // The fixed seed gives the same tree on each run of a given build, so a failure can be
    // repeated.
    std::mt19937 random(7);
    // A std::function, because the lambda calls itself. Level 7 sits on ring 1 and level 0 on ring
    // 8, one past the default maximum depth, so the cut at the last ring is exercised as well.
    std::function<FileNode*(int, int)> grow = [&](int level, int index) -> FileNode* {
        const std::string name = "n" + std::to_string(level) + "_" + std::to_string(index);
        // The random shift spreads sizes from 0 to 8388607 bytes, which mixes empty files, ones
        // too thin to draw and large ones.
        if (level == 0 || random() % 3 == 0)
            return t.file(name, int64_t(random() % (1u << (random() % 24))));
        std::vector<FileNode*> kids;
        const int count = int(random() % 10);
        for (int i = 0; i < count; ++i)
            kids.push_back(grow(level - 1, i));
        return t.folder(name, kids, random() % 4 == 0 ? int64_t(random() % 200000) : 0);
    };
    std::vector<FileNode*> top;
    for (int i = 0; i < 40; ++i)
        top.push_back(grow(7, i));
    FileNode* root = t.folder("data", top);
    const SunburstLayout layout =
        build(*root, {.bands = {{"Espace libre", root->size / 3, Kind::free, {0.5, 0.5, 0.5}}}});
    // Keeps the check below from passing on a tree too small to prove much.
    ASSERT_GT(layout.segments().size(), 500u);
    EXPECT_TRUE(holdsLayoutInvariants(layout));
}

// ---- Grouping and remainders ----

TEST_F(SunburstLayoutTest, SmallChildrenAreGroupedAfterTheDrawnOnes)
{
    // One large file, then 200 files each far below 0.3 degree; a grouped folder is never entered.
    std::vector<FileNode*> kids = t.files(199, 10);
    // Ten bytes of 1,002,000 sweep about 0.0036 degree. The folder weighs as much as a file here
    // and counts as one item, giving 200 items and 2000 bytes; a single ring shows that its two
    // files are not drawn.
    kids.push_back(t.folder("petit", {t.file("x", 4), t.file("y", 6)}));
    FileNode* big = t.file("big", 1'000'000);
    kids.push_back(big);
    FileNode* root = t.folder("data", kids);
    const SunburstLayout layout = build(*root);

    ASSERT_TRUE(holdsLayoutInvariants(layout));
    EXPECT_EQ(layout.ringCount(), 1);
    const auto ring = layout.rings(1);
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring[0].node, big);
    const Segment& other = ring[1];
    EXPECT_EQ(other.kind, Kind::other);
    EXPECT_EQ(other.name, "200 éléments plus petits");
    EXPECT_EQ(other.node, nullptr);
    EXPECT_EQ(other.size, 2000);
    EXPECT_EQ(other.path, "/data");
    // A group on the first ring belongs to no top-level child, hence -1. It carries the path of
    // the folder it was gathered from and no node.
    EXPECT_EQ(other.topIndex, -1);
    EXPECT_DOUBLE_EQ(other.start, ring[0].end);
    EXPECT_NEAR(other.end, turnEnd, tolerance);

    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(build(*root).rings(1)[1].name, "200 smaller items");
}

TEST_F(SunburstLayoutTest, AllChildrenTooSmallMakeOneGroupOverTheRoot)
{
    // One byte of 1500 sweeps 0.24 degree, below the minimum of 0.3, so no child is drawn by
    // itself and the group starts where the turn does.
    FileNode* root = t.folder("data", t.files(1500, 1));
    const SunburstLayout layout = build(*root);
    ASSERT_EQ(layout.segments().size(), 1u);
    const Segment& other = layout.segments()[0];
    EXPECT_EQ(other.kind, Kind::other);
    // The expected number goes through Fmt::count, so the test does not depend on how thousands
    // are separated.
    EXPECT_EQ(other.name, Fmt::count(1500) + " éléments plus petits");
    EXPECT_EQ(other.size, 1500);
    EXPECT_EQ(other.depth, 1);
    EXPECT_DOUBLE_EQ(other.start, top);
    EXPECT_NEAR(other.end, turnEnd, tolerance);
}

TEST_F(SunburstLayoutTest, ChildAtExactlyTheMinimumSweepIsDrawn)
{
    // Of 2400 bytes on a whole turn, 2 bytes sweep exactly 0.3 degree and 1 byte half of it.
    FileNode* root = t.folder("data", {t.file("a", 2397), t.file("b", 2), t.file("c", 1)});
    const SunburstLayout layout = build(*root);
    const auto ring = layout.rings(1);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[1].name, "b");
    EXPECT_EQ(ring[1].kind, Kind::normal);
    // The group is drawn although it sweeps just 0.15 degree: the minimum decides which children
    // join a group, not whether the group appears.
    EXPECT_EQ(ring[2].kind, Kind::other);
    EXPECT_EQ(ring[2].name, "1 éléments plus petits");
}

TEST_F(SunburstLayoutTest, UnaccountedBytesBecomeARemainder)
{
    // `unaccounted` is what `sub` has beyond its children. `kind` and `size` describe the segment
    // expected after the drawn children, and an empty `kind` means there is none.
    struct Case {
        const char* what;
        std::vector<int64_t> kids;
        int64_t unaccounted;
        std::optional<Kind> kind;
        int64_t size;
    };
    // In the second case 3 and 2 bytes of 10505 sweep about 0.10 and 0.07 degree, so they are
    // grouped and the 500 bytes are added: 505. In the third, 10 bytes of 100000 sweep 0.036
    // degree and no group exists to take them.
    const Case cases[] = {
        {"all children drawn", {50, 30}, 20, Kind::unreadable, 20},
        {"some grouped: the remainder joins them", {10000, 3, 2}, 500, Kind::other, 505},
        {"a remainder too thin to draw", {99990}, 10, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        std::vector<FileNode*> kids;
        for (size_t i = 0; i < c.kids.size(); ++i)
            kids.push_back(t.file("k" + std::to_string(i), c.kids[i]));
        FileNode* sub = t.folder("sub", kids, c.unaccounted);
        FileNode* root = t.folder("data", {sub});
        const SunburstLayout layout = build(*root);
        ASSERT_TRUE(holdsLayoutInvariants(layout)) << c.what;

        const auto ring = layout.rings(2);
        const Segment& last = ring.back();
        if (!c.kind) {
            EXPECT_EQ(last.kind, Kind::normal) << c.what;
            // The undrawn 10 bytes leave a gap of about 0.00063 radian at the end of the turn,
            // hence the wider tolerance.
            EXPECT_NEAR(last.end, turnEnd, 1e-3) << c.what;
            continue;
        }
        EXPECT_EQ(last.kind, *c.kind) << c.what;
        EXPECT_EQ(last.size, c.size) << c.what;
        EXPECT_EQ(last.node, nullptr) << c.what;
        EXPECT_EQ(last.path, "/data/sub") << c.what;
        // Below the first ring a remainder takes the index of the top-level folder it lies in,
        // here `sub`, instead of -1.
        EXPECT_EQ(last.topIndex, 0) << c.what;
        EXPECT_DOUBLE_EQ(last.start, ring[ring.size() - 2].end) << c.what;
        EXPECT_NEAR(last.end, turnEnd, tolerance) << c.what;
        if (last.kind == Kind::unreadable) {
            EXPECT_EQ(last.name, "Contenu non lisible");
        }
    }
}

TEST_F(SunburstLayoutTest, ChildrenLargerThanTheirFolderAreScaledToFit)
{
    // The folder claims 50 bytes while its children add up to 100. Measured against 50, `a` alone
    // would sweep 1.2 turns; shared out over the children's own sum it gets 0.6.
    FileNode* root = t.folder("data", {t.file("a", 60), t.file("b", 40)}, -50);
    const SunburstLayout layout = build(*root);
    const auto ring = layout.rings(1);
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_NEAR(ring[0].end, top + 0.6 * 2 * pi, tolerance);
    EXPECT_NEAR(ring[1].end, turnEnd, tolerance);
}

TEST_F(SunburstLayoutTest, UnreadableLabelIsTranslated)
{
    Localizer::shared().setLanguage(Language::english);
    FileNode* root = t.folder("data", {t.file("a", 10)}, 10);
    EXPECT_EQ(build(*root).rings(1).back().name, "Unreadable contents");
}

// ---- Trailing bands ----

TEST_F(SunburstLayoutTest, BandsFollowTheRootOnTheFirstRing)
{
    FileNode* root = t.folder("data", {t.file("a", 10'000)});
    const Color grey{0.3, 0.3, 0.3};
    const SunburstLayout layout = build(*root, {.bands = {
                                                    {"Volumes système", 0, Kind::systemVolumes, grey},
                                                    {"Non détaillé", 1, Kind::unmeasured, grey},
                                                    {"Espace libre", 5'000, Kind::free, {0.2, 0.4, 0.6}},
                                                }});
    // The empty band counts for nothing; the thin one counts in the total but is not drawn.
    EXPECT_EQ(layout.total(), 15'001);
    ASSERT_TRUE(holdsLayoutInvariants(layout));
    const auto ring = layout.rings(1);
    ASSERT_EQ(ring.size(), 2u);
    const Segment& free = ring[1];
    EXPECT_EQ(free.kind, Kind::free);
    EXPECT_EQ(free.name, "Espace libre");
    EXPECT_EQ(free.size, 5'000);
    EXPECT_EQ(free.color, (Color{0.2, 0.4, 0.6}));
    EXPECT_EQ(free.node, nullptr);
    EXPECT_EQ(free.depth, 1);
    EXPECT_EQ(free.path, "/data");
    EXPECT_EQ(free.topIndex, -1);
    // Bands that are not drawn use up no id: this is the third band, yet its id follows that of
    // the single file.
    EXPECT_EQ(free.id, 1);
    // The undrawn byte leaves no hole between the file and this band. It shows at the end of the
    // turn instead, where the band stops at 15000/15001.
    EXPECT_DOUBLE_EQ(free.start, ring[0].end);
    EXPECT_NEAR(ring[0].end, top + 2 * pi * 10'000 / 15'001, tolerance);
    EXPECT_NEAR(free.end, top + 2 * pi * 15'000 / 15'001, tolerance);

    // Without bands the folder takes the whole turn.
    const SunburstLayout alone = build(*root);
    EXPECT_EQ(alone.total(), 10'000);
    EXPECT_NEAR(alone.rings(1)[0].end, turnEnd, tolerance);
}

TEST_F(SunburstLayoutTest, BandsCloseAnEmptyFolder)
{
    FileNode* root = t.folder("data", {});
    // The folder weighs nothing, so the band is the whole total: it starts at the top, takes the
    // full turn and receives the first id.
    const SunburstLayout layout = build(*root, {.bands = {{"Espace libre", 100, Kind::free, {}}}});
    ASSERT_EQ(layout.segments().size(), 1u);
    EXPECT_EQ(layout.segments()[0].id, 0);
    EXPECT_DOUBLE_EQ(layout.segments()[0].start, top);
    EXPECT_NEAR(layout.segments()[0].end, turnEnd, tolerance);
}

TEST_F(SunburstLayoutTest, BandsNeverPassTheEndOfTheTurn)
{
    // 2 + 13 bytes: adding the two sweeps overshoots the turn by a rounding error.
    FileNode* root = t.folder("data", {t.file("a", 2)});
    const SunburstLayout layout = build(*root, {.bands = {{"Espace libre", 13, Kind::free, {}}}});
    // Compared exactly, because a tolerance would hide the overshoot; the last end has to be
    // limited to the end of the turn.
    EXPECT_EQ(layout.rings(1).back().end, turnEnd);
}

// ---- Radii and hit test ----

TEST(SunburstLayoutRadii, SevenRingsFillTheChartOutsideTheHole)
{
    // Each ring is about 0.885 times as wide as the one inside it: 15.7057, then 13.8996, then
    // 12.3011.
    const double outer[] = {37.2057, 51.1053, 63.4064, 74.2929, 83.9274, 92.454, 100};
    double inner = 21.5;
    for (int64_t d = 1; d <= 7; ++d) {
        const auto r = SunburstLayout::radii(100, d, 7);
        // Carrying the last outer radius over as the next inner one checks that rings touch
        // without a gap. The outer radii get a looser tolerance, half a unit of the table's fourth
        // decimal.
        EXPECT_NEAR(r.inner, inner, 1e-9) << "ring " << d;
        EXPECT_NEAR(r.outer, outer[d - 1], 5e-5) << "ring " << d;
        inner = r.outer;
    }
    EXPECT_NEAR(SunburstLayout::radii(100, 7, 7).outer, 100, 1e-9);
}

TEST(SunburstLayoutRadii, OutOfRangeRingsSitOnTheEdge)
{
    // A depth below 1 or above maxDepth, or a maxDepth of 0, gives a ring of no width at the
    // chart's edge, so nothing is divided or drawn for it.
    const struct {
        int64_t depth, maxDepth;
    } cases[] = {{1, 0}, {0, 7}, {8, 7}, {-1, 7}};
    for (const auto& c : cases) {
        const auto r = SunburstLayout::radii(100, c.depth, c.maxDepth);
        EXPECT_EQ(r.inner, 100) << c.depth << " of " << c.maxDepth;
        EXPECT_EQ(r.outer, 100) << c.depth << " of " << c.maxDepth;
    }
    const auto single = SunburstLayout::radii(100, 1, 1);
    EXPECT_DOUBLE_EQ(single.inner, 21.5);
    EXPECT_DOUBLE_EQ(single.outer, 100);
}

class SunburstLayoutHitTest : public SunburstLayoutTest {
protected:
    // A point at radius `r` and layout angle `angle` (clockwise from three o'clock, y down).
    static std::pair<double, double> at(double r, double angle) { return {r * std::cos(angle), r * std::sin(angle)}; }

    const Segment* hit(const SunburstLayout& layout, double r, double angle)
    {
        const auto [dx, dy] = at(r, angle);
        return layout.hitTest(dx, dy, 100);
    }
};

TEST_F(SunburstLayoutHitTest, FindsTheSegmentUnderThePoint)
{
    // "A" takes three quarters of the turn and holds one file on ring 2; "B" the last quarter.
    // A holds one file and bytes it does not account for.
    FileNode* root = t.folder("data", {t.folder("A", {t.file("a1", 30)}, 45), t.file("B", 25)});
    const SunburstLayout layout = build(*root);
    ASSERT_EQ(layout.ringCount(), 2);
    ASSERT_EQ(layout.rings(2).size(), 2u);
    const Segment* a = &layout.rings(1)[0];
    const Segment* b = &layout.rings(1)[1];
    const Segment* a1 = &layout.rings(2)[0];
    const Segment* unreadable = &layout.rings(2)[1];
    const double turn = 2 * pi;
    // Inside ring 1 because the radius is shared between the two rings in use. With seven rings, a
    // radius of 40 would fall in ring 2, which runs from 37.2 to 51.1.
    const double ring1 = 40;
    const double ring2 = (SunburstLayout::radii(100, 2, 2).inner + 100) / 2;

    EXPECT_EQ(layout.hitTest(0, 0, 100), nullptr) << "the exact centre";
    EXPECT_EQ(hit(layout, 21.4, 0), nullptr) << "inside the hole";
    EXPECT_EQ(hit(layout, 21.6, 0), a) << "just outside the hole";
    EXPECT_EQ(hit(layout, ring1, top + 0.001), a) << "just right of twelve o'clock";
    // This point lies 0.00025 radian before the start angle, so the search has to add a whole turn
    // to place it in B and not ahead of the first segment.
    EXPECT_EQ(layout.hitTest(-0.01, -ring1, 100), b) << "just left of twelve o'clock: the end of the turn";
    EXPECT_EQ(hit(layout, ring1, top + 0.875 * turn), b);
    EXPECT_EQ(hit(layout, ring2, top + 0.1), a1);
    EXPECT_EQ(hit(layout, ring2, top + 0.5 * turn), unreadable);
    EXPECT_EQ(hit(layout, ring2, top + 0.875 * turn), nullptr) << "B is a file: nothing beyond it";
    EXPECT_EQ(hit(layout, 100.5, 0), nullptr) << "just outside the chart";
    EXPECT_EQ(hit(layout, 150, top + 0.1), nullptr) << "far outside";
}

TEST_F(SunburstLayoutHitTest, FindsABandAndNothingWhereNoSegmentIs)
{
    // A folder whose 60 bytes have no children to draw, then 40 bytes of free space.
    FileNode* root = t.folder("data", {}, 60);
    // The folder keeps its 0.6 of the turn though no segment shows it, so the band covers 0.6 to
    // 1: the point at 0.8 hits it and the one at 0.3 finds nothing.
    const SunburstLayout layout = build(*root, {.bands = {{"Espace libre", 40, Kind::free, {}}}});
    ASSERT_EQ(layout.segments().size(), 1u);
    EXPECT_EQ(hit(layout, 60, top + 0.8 * 2 * pi), &layout.segments()[0]);
    EXPECT_EQ(hit(layout, 60, top + 0.3 * 2 * pi), nullptr) << "no segment covers the folder's own range";
}

TEST_F(SunburstLayoutHitTest, SearchesEveryPositionOfALongRing)
{
    // Each file sweeps 3.6 degrees, enough to be drawn. Probing the middle of all 100 segments
    // reaches the first, the last and those between, where a search wrong by one position would
    // show.
    FileNode* root = t.folder("data", t.files(100, 7));
    const SunburstLayout layout = build(*root);
    const auto ring = layout.rings(1);
    ASSERT_EQ(ring.size(), 100u);
    for (const Segment& s : ring)
        EXPECT_EQ(hit(layout, 50, (s.start + s.end) / 2), &s) << s.id;
}

// ---- Ancestors ----

TEST_F(SunburstLayoutTest, AncestorsAreTheEnclosingSegmentsInnermostFirst)
{
    FileNode* deep = t.file("deep", 10);
    FileNode* mid = t.folder("mid", {deep, t.file("side", 5)});
    FileNode* outer = t.folder("outer", {mid, t.file("other", 20)});
    // `first` (40) comes before `outer` (35), and `other` (20) before `mid` (15). The wanted
    // ancestors are thus not the first segments of their rings, and taking those would fail.
    FileNode* root = t.folder("data", {t.file("first", 40), outer});
    const SunburstLayout layout = build(*root);

    const auto find = [&](const FileNode* node) {
        for (const Segment& s : layout.segments())
            if (s.node == node)
                return &s;
        // The cast gives both returns the type const Segment*, which the deduced return type
        // requires.
        return static_cast<const Segment*>(nullptr);
    };
    ASSERT_NE(find(deep), nullptr);
    // The list starts on ring 1 and ends with the direct parent; the segment itself is not in it.
    EXPECT_EQ(layout.ancestors(*find(deep)), (std::vector<const Segment*>{find(outer), find(mid)}));
    EXPECT_EQ(layout.ancestors(*find(mid)), (std::vector<const Segment*>{find(outer)}));
    EXPECT_TRUE(layout.ancestors(*find(outer)).empty());
}

// ---- Colours ----

::testing::AssertionResult hasHSB(const Color& c, double hue, double saturation, double brightness)
{
    const Hsb hsb = c.toHSB();
    // Hue is compared as a plain number, so two hues on either side of the point where the wheel
    // wraps count as far apart.
    if (std::abs(hsb.hue - hue) > 1e-9 || std::abs(hsb.saturation - saturation) > 1e-9
        || std::abs(hsb.brightness - brightness) > 1e-9)
        return ::testing::AssertionFailure() << "HSB " << hsb.hue << ", " << hsb.saturation << ", " << hsb.brightness;
    return ::testing::AssertionSuccess();
}

TEST_F(SunburstLayoutTest, PositionColoursFollowTheAngleAndTheRing)
{
    // A chain of folders nine rings deep at twelve o'clock, then three files of the same size.
    FileNode* chain = t.file("leaf", 10);
    // Wraps from the inside out: d8 holds the leaf and d1 ends up on ring 1, which puts the leaf
    // on ring 9.
    for (int level = 8; level >= 1; --level)
        chain = t.folder("d" + std::to_string(level), {chain});
    FileNode* root = t.folder("data", {chain, t.file("e", 10), t.file("f", 10), t.file("g", 10)});

    const struct {
        // From ring 1 to ring 7 the light scheme gains saturation and loses brightness, while the
        // dark one does the opposite.
        ColorScheme scheme;
        double s1, b1, s7, b7;
    } schemes[] = {{ColorScheme::light, 0.55, 0.91, 0.73, 0.73}, {ColorScheme::dark, 0.772, 0.748, 0.3, 0.99}};
    for (const auto& c : schemes) {
        const SunburstLayout layout = build(*root, {.scheme = c.scheme, .maxDepth = 9});
        EXPECT_EQ(layout.scheme(), c.scheme);
        EXPECT_EQ(layout.colorMode(), ColorMode::position);
        ASSERT_EQ(layout.ringCount(), 9);
        EXPECT_TRUE(hasHSB(layout.rings(1)[0].color, 0.335, c.s1, c.b1));
        // Hue is 0.335 plus the start of the segment in turns. The second of four equal segments
        // starts at 0.25, giving 0.585.
        EXPECT_TRUE(hasHSB(layout.rings(1)[1].color, 0.585, c.s1, c.b1)) << "a quarter turn later";
        // The shade stops changing at ring 7, so deeper rings repeat it; the hue stays because the
        // whole chain starts at the top.
        for (int64_t ring : {7, 8, 9})
            EXPECT_TRUE(hasHSB(layout.rings(ring)[0].color, 0.335, c.s7, c.b7)) << "ring " << ring;
    }
}

TEST_F(SunburstLayoutTest, PositionHueWrapsPastTheEndOfTheWheel)
{
    // Starting at 0.8 of the turn: 0.8 + 0.335 wraps to 0.135.
    FileNode* root = t.folder("data", {t.file("a", 80), t.file("b", 20)});
    EXPECT_TRUE(hasHSB(build(*root).rings(1)[1].color, 0.135, 0.772, 0.748));
}

TEST_F(SunburstLayoutTest, FamilyColoursShadeByRing)
{
    FileNode* photo = t.file("photo.jpg", 30, FileCategory::image);
    FileNode* album = t.folder("Album", {photo}, 0, FileCategory::image);
    FileNode* strange = t.file("strange", 10);
    strange->category = 12; // no such family: counts as autre
    FileNode* root = t.folder("data", {album, strange});

    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const SunburstLayout layout = build(*root, {.mode = ColorMode::type, .scheme = scheme});
        EXPECT_EQ(layout.colorMode(), ColorMode::type);
        EXPECT_EQ(layout.rings(1)[0].color, FileCategories::shades(FileCategory::image, 1).resolve(scheme));
        EXPECT_EQ(layout.rings(2)[0].color, FileCategories::shades(FileCategory::image, 2).resolve(scheme));
        // Without this, the two comparisons above would also hold if the shades were the same on
        // both rings.
        EXPECT_NE(layout.rings(2)[0].color, layout.rings(1)[0].color);
        EXPECT_EQ(layout.rings(1)[1].color, FileCategories::shades(FileCategory::autre, 1).resolve(scheme));
    }
}

TEST_F(SunburstLayoutTest, HighlightDimsEveryOtherFamilyAndTheRemainders)
{
    const Color dimLight{0.89, 0.906, 0.925};
    const Color dimDark{0.184, 0.2, 0.231};
    FileNode* video = t.file("film.mov", 40, FileCategory::video);
    FileNode* photo = t.file("photo.jpg", 30, FileCategory::image);
    // The order on the ring is video 40, photo 30, then the 30 unaccounted bytes, which come after
    // the children whatever their size.
    FileNode* root = t.folder("data", {video, photo}, 30);

    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const Color dim = scheme == ColorScheme::dark ? dimDark : dimLight;
        const SunburstLayout layout =
            build(*root, {.mode = ColorMode::type, .highlighted = FileCategory::image, .scheme = scheme});
        const auto ring = layout.rings(1);
        ASSERT_EQ(ring.size(), 3u);
        EXPECT_EQ(ring[0].color, dim) << "another family";
        EXPECT_EQ(ring[1].color, FileCategories::shades(FileCategory::image, 1).resolve(scheme)) << "the family kept";
        EXPECT_EQ(ring[2].kind, Kind::unreadable);
        EXPECT_EQ(ring[2].color, dim);

        // Colouring by position, the highlight leaves files and folders alone.
        const SunburstLayout plain = build(*root, {.scheme = scheme});
        const SunburstLayout highlighted = build(*root, {.highlighted = FileCategory::image, .scheme = scheme});
        EXPECT_EQ(highlighted.rings(1)[0].color, plain.rings(1)[0].color);
        EXPECT_EQ(highlighted.rings(1)[1].color, plain.rings(1)[1].color);
        // The remainder is dimmed in both colour modes as soon as a family is highlighted.
        EXPECT_EQ(highlighted.rings(1)[2].color, dim);
    }
}

TEST_F(SunburstLayoutTest, RemaindersAreNeutralGreysByRing)
{
    // One remainder per ring: 100 of the root's 200 bytes on ring 1, and 50 of the 100 in `sub` on
    // ring 2. They come last on their ring, which is why back() finds them.
    FileNode* sub = t.folder("sub", {t.file("a", 50)}, 50);
    FileNode* root = t.folder("data", {sub}, 100);
    const struct {
        ColorScheme scheme;
        // Brightness by ring; hue 0.6 and saturation 0.04 stay fixed, whatever the angle. Going
        // outwards the grey darkens in the light scheme and lightens in the dark one.
        double ring1, ring2;
    } cases[] = {{ColorScheme::light, 0.87, 0.84}, {ColorScheme::dark, 0.5, 0.54}};
    for (const auto& c : cases) {
        const SunburstLayout layout = build(*root, {.scheme = c.scheme});
        EXPECT_TRUE(hasHSB(layout.rings(1).back().color, 0.6, 0.04, c.ring1));
        EXPECT_TRUE(hasHSB(layout.rings(2).back().color, 0.6, 0.04, c.ring2));
    }
}

} // namespace
