/*
 * Checks how a ready scan model moves through its tree and how it searches by name. Opening, going
 * up, jumping to a crumb and revealing a path all change the node stack and the crumbs together,
 * settle the selection and raise the version by one; the tests compare the signals and both stacks
 * after each move. Searches typed into the model are delayed and can be cancelled, which is tested
 * with the event loop. The search itself is tested on hand-built trees, without a model.
 */
#include "Session/ScanModel.h"
#include "Session/ScanModelSearch.h"
#include "Support/ScanModelTesting.h"

#include "Platform/Paths.h"
#include "Support/TreeBuilder.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

using Log = std::vector<std::string>;

namespace {

// Lets a whole trail be compared at once, so that a failure shows every path and not just the
// first wrong one.
std::vector<std::string> crumbPaths(const ScanModel& model)
{
    std::vector<std::string> paths;
    for (const Crumb& crumb : model.crumbs())
        paths.push_back(crumb.path);
    return paths;
}

std::vector<std::string> hitNames(const std::vector<SearchHit>& hits)
{
    std::vector<std::string> names;
    for (const SearchHit& hit : hits)
        names.push_back(hit.name.toStdString());
    return names;
}

// Starts each test at version 1 with the scanned folder on display, nothing selected and no work
// of the first scan left over.
class ScanModelNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.file("docs/report.pdf", 9000);
        folder.file("docs/old/notes.txt", 5000);
        folder.file("music/song.mp3", 20000);
        folder.file("top.txt", 10);
        // A folder without children, which open() has to refuse.
        folder.dir("empty");
        ASSERT_TRUE(scanToReady(model, folder.root()));
        // The comparison is published after the ready phase. Waiting for it here keeps its signal
        // out of the logs of the tests.
        settle();
    }

    // The pointer belongs to the model's current tree, so it has to be looked up again after
    // another scan.
    const FileNode* node(std::string_view relative) const { return nodeAt(model.root().get(), relative); }

    HomeFolder folder;
    TestServices services;
    ScanModel model{services.make()};
};

} // namespace

// Whoever hears of one half of a new selection finds the other half already in place:
// selecting, clearing by navigation and revealing alike.
TEST_F(ScanModelNavigation, BothHalvesOfTheSelectionAreInPlaceBeforeEitherIsAnnounced)
{
    // The node found at the selected path, as the tree holds it.
    const auto halvesAgree = [&] {
        const auto& path = model.selectedPath();
        // Drops the root and the slash after it: "/r/docs" under "/r" becomes "docs". The selected
        // path must therefore lie below the scanned folder.
        const FileNode* atPath = path ? nodeAt(model.root().get(), path->substr(folder.root().size() + 1)) : nullptr;
        return model.selectedNode().get() == atPath;
    };
    std::vector<std::string> seen;
    const auto look = [&](const char* signal) {
        seen.push_back(std::string(signal) + " " + model.selectedPath().value_or("-") +
                       (halvesAgree() ? "" : " (halves differ)"));
    };
    QObject::connect(&model, &ScanModel::selectedPathChanged, [&] { look("path"); });
    QObject::connect(&model, &ScanModel::selectedNodeChanged, [&] { look("node"); });
    model.select(node("docs"), folder.path("docs"));
    model.open(node("music"), folder.path("music"));
    model.reveal(folder.path("docs/old/notes.txt"));
    const std::string docs = folder.path("docs");
    const std::string notes = folder.path("docs/old/notes.txt");
    // The order is not the same everywhere: revealing announces the node before the path, while
    // selecting and clearing announce the path first. Opening "music" accounts for the two entries
    // without a path.
    EXPECT_EQ(seen, (std::vector<std::string>{"path " + docs, "node " + docs, "path -", "node -", "node " + notes,
                                              "path " + notes}));
}

TEST_F(ScanModelNavigation, OpenEntersAFolderWithChildrenOnly)
{
    // A selection is made first, so that a refused open which cleared it would show up in the log.
    model.setSelectedPath(folder.path("top.txt"));
    model.setSelectedNode(node("top.txt"));
    SignalLog log(model);

    model.open(node("top.txt"), folder.path("top.txt"));
    model.open(node("empty"), folder.path("empty"));
    EXPECT_TRUE(log.entries.empty());

    model.open(node("docs"), folder.path("docs"));
    EXPECT_EQ(log.entries, (Log{"nodeStack", "crumbs", "selectedPath", "selectedNode", "version"}));
    EXPECT_EQ(model.current().get(), node("docs"));
    EXPECT_EQ(model.currentPath(), folder.path("docs"));
    EXPECT_EQ(model.crumbs().back().name, QStringLiteral("docs"));
    EXPECT_FALSE(model.selectedPath());
    EXPECT_FALSE(model.selectedNode());
    // One for the scan and one for the single open that was accepted; the two refused ones do not
    // count.
    EXPECT_EQ(model.version(), 2);
}

