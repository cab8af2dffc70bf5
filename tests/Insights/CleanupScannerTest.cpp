/*
 * Checks which folders of a file tree are suggested for cleaning up, under which title, with what
 * size and in what order. Suggestions come from two tables: folder names matched anywhere below
 * the displayed folder, and fixed places resolved against the home and data folders or the root.
 * Apart from the last test, which scans real files, trees are built in memory and handed over with
 * the path they are meant to have. Results mostly pass through suggestionsIn, which sets the
 * language, and rows, which keeps what the comparisons need. Rows sort by size, largest first,
 * then by table order.
 */
#include "Insights/CleanupScanner.h"

#include "Model/Localization.h"
#include "Model/Translations.h"
#include "Scan/DiskScanner.h"
#include "Support/FixtureTree.h"
#include "Support/TestEnvironment.h"
#include "Support/TreeBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds this overload through argument-dependent lookup, so it stands in the global
// namespace beside QString and not in the anonymous one below.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Base = CleanupScanner::PlaceRow::Base;

// What a row of the list shows, French source texts.
struct Row {
    QString title;
    // Sum over all the paths of the row.
    int64_t size;
    // Full paths in ascending byte order, whatever the sizes of the folders.
    std::vector<std::string> paths;
    // Compares the members in turn, so two lists of rows are equal just when order, sizes and
    // paths all agree.
    bool operator==(const Row&) const = default;
    friend void PrintTo(const Row& row, std::ostream* out)
    {
        *out << row.title.toStdString() << " " << row.size << " [";
        for (const auto& p : row.paths)
            *out << p << " ";
        *out << "]";
    }
};

// The texts are made inside the callback, while the language is in force, so the returned
// suggestions keep it after the previous language is back.
std::vector<CleanupSuggestion> suggestionsIn(Language language, const FileNode& folder, const std::string& path,
                                             const CleanupScanner::Bases& bases)
{
    return Localizer::shared().withTemporaryLanguage(
        language, [&] { return CleanupScanner::suggestions(folder, path, bases); });
}

// Leaves out the detail text; tests that care about it call suggestionsIn directly. French is the
// source language, so the titles compared are those written in the tables.
std::vector<Row> rows(const FileNode& folder, const std::string& path, const CleanupScanner::Bases& bases)
{
    std::vector<Row> out;
    for (const CleanupSuggestion& s : suggestionsIn(Language::french, folder, path, bases))
        out.push_back({s.title, s.size, s.paths});
    return out;
}

// Path strings without a trailing slash. The data folder lies within the home folder here, as it
// does by default on Linux.
const CleanupScanner::Bases userBases{"/home/ana", "/home/ana/.local/share"};

class CleanupScannerTest : public testing::Test {
protected:
    // Hands out raw node pointers that no test deletes. GoogleTest makes a new fixture for each
    // test, so no nodes are shared between tests.
    TreeBuilder build;
};

// ---- Folders known by their name ----

TEST_F(CleanupScannerTest, FindsNamedFoldersAtAnyDepthWithoutEnteringThem)
{
    // npm adds up to 75: web/node_modules holds 40 + 30, the inner folder being counted once, and
    // the deep one adds 5. The 9 bytes below .venv go to the Python environments, which leaves 3
    // and not 12 for the Python cache.
    FileNode* root = build.folder("src", {
        build.folder("web", {
            build.folder("node_modules", {
                build.file("index.js", 40),
                build.folder("left-pad", {build.folder("node_modules", {build.file("x.js", 30)})}),
            }),
            build.folder("deep", {build.folder("er", {build.folder("node_modules", {build.file("y.js", 5)})})}),
        }),
        build.folder("tool", {build.folder("__pycache__", {build.file("m.pyc", 3)}),
                              build.folder(".venv", {build.folder("__pycache__", {build.file("n.pyc", 9)})})}),
        build.folder("app", {build.folder(".gradle", {build.file("bin", 2)})}),
    });

    // The inner node_modules is part of its outer one; the __pycache__ inside .venv is
    // never seen.
    EXPECT_EQ(rows(*root, "/srv/src", userBases),
              (std::vector<Row>{{"Dépendances npm", 75, {"/srv/src/web/deep/er/node_modules", "/srv/src/web/node_modules"}},
                                {"Environnements Python", 9, {"/srv/src/tool/.venv"}},
                                {"Cache Python", 3, {"/srv/src/tool/__pycache__"}},
                                {"Cache Gradle", 2, {"/srv/src/app/.gradle"}}}));
}