// Double-clicking a sector rings out enters it through every folder between, so the crumbs
// spell the real path and going up passes through each of them.
TEST_F(ScanModelNavigation, OpeningADeeperFolderPutsEveryFolderBetweenOnBothStacks)
{
    // Added after the fixture's scan, so the folder has to be scanned again before its nodes
    // exist.
    folder.file("docs/old/older/oldest/a.txt", 100);
    ASSERT_TRUE(scanToReady(model, folder.root()));
    const struct {
        const char* what;
        const char* shownFirst; // the folder displayed before opening, empty for the scanned one
        const char* opened;
        std::vector<std::string> crumbs; // below the scanned folder, after opening
    } cases[] = {
        {"two rings out", "", "docs/old", {"docs", "docs/old"}},
        {"four rings out", "", "docs/old/older/oldest", {"docs", "docs/old", "docs/old/older", "docs/old/older/oldest"}},
        {"below a sub-folder", "docs", "docs/old/older", {"docs", "docs/old", "docs/old/older"}},
        // Not below the displayed folder: the stacks are the way down from the scanned one.
        {"in another branch", "music", "docs/old", {"docs", "docs/old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the scanned folder, and the log is connected after this move so as
        // not to record it.
        model.goTo(0);
        if (*c.shownFirst)
            model.open(node(c.shownFirst), folder.path(c.shownFirst));
        SignalLog log(model);
        model.open(node(c.opened), folder.path(c.opened));
        EXPECT_EQ(log.entries, (Log{"nodeStack", "crumbs", "selectedPath", "selectedNode", "version"}))
            << "one change for the whole way down";
        std::vector<std::string> expected{folder.root()};
        for (const std::string& relative : c.crumbs)
            expected.push_back(folder.path(relative));
        EXPECT_EQ(crumbPaths(model), expected);
        ASSERT_EQ(model.nodeStack().size(), expected.size());
        // Starts at 1 because the first level is the scanned folder, which the case leaves out.
        // Level i therefore matches entry i - 1 of its list.
        for (size_t i = 1; i < expected.size(); ++i) {
            EXPECT_EQ(model.nodeStack()[i].get(), node(c.crumbs[i - 1]));
            EXPECT_EQ(model.crumbs()[i].name.toStdString(), std::string(Paths::lastComponent(expected[i])));
        }
        model.goUp();
        // For four rings out the trail has five levels, so the parent is at index 3,
        // "docs/old/older".
        EXPECT_EQ(model.currentPath(), expected[expected.size() - 2]) << "up lands on the parent";
    }

    // A path that does not lead to the node is taken as given, as one more level.
    model.goTo(0);
    model.open(node("docs/old"), folder.path("elsewhere/old"));
    EXPECT_EQ(crumbPaths(model), (std::vector<std::string>{folder.root(), folder.path("elsewhere/old")}));
    EXPECT_EQ(model.current().get(), node("docs/old"));
}

TEST_F(ScanModelNavigation, GoUpAndGoToCutTheStacks)
{
    model.goUp(); // the scanned folder is never left this way
    EXPECT_EQ(model.version(), 1);

    model.open(node("docs"), folder.path("docs"));
    model.open(node("docs/old"), folder.path("docs/old"));
    ASSERT_EQ(model.crumbs().size(), 3u);
    // Kept to show that an ignored goTo() leaves the crumbs alone: crumbs rebuilt with the same
    // paths could carry new ids.
    const QUuid lastCrumb = model.crumbs().back().id;

    SignalLog log(model);
    // With three levels, 2 is the folder already displayed, while -1 and 3 lie just outside the
    // range. None of them may publish anything.
    for (const int64_t index : {int64_t(2), int64_t(-1), int64_t(3)})
        model.goTo(index);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(model.crumbs().back().id, lastCrumb);

    model.goUp();
    EXPECT_EQ(log.entries, (Log{"nodeStack", "crumbs", "selectedPath", "selectedNode", "version"}));
    EXPECT_EQ(model.current().get(), node("docs"));

    model.setSelectedPath(folder.path("docs/report.pdf"));
    model.goTo(0);
    EXPECT_EQ(crumbPaths(model), std::vector<std::string>{folder.root()});
    ASSERT_EQ(model.nodeStack().size(), 1u);
    EXPECT_EQ(model.nodeStack()[0], model.root());
    EXPECT_FALSE(model.selectedPath());
    // The scan, two opens, one step up and one jump make five. The ignored jumps and the change of
    // selection add nothing.
    EXPECT_EQ(model.version(), 5);
}

TEST_F(ScanModelNavigation, RevealShowsTheDeepestItemFoundInsideItsParent)
{
    struct Case {
        std::string path;
        std::vector<std::string> crumbs; // relative to the scanned folder; "" is the folder itself
        std::string selected;            // relative; "" for nothing
    };
    // When part of the path is missing, the deepest item that exists is selected inside its
    // parent: "docs/old/missing/deeper" selects "docs/old" and displays "docs". If nothing below
    // the root matches, the root is displayed without a selection.
    const std::vector<Case> cases = {
        {folder.path("docs/old/notes.txt"), {"", "docs", "docs/old"}, "docs/old/notes.txt"},
        {folder.path("docs/old"), {"", "docs"}, "docs/old"}, // a folder is selected, not entered
        {folder.path("docs/old/missing/deeper"), {"", "docs"}, "docs/old"},
        {folder.path("nothing/here"), {""}, ""},
        {folder.root(), {""}, ""},
        {folder.root() + "/", {""}, ""},
    };
    int64_t version = model.version();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both settings are moved away from what a reveal leaves behind, so that their signals and
        // final values prove it reset them.
        model.setSidebarMode(SidebarMode::largest);
        model.setSearchOpen(true);
        SignalLog log(model);
        model.reveal(c.path);
        EXPECT_EQ(log.entries, (Log{"nodeStack", "crumbs", "selectedNode", "selectedPath", "sidebarMode",
                                    "isSearchOpen", "version"}));
        // Every pass counts as one change, even when the folder displayed and the empty selection
        // end up as they were.
        EXPECT_EQ(model.version(), ++version);

        std::vector<std::string> expected;
        for (const std::string& relative : c.crumbs)
            expected.push_back(relative.empty() ? folder.root() : folder.path(relative));
        EXPECT_EQ(crumbPaths(model), expected);
        ASSERT_EQ(model.nodeStack().size(), model.crumbs().size());
        for (size_t i = 0; i < c.crumbs.size(); ++i)
            EXPECT_EQ(model.nodeStack()[i].get(), c.crumbs[i].empty() ? model.root().get() : node(c.crumbs[i]));
        if (c.selected.empty()) {
            EXPECT_FALSE(model.selectedPath());
            EXPECT_FALSE(model.selectedNode());
        } else {
            EXPECT_EQ(model.selectedPath(), folder.path(c.selected));
            EXPECT_EQ(model.selectedNode().get(), node(c.selected));
        }
        EXPECT_EQ(model.sidebarMode(), SidebarMode::contents);
        EXPECT_FALSE(model.isSearchOpen());
    }
}

TEST_F(ScanModelNavigation, APathOnlyBelongsToTheScanAtASlash)
{
    // A sibling whose name begins like the scanned folder's lies outside the scan.
    SignalLog log(model);
    // For a root "/h/a" this is "/h/ax/docs", which a bare comparison of beginnings would accept.
    model.reveal(folder.root() + "x/docs");
    model.reveal("relative/docs");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ScanModelNavigation, TypingWithinTheDelaySearchesOnceForTheLastQuery)
{
    SignalLog log(model);
    // The three queries arrive in one event loop turn, so each replaces the one before while it is
    // still waiting.
    for (const char* query : {"re", "rep", "repo"})
        model.setSearchQuery(QString::fromLatin1(query));
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "searchResults"), 0);

    settle();
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "searchResults"), 1);
    ASSERT_EQ(model.searchResults().size(), 1u);
    // "repo" finds "report.pdf" but neither its parent "docs" nor "notes.txt". The last field is
    // false because the hit is a file.
    EXPECT_EQ(model.searchResults()[0], (SearchHit{folder.path("docs/report.pdf"), QStringLiteral("report.pdf"),
                                                   node("docs/report.pdf")->size, false}));
}

TEST_F(ScanModelNavigation, AQueryUnderTwoCharactersClearsAtOnceAndCancelsThePendingSearch)
{
    model.setSearchQuery(QStringLiteral("notes"));
    settle();
    ASSERT_FALSE(model.searchResults().empty());

    // "song" leaves a search waiting. The second query trims down to "s", which must empty the old
    // results and also cancel that search.
    for (const char* query : {"song", " s\t"}) // spaces around one character
        model.setSearchQuery(QString::fromLatin1(query));
    EXPECT_TRUE(model.searchResults().empty());
    SignalLog log(model);
    settle();
    // A search for "song" that was still alive would have published its results while things
    // settled.
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ScanModelNavigation, APendingSearchIsCancelledByANewScanOrByGoingHome)
{
    HomeFolder other;
    // This folder holds a match too, so a search that outlived the change and ran on the new tree
    // would be noticed.
    other.file("song-two.mp3", 100);
    for (const bool goHome : {false, true}) {
        SCOPED_TRACE(goHome ? "home" : "new scan");
        model.setSearchQuery(QStringLiteral("song"));
        if (goHome)
            model.goHome();
        else
            model.start(other.root());
        SignalLog log(model);
        // Also finishes the scan started in the first pass, so the second pass can go home from
        // the ready phase.
        settle();
        EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "searchResults"), 0);
        EXPECT_TRUE(model.searchResults().empty());
    }
}