TEST_F(CleanupScannerTest, TheDisplayedFolderItselfIsNeverMatchedByName)
{
    // Matching by name starts with the children of the displayed folder, so its own name does not
    // count, even though it is in the table and the folder holds 8 bytes.
    FileNode* root = build.folder("node_modules", {build.folder("lodash", {build.file("a.js", 8)})});
    EXPECT_TRUE(rows(*root, "/p/node_modules", userBases).empty());

    // A file as the root has no children to walk and must give an empty list.
    FileNode* file = build.file(".build", 10);
    EXPECT_TRUE(rows(*file, "/p/.build", userBases).empty());
}

TEST_F(CleanupScannerTest, OnlyFoldersMatchAndNamesMatchExactly)
{
    // Three near misses, all with a size above zero so that a wrong match would show: a file with
    // a listed name, and two folders that differ from node_modules and Pods in case alone.
    FileNode* root = build.folder("p", {build.file("node_modules", 50), build.folder("Node_Modules", {build.file("a", 4)}),
                                        build.folder("pods", {build.file("b", 4)})});
    EXPECT_TRUE(rows(*root, "/p", userBases).empty());
}

TEST_F(CleanupScannerTest, SeveralPlacesOfOneNameAddUpAndSayHowMany)
{
    // The empty b/Pods adds nothing to the size, 10 + 0 + 5 = 15, yet it is still listed and
    // counted among the 3 places.
    FileNode* root = build.folder("ios", {
        build.folder("a", {build.folder("Pods", {build.file("x", 10)})}),
        build.folder("b", {build.folder("Pods", {})}),
        build.folder("c", {build.folder("Pods", {build.file("y", 5)})}),
    });

    const auto french = suggestionsIn(Language::french, *root, "/ios", userBases);
    ASSERT_EQ(french.size(), 1u);
    EXPECT_EQ(french[0], (CleanupSuggestion{QStringLiteral("Dépendances CocoaPods"),
                                            QStringLiteral("Restaurées par « pod install ». 3 emplacements."),
                                            15, {"/ios/a/Pods", "/ios/b/Pods", "/ios/c/Pods"}}));

    // The same tree read in English: the title, the detail and the appended count are all
    // translated.
    const auto english = suggestionsIn(Language::english, *root, "/ios", userBases);
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(english[0].title, QStringLiteral("CocoaPods dependencies"));
    EXPECT_EQ(english[0].detail, QStringLiteral("Restored by “pod install”. 3 locations."));
}

TEST_F(CleanupScannerTest, TwoPlacesAreCountedOneIsNotAndEmptyMatchesGiveNothing)
{
    // Three cases in one tree: .build matches once with 7 bytes, __pycache__ twice with 3 + 2 = 5,
    // and .venv twice with a total of 0, which drops its row altogether.
    FileNode* root = build.folder("p", {
        build.folder(".build", {build.file("obj", 7)}),
        build.folder("a", {build.folder("__pycache__", {build.file("m.pyc", 3)})}),
        build.folder("b", {build.folder("__pycache__", {build.file("n.pyc", 2)})}),
        build.folder("x", {build.folder(".venv", {})}),
        build.folder("y", {build.folder(".venv", {build.file("empty", 0)})}),
    });
    const auto found = suggestionsIn(Language::french, *root, "/p", userBases);
    ASSERT_EQ(found.size(), 2u);
    // A single place leaves the detail as it stands in the table, with no count after it.
    EXPECT_EQ(found[0].detail, QStringLiteral("Cache de compilation de SwiftPM, régénéré à la prochaine compilation."));
    EXPECT_EQ(found[1].detail, QStringLiteral("Bytecode compilé, régénéré automatiquement. 2 emplacements."));
}

TEST_F(CleanupScannerTest, PathsOfARowSortInStringOrder)
{
    // Stored largest first (b, then a, then B); listed in ascending code point order.
    FileNode* root = build.folder("p", {
        build.folder("b", {build.folder(".gradle", {build.file("f", 30)})}),
        build.folder("a", {build.folder(".gradle", {build.file("f", 20)})}),
        build.folder("B", {build.folder(".gradle", {build.file("f", 10)})}),
    });
    // With "/" as the displayed path, the join must not double the slash: the expected paths begin
    // with "/B" and not "//B".
    const auto found = rows(*root, "/", userBases);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].paths, (std::vector<std::string>{"/B/.gradle", "/a/.gradle", "/b/.gradle"}));
}

// ---- Well-known places ----