TEST(ScanModelSearch, KeepsTheLargestHitsInTheOrderTheWalkMetThem)
{
    TreeBuilder b;
    std::vector<FileNode*> inside;
    // Makes "a-00" to "a-63", padded to two digits, all of 10 bytes. With equal sizes, only the
    // order of the walk can decide which of them are kept.
    for (int i = 0; i < 64; ++i)
        inside.push_back(b.file(QStringLiteral("a-%1").arg(i, 2, 10, QChar(u'0')).toStdString(), 10));
    FileNode* dir = b.tree->add("a-dir", true, 0, 0);
    for (FileNode* kid : inside) {
        // The folder was added with zero totals, so they are summed by hand: 64 files of 10 bytes
        // give the 640 expected below.
        dir->size += kid->size;
        dir->fileCount += kid->fileCount;
    }
    b.tree->setChildren(dir, inside);
    // Stored largest first: a-dir (640), a-big, a-small; the root itself is never a hit.
    const FileNode* root = b.folder("a-root", {dir, b.file("a-big", 100), b.file("a-small", 10), b.file("b", 5000)});

    // 67 names match and the limit is 60. The capital in the query also has to match small
    // letters, while "b", the largest file, must not appear.
    const auto hits = TreeSearch::search(QStringLiteral("A-"), *root, "/", 60);
    std::vector<std::string> expected{"a-dir", "a-big", "a-small"};
    // Three hits leave 57 places, so "a-57" to "a-63" are dropped. "a-small" has the same 10 bytes
    // but comes first, since the walk meets the root's children before those of "a-dir".
    for (int i = 0; i < 57; ++i)
        expected.push_back(QStringLiteral("a-%1").arg(i, 2, 10, QChar(u'0')).toStdString());
    EXPECT_EQ(hitNames(hits), expected);
    EXPECT_EQ(hits[0], (SearchHit{"/a-dir", QStringLiteral("a-dir"), 640, true}));
    // Joining onto the root path "/" must not double the slash.
    EXPECT_EQ(hits[3].path, "/a-dir/a-00");
}

TEST(ScanModelSearch, IgnoresCaseAndCompositionButNotAccents)
{
    TreeBuilder b;
    // Names are written as UTF-8 bytes, so that an editor cannot change their composition. In C++
    // a hex escape takes in every hex digit that follows, so a letter from a to f directly after
    // one would become part of it.
    const FileNode* root = b.folder("root", {
        b.file("Rapport.PDF", 50),
        b.file("\xC3\xA9t\xC3\xA9.txt", 40),   // "été" composed
        b.file("e\xCC\x81toile.txt", 30),     // "étoile" decomposed
        b.file("ete-plain.txt", 20),
    });
    struct Case {
        const char* query;
        std::vector<std::string> names;
    };
    // Query and name differ in case, in composition or in both, yet must match. "ete" is the
    // opposite case: it must find the plain name and leave out the accented one.
    const Case cases[] = {
        {"rapport.pdf", {"Rapport.PDF"}},
        {"RAPPORT", {"Rapport.PDF"}},
        {"ete", {"ete-plain.txt"}},                                   // accents count
        {"\xC3\x89T\xC3\x89", {"\xC3\xA9t\xC3\xA9.txt"}},              // "ÉTÉ"
        {"\xC3\xA9toile", {"e\xCC\x81toile.txt"}},                    // composed finds decomposed
        {"E\xCC\x81T\xC3\x89", {"\xC3\xA9t\xC3\xA9.txt"}},             // decomposed finds composed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // The limit of 60 is far above the four files, so a missing name is due to the matching
        // and not to the limit.
        EXPECT_EQ(hitNames(TreeSearch::search(QString::fromUtf8(c.query), *root, "/root", 60)), c.names);
    }
}