// /home/ana with every place of the table, each of its own size, and a project.
class WellKnownTest : public CleanupScannerTest {
protected:
    // Sizes fall from 800 to 100 in steps of 100, so the expected order follows from them alone,
    // save for the tie within .npm. The 1 byte in .cargo/bin lies beside the registry and must not
    // be added to its 700.
    FileNode* home()
    {
        return build.folder("ana", {
            build.folder(".cache", {build.file("thumbnails.db", 800)}),
            build.folder(".cargo", {build.folder("registry", {build.file("crate", 700)}), build.file("bin", 1)}),
            build.folder(".npm", {build.folder("_cacache", {build.folder("node_modules", {build.file("p", 600)})})}),
            build.folder(".m2", {build.folder("repository", {build.file("jar", 500)})}),
            build.folder(".android", {build.folder("avd", {build.file("pixel.img", 400)})}),
            build.folder("Android", {build.folder("Sdk", {build.folder("system-images", {build.file("x86", 300)})})}),
            build.folder(".local", {build.folder("share", {build.folder("Trash", {build.folder("files", {build.file("old", 200)})})})}),
            build.folder("code", {build.folder(".venv", {build.file("lib", 100)})}),
        });
    }
};

TEST_F(WellKnownTest, TheHomeFolderShowsEveryPlaceLargestFirst)
{
    // Rows may overlap, so their sizes must not be summed as space to gain: these add up to 4200,
    // while the whole tree holds 3601. The two npm rows tie at 600, and the one found by folder
    // name comes first.
    EXPECT_EQ(rows(*home(), "/home/ana", userBases),
              (std::vector<Row>{{"Caches des applications", 800, {"/home/ana/.cache"}},
                                {"Registre Cargo", 700, {"/home/ana/.cargo/registry"}},
                                // Counted as a folder name and again within the npm cache.
                                {"Dépendances npm", 600, {"/home/ana/.npm/_cacache/node_modules"}},
                                {"Cache npm", 600, {"/home/ana/.npm"}},
                                {"Dépôt Maven local", 500, {"/home/ana/.m2/repository"}},
                                {"Appareils virtuels Android", 400, {"/home/ana/.android/avd"}},
                                {"Images système Android", 300, {"/home/ana/Android/Sdk/system-images"}},
                                {"Corbeille", 200, {"/home/ana/.local/share/Trash"}},
                                {"Environnements Python", 100, {"/home/ana/code/.venv"}}}));
}

TEST_F(WellKnownTest, AWalkTakenInStepsSuggestsTheSameAndFollowsTheLanguageWhenRead)
{
    const FileNode* root = home();
    // The result of one uninterrupted call, against which the stepwise walks are measured.
    const auto whole = suggestionsIn(Language::french, *root, "/home/ana", userBases);
    for (size_t budget : {size_t(1), size_t(3)}) {
        // A walk carries its progress from one advance to the next, so each budget needs a new
        // one.
        CleanupScanner::Walk walk(*root, "/home/ana");
        // Starts at 1 because the call to advance that returns true ends the loop without being
        // counted in it.
        int steps = 1;
        while (!walk.advance(budget))
            ++steps;
        // A walk that ignored its budget would finish in the first step and still give the right
        // suggestions; this check tells the two apart.
        EXPECT_GT(steps, 3) << "budget " << budget;
        // Reads the finished walk under a given language. The same walk is read twice, so it must
        // hold its findings apart from any translated text.
        const auto read = [&](Language language) {
            return Localizer::shared().withTemporaryLanguage(language, [&] { return walk.suggestions(userBases); });
        };
        EXPECT_EQ(read(Language::french), whole) << "budget " << budget;
        EXPECT_EQ(read(Language::english), suggestionsIn(Language::english, *root, "/home/ana", userBases));
    }
}

TEST_F(WellKnownTest, EqualSizesKeepTableOrderFolderNamesFirst)
{
    // All four sizes are 5, and the folders are given in exactly the reverse of the expected
    // order, so the order of the tree cannot produce the right answer by chance.
    FileNode* root = build.folder("ana", {
        build.folder(".local", {build.folder("share", {build.folder("Trash", {build.file("t", 5)})})}),
        build.folder(".cache", {build.file("c", 5)}),
        build.folder("w", {build.folder(".gradle", {build.file("g", 5)})}),
        build.folder("v", {build.folder("node_modules", {build.file("n", 5)})}),
    });
    const auto found = rows(*root, "/home/ana", userBases);
    std::vector<QString> titles;
    for (const Row& r : found)
        titles.push_back(r.title);
    EXPECT_EQ(titles, (std::vector<QString>{"Dépendances npm", "Cache Gradle", "Caches des applications", "Corbeille"}));
}

TEST_F(WellKnownTest, APlaceDisplayedItselfIsSuggestedWholeButNotFromInside)
{
    // Unlike a folder name, a well-known place does match the displayed folder itself, with its
    // whole size of 30 + 12 = 42 and the displayed path unchanged.
    FileNode* cache = build.folder(".cache", {build.folder("fontconfig", {build.file("a", 30)}), build.file("b", 12)});
    EXPECT_EQ(rows(*cache, "/home/ana/.cache", userBases),
              (std::vector<Row>{{"Caches des applications", 42, {"/home/ana/.cache"}}}));

    // Here the place lies above the displayed folder, so the tree has no node that stands for it.
    FileNode* inside = build.folder("fontconfig", {build.file("a", 30)});
    EXPECT_TRUE(rows(*inside, "/home/ana/.cache/fontconfig", userBases).empty());
}

TEST_F(WellKnownTest, TheRootFolderShowsPlacesOutsideTheHomeFolderToo)
{
    // The data folder lies outside the home folder here, as XDG_DATA_HOME allows.
    const CleanupScanner::Bases bases{"/home/ana", "/data"};
    // The Trash is looked up below the data folder, /data, so the 99 bytes in ~/.local/share/Trash
    // are passed over. /var/log hangs from the root and depends on neither base, while /var/cache
    // is not a listed place, although its 70 bytes would top the list.
    FileNode* root = build.folder("/", {
        build.folder("home", {build.folder("ana", {build.folder(".cache", {build.file("c", 30)}),
                                                   build.folder(".local", {build.folder("share", {build.folder("Trash", {build.file("ignored", 99)})})})})}),
        build.folder("var", {build.folder("log", {build.file("syslog", 20)}), build.folder("cache", {build.file("apt", 70)})}),
        build.folder("data", {build.folder("Trash", {build.folder("files", {build.file("old", 10)})})}),
    });
    EXPECT_EQ(rows(*root, "/", bases),
              (std::vector<Row>{{"Caches des applications", 30, {"/home/ana/.cache"}},
                                {"Journaux", 20, {"/var/log"}},
                                {"Corbeille", 10, {"/data/Trash"}}}));
}

TEST_F(WellKnownTest, AFolderOutsideTheHomeFolderGetsNoHomePlaces)
{
    // "/home/an" begins like "/home/ana" without ending at a "/"; its "a/.cache" must not
    // pass for the user's cache.
    FileNode* sibling = build.folder("an", {build.folder("a", {build.folder(".cache", {build.file("c", 30)})})});
    // Cutting the 8 characters of "/home/an" off "/home/ana/.cache" leaves "a/.cache", which
    // exists in this tree with 30 bytes.
    EXPECT_TRUE(rows(*sibling, "/home/an", userBases).empty());

    // The name .cache counts just at its place in the home folder, whereas node_modules counts
    // wherever it is found.
    FileNode* project = build.folder("proj", {build.folder(".cache", {build.file("c", 30)}),
                                              build.folder("node_modules", {build.file("n", 3)})});
    EXPECT_EQ(rows(*project, "/srv/proj", userBases),
              (std::vector<Row>{{"Dépendances npm", 3, {"/srv/proj/node_modules"}}}));
}

TEST_F(WellKnownTest, MissingOrEmptyPlacesGiveNothing)
{
    // .cache exists but is empty, and .cargo has no registry, so its 4 bytes belong to no place.
    // Neither may give a row of size 0.
    FileNode* root = build.folder("ana", {build.folder(".cache", {}), build.folder(".cargo", {build.file("config", 4)}),
                                          build.file(".npm", 9)});
    const auto found = rows(*root, "/home/ana", userBases);
    // A file standing where a place is expected still is the place's node.
    EXPECT_EQ(found, (std::vector<Row>{{"Cache npm", 9, {"/home/ana/.npm"}}}));
}

TEST_F(WellKnownTest, PlacesAreFoundByTheExactBytesOfTheirNames)
{
    // Linux names are bytes: a decomposed "José" beside the composed one is another folder,
    // larger here, so that a lookup that ignores composition would pick it first.
    const CleanupScanner::Bases bases{"/home/Jos\xC3\xA9", "/home/Jos\xC3\xA9/.local/share"}; // composed é
    FileNode* root = build.folder("home", {build.folder("Jose\xCC\x81", {build.folder(".cache", {build.file("c", 60)})}),
                                           build.folder("Jos\xC3\xA9", {build.folder(".cache", {build.file("c", 6)})})});
    const auto found = rows(*root, "/home", bases);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].title, QStringLiteral("Caches des applications"));
    // The size tells which folder was taken: 6 is the composed name, 60 would be the decomposed
    // one.
    EXPECT_EQ(found[0].size, 6);
}

// ---- Tables and texts ----

TEST(CleanupTables, TitlesAreDistinctAndEveryTextIsTranslatedInBothLanguages)
{
    // Sets drop duplicates, so comparing their sizes with the number of rows shows whether two
    // rows share a title in either language.
    QSet<QString> french;
    QSet<QString> english;
    // Keyed by the French source text, with the English text as value.
    const auto& table = Translations::english();
    auto check = [&](const char* title, const char* detail) {
        const QString t = QString::fromUtf8(title);
        const QString d = QString::fromUtf8(detail);
        french.insert(t);
        EXPECT_TRUE(table.contains(t)) << title;
        EXPECT_TRUE(table.contains(d)) << detail;
        english.insert(table.value(t));
    };
    for (const auto& row : CleanupScanner::byName())
        check(row.title, row.detail);
    for (const auto& row : CleanupScanner::wellKnown())
        check(row.title, row.detail);

    // Converted to qsizetype, the signed type QSet::size returns, to keep signed and unsigned
    // numbers out of the comparisons.
    const qsizetype rowCount = qsizetype(CleanupScanner::byName().size() + CleanupScanner::wellKnown().size());
    // Fixes the number of rows in both tables together, so adding or removing one means changing
    // this number too.
    EXPECT_EQ(rowCount, 14);
    EXPECT_EQ(french.size(), rowCount);
    EXPECT_EQ(english.size(), rowCount);
    // The sentence that gives the number of places is added to a detail and belongs to no table
    // row, so the loops above do not reach it.
    EXPECT_TRUE(table.contains(QStringLiteral("%@ emplacements.")));
}

TEST(CleanupTables, PlacesHangFromTheUsersFolders)
{
    const CleanupScanner::Bases bases = CleanupScanner::Bases::current();
    // cleanPath removes doubled and trailing slashes, so the bases are expected in the same form
    // as the handwritten ones above.
    EXPECT_EQ(bases.home, QDir::cleanPath(TestEnvironment::home()).toStdString());
    EXPECT_EQ(bases.dataHome, QDir::cleanPath(TestEnvironment::dataFolder()).toStdString());
}

// ---- On a scanned folder ----

TEST(CleanupOnDisk, FindsNamedFoldersAndPlacesInAScannedHomeFolder)
{
    FixtureTree fixture;
    // The lengths keep the three expected rows well ordered: a little over 65536 bytes for the
    // Trash, 32768 for the cache, and 16384 + 8192 + 4096 = 28672 for npm.
    fixture.file("web/node_modules/react/index.js", 1 << 14);
    fixture.file("web/node_modules/react/node_modules/x/y.js", 1 << 13);
    fixture.file("api/node_modules/pg.js", 1 << 12);
    fixture.file(".cache/mesa/shader", 1 << 15);
    fixture.file(".local/share/Trash/files/old.txt", 1 << 16);
    fixture.file(".local/share/Trash/info/old.txt.trashinfo", 60);
    fixture.file("notes/__pycache__", 100); // a file, not the folder of that name

    DiskScanner scanner;
    const NodeRef root = scanner.scan(fixture.root());
    // Ends the test here if the scan gave no tree, since root is dereferenced below.
    ASSERT_TRUE(root);
    // The fixture folder plays the home folder, so the places are looked up there and not in the
    // home folder of the running process.
    const CleanupScanner::Bases bases{fixture.root(), fixture.path(".local/share")};

    // Sizes are expected as space allocated on disk, which depends on the file system and may
    // differ from the lengths written above, so the fixture is asked for them. The inner
    // node_modules counts once, within its outer one.
    const int64_t npm = fixture.allocated("web/node_modules/react/index.js")
        + fixture.allocated("web/node_modules/react/node_modules/x/y.js") + fixture.allocated("api/node_modules/pg.js");
    // The Trash is taken whole, so the small file in info counts along with the deleted one in
    // files.
    const int64_t trash = fixture.allocated(".local/share/Trash/files/old.txt")
        + fixture.allocated(".local/share/Trash/info/old.txt.trashinfo");
    EXPECT_EQ(rows(*root, fixture.root(), bases),
              (std::vector<Row>{{"Corbeille", trash, {fixture.path(".local/share/Trash")}},
                                {"Caches des applications", fixture.allocated(".cache/mesa/shader"), {fixture.path(".cache")}},
                                {"Dépendances npm", npm, {fixture.path("api/node_modules"), fixture.path("web/node_modules")}}}));
}

} // namespace
