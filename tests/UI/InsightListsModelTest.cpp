/*
 * Checks the three lists that take the sidebar's place: the largest files, what can be cleaned up,
 * and what changed since the last scan. The fixture writes a small folder, scans it into a
 * ScanModel and builds the lists on that model. Tests then change the sidebar mode, the displayed
 * folder or the language and read the rows back. Rows appear only once their mode is on show, so
 * setSidebarMode() comes before any look at them. For changes, a test either scans twice with real
 * files or replaces compareAndStore, so that the figures are its own.
 */
#include "Chart/Theme.h"
#include "Model/Fmt.h"
#include "Support/PreservedSettings.h"
#include "Support/ScanModelTesting.h"
#include "UI/ModelChecks.h"
#include "UI/WindowModel/ChangesModel.h"
#include "UI/WindowModel/CleanupModel.h"
#include "UI/WindowModel/LargestFilesModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The typographic minus, not the hyphen of the keyboard: an expected text written with a hyphen
// would not match.
const QString minus = QStringLiteral("\u2212");

// Titles of the rows, in order.
std::vector<QString> titles(const InsightListModel& list)
{
    std::vector<QString> out;
    for (int row = 0; row < list.rowCount(); ++row)
        out.push_back(list.row(row).title);
    return out;
}

// A scanned folder below the test home, in French, with the three lists on its model:
//   movies/     film.mkv 3 MB, extras/bonus.mp4 1 MB
//   docs/       report.pdf 500 kB
//   notes.txt   200 kB
//   proj/       node_modules/lib.js 700 kB, main.c 10 kB
class InsightLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts are in French, so the language is set before the lists are made.
        Localizer::shared().setLanguage(Language::french);
        folder.file("movies/film.mkv", 3'000'000);
        folder.file("movies/extras/bonus.mp4", 1'000'000);
        folder.file("docs/report.pdf", 500'000);
        folder.file("notes.txt", 200'000);
        folder.file("proj/node_modules/lib.js", 700'000);
        folder.file("proj/main.c", 10'000);
    }
    // Runs while the model, the lists and the folder still exist, ahead of the members'
    // destructors.
    void TearDown() override { settle(); }

    void scan(ScanServices scanServices)
    {
        model = std::make_unique<ScanModel>(std::move(scanServices));
        largest = std::make_unique<LargestFilesModel>(*model);
        cleanup = std::make_unique<CleanupModel>(*model);
        changes = std::make_unique<ChangesModel>(*model);
        // Watched from before the scan, so the changes it brings to the lists are covered as well.
        watchModel(*largest);
        watchModel(*cleanup);
        watchModel(*changes);
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(scanToReady(*model, folder.root()));
        settle();
    }
    void scan() { scan(services.make()); }

    // The size as the tree holds it at the time of the call. `relative` must name an item of the
    // tree, and a figure from before a rescan must be read before it.
    int64_t sizeOf(std::string_view relative) const { return nodeAt(model->root().get(), relative)->size; }

    // The first member, hence built before SetUp() changes the language and destroyed after
    // everything else here.
    PreservedSettings preserved;
    HomeFolder folder;
    TestServices services;
    // Declared before the lists, which are built on it: members go in reverse order, so the lists
    // are destroyed first.
    std::unique_ptr<ScanModel> model;
    std::unique_ptr<LargestFilesModel> largest;
    std::unique_ptr<CleanupModel> cleanup;
    std::unique_ptr<ChangesModel> changes;
};

TEST_F(InsightLists, TheLargestFilesShowEachFileInItsFolderAsSeenFromTheDisplayedOne)
{
    scan();
    model->setSidebarMode(SidebarMode::largest);
    // By size and from any depth below the displayed folder: 3 MB, 1 MB, 700 kB, 500 kB, 200 kB,
    // 10 kB.
    EXPECT_EQ(titles(*largest), (std::vector<QString>{"film.mkv", "bonus.mp4", "lib.js", "report.pdf", "notes.txt",
                                                      "main.c"}));
    struct Expected {
        const char* detail;
        const char* relative;
        FileCategory family;
    };
    const Expected expected[] = {
        {"movies", "movies/film.mkv", FileCategory::video},
        {"movies/extras", "movies/extras/bonus.mp4", FileCategory::video},
        {"proj/node_modules", "proj/node_modules/lib.js", FileCategory::code},
        {"docs", "docs/report.pdf", FileCategory::document},
        {"à la racine du dossier", "notes.txt", FileCategory::document},
        {"proj", "proj/main.c", FileCategory::code},
    };
    for (int row = 0; row < largest->rowCount(); ++row) {
        // Same order as the titles checked above, so a row and its expectation share an index.
        const Expected& e = expected[row];
        const InsightRow& r = largest->row(row);
        SCOPED_TRACE(e.relative);
        EXPECT_EQ(r.detail, QString::fromUtf8(e.detail));
        EXPECT_EQ(r.accent, FileCategories::shades(e.family, 1));
        EXPECT_EQ(r.trailing, Fmt::bytes(sizeOf(e.relative)));
        EXPECT_EQ(r.trailingColor, Theme::textDim());
        EXPECT_FALSE(r.trailingSemibold);
        EXPECT_EQ(r.toolTip, (QStringList{QString::fromStdString(folder.path(e.relative)), FileCategories::label(e.family)}));
        // What a screen reader is given: the name first, then the size ahead of the folder.
        EXPECT_EQ(largest->data(largest->index(row), Qt::AccessibleTextRole).toString(), r.title);
        EXPECT_EQ(largest->data(largest->index(row), Qt::AccessibleDescriptionRole).toString(),
                  r.trailing + ", " + r.detail);
    }

    // Another displayed folder, other rows and other folders.
    model->open(nodeAt(model->root().get(), "movies"), folder.path("movies"));
    EXPECT_EQ(titles(*largest), (std::vector<QString>{"film.mkv", "bonus.mp4"}));
    EXPECT_EQ(largest->row(0).detail, "à la racine du dossier");
    // The folder is told from the displayed one, so the same file that read `movies/extras` now
    // reads `extras`.
    EXPECT_EQ(largest->row(1).detail, "extras");
}

TEST(LargestFilesModel, AFileLiesInItsFolderRelativeToTheDisplayedOneOrWholeOutsideIt)
{
    // This test has no fixture, so it keeps the settings itself before it changes the language.
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
    const struct {
        std::string path;
        std::string folder;
        const char* shown;
    } cases[] = {
        {"/data/a.txt", "/data", "à la racine du dossier"},
        {"/data/x/y/a.txt", "/data", "x/y"},
        {"/data/x/a.txt", "/data/x", "à la racine du dossier"},
        // Under "/" the base is "//", which no path begins with: the folder is written whole.
        {"/usr/lib/a.so", "/", "/usr/lib"},
        {"/vmlinuz", "/", "/"},
        // A sibling folder that merely begins alike.
        {"/database/a.txt", "/data", "/database"},
    };
    // The displayed folder is matched with its closing slash: /data/x/y loses `/data/` and leaves
    // `x/y`, while /database does not begin with `/data/` and stays whole.
    for (const auto& c : cases)
        EXPECT_EQ(LargestFilesModel::relative(c.path, c.folder).toStdString(), c.shown) << c.path << " in " << c.folder;
}

// Working out a list may walk a large folder: only the mode on show builds its rows.
TEST_F(InsightLists, AListIsBuiltWhenItsModeIsShownAndFollowsTheFolderAndTheLanguageThen)
{
    scan();
    // Made after the scan, so the counts below start at zero whatever the scan set off.
    QSignalSpy resets(largest.get(), &QAbstractItemModel::modelReset);
    EXPECT_EQ(largest->rowCount(), 0) << "not built while the contents show";
    // Displaying another folder while the list is out of sight must cost nothing yet. The rows for
    // `movies` are worked out at the change of mode below, in one reset.
    model->open(nodeAt(model->root().get(), "movies"), folder.path("movies"));
    EXPECT_EQ(resets.count(), 0);

    model->setSidebarMode(SidebarMode::largest);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(largest->rowCount(), 2);
    model->setSidebarMode(SidebarMode::cleanup);
    model->setSidebarMode(SidebarMode::largest);
    EXPECT_EQ(resets.count(), 1) << "shown again without a change: the same rows";

    // The list is on show this time, so it is built again at once.
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(largest->row(0).detail, "at the root of the folder");
    // Sizes are worded by language too, so the row must carry the new text and not one kept from
    // the French rows.
    EXPECT_EQ(largest->row(0).trailing, Fmt::bytes(sizeOf("movies/film.mkv")));
}

TEST_F(InsightLists, TheCleanupListOffersWhatItKnowsWithItsPlacesAndSaysNothingIsDeleted)
{
    scan();
    model->setSidebarMode(SidebarMode::cleanup);
    // Only `node_modules` is recognised among the scanned folders. The assertion stops the test
    // before a missing row is read.
    ASSERT_EQ(cleanup->rowCount(), 1);
    const InsightRow& npm = cleanup->row(0);
    EXPECT_EQ(npm.title, "Dépendances npm");
    EXPECT_EQ(npm.detail, "Reconstruites par « npm install ». Sans intérêt sur un projet dormant.");
    EXPECT_EQ(npm.accent, Theme::accent());
    EXPECT_EQ(npm.accentOpacity, 0.7);
    EXPECT_EQ(npm.trailing, Fmt::bytes(sizeOf("proj/node_modules")));
    EXPECT_EQ(npm.trailingColor, Theme::text());
    EXPECT_TRUE(npm.trailingSemibold);
    EXPECT_EQ(npm.toolTip, QStringList{QString::fromStdString(folder.path("proj/node_modules"))});
    EXPECT_EQ(cleanup->footer(), "Korvex se contente de montrer. Rien n'est supprimé sans passer par la mise à la "
                                 "corbeille, avec sa confirmation.");

    // Suggestions are limited to the displayed folder, and a PDF alone gives none.
    model->open(nodeAt(model->root().get(), "docs"), folder.path("docs"));
    EXPECT_TRUE(cleanup->isEmpty());
    EXPECT_EQ(cleanup->emptySymbol(), "sparkles");
    EXPECT_EQ(cleanup->emptyText(), "Rien de connu à récupérer ici. Les suggestions portent sur les caches, les "
                                    "données de développement et la corbeille.");
}

TEST_F(InsightLists, AFolderWithoutFilesShowsTheDocumentNote)
{
    // Holds a folder but no file at any depth, so the list is empty although the displayed folder
    // is not.
    folder.dir("empty/inner");
    scan();
    model->setSidebarMode(SidebarMode::largest);
    model->open(nodeAt(model->root().get(), "empty"), folder.path("empty"));
    EXPECT_TRUE(largest->isEmpty());
    EXPECT_EQ(largest->emptySymbol(), "doc");
    EXPECT_EQ(largest->emptyText(), "Aucun fichier dans ce dossier.");
}

// A row's click and its menu act on the model and the workspace, the chart's way.
TEST_F(InsightLists, RowsRevealTheirItemAndTheirMenusReachTheWorkspace)
{
    scan();
    model->setSidebarMode(SidebarMode::largest);
    const std::string bonus = folder.path("movies/extras/bonus.mp4");
    // Row 1 is the second largest file. The click displays the folder that holds it, selects it
    // there and brings the contents back to the sidebar.
    largest->click(1);
    EXPECT_EQ(model->selectedPath(), bonus);
    EXPECT_EQ(model->currentPath(), folder.path("movies/extras"));
    EXPECT_EQ(model->sidebarMode(), SidebarMode::contents);

    // Back to the scanned folder: from `movies/extras` the list would hold one file, and row 1
    // would not exist.
    model->goTo(0);
    model->setSidebarMode(SidebarMode::largest);
    MenuEntries menu = largest->menu(1);
    std::vector<QString> texts;
    for (const MenuEntry& entry : menu)
        texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<QString>{"Afficher dans le graphique", "Afficher dans le gestionnaire de fichiers",
                                           "Copier le chemin"}));
    // The entry that shows the item in the chart runs last, because it changes the displayed
    // folder and the mode the menu came from.
    menu[1].run();
    menu[2].run();
    EXPECT_EQ(services.workspace.revealed, std::vector<std::string>{bonus});
    EXPECT_EQ(services.workspace.copied, std::vector<std::string>{bonus});
    menu[0].run();
    EXPECT_EQ(model->selectedPath(), bonus);

    // The cleanup and changes lists offer no copy.
    model->goTo(0);
    model->setSidebarMode(SidebarMode::cleanup);
    menu = cleanup->menu(0);
    ASSERT_EQ(menu.size(), 2u);
    menu[1].run();
    EXPECT_EQ(services.workspace.revealed.back(), folder.path("proj/node_modules"));
    menu[0].run();
    EXPECT_EQ(model->selectedPath(), folder.path("proj/node_modules"));
    // For a folder, its parent is displayed with the folder selected in it, just as for a file; it
    // is not entered.
    EXPECT_EQ(model->currentPath(), folder.path("proj"));
}

// The real road: a first scan has nothing to compare with; a rescan after files were added,
// grown and removed lists them, largest change first.
TEST_F(InsightLists, ARescanListsWhatWasAddedGrownAndRemovedSinceTheFirstScan)
{
    scan();
    model->setSidebarMode(SidebarMode::changes);
    EXPECT_FALSE(changes->hasComparison());
    EXPECT_TRUE(changes->isEmpty());
    EXPECT_EQ(changes->emptySymbol(), "clock.arrow.circlepath");
    EXPECT_EQ(changes->emptyText(),
              "Première analyse de ce dossier. La prochaine montrera ce qui a changé entre les deux.");
    // Read now: the rescan brings a new tree, in which the film is missing and the notes have
    // another size.
    const int64_t film = sizeOf("movies/film.mkv");
    const int64_t notesBefore = sizeOf("notes.txt");
    const int64_t totalBefore = model->root()->size;

    // The film takes 3 MB away, while the new document adds 400 kB and the notes 700 kB. The total
    // therefore falls by about 1.9 MB, which the summary at the end relies on.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.path("movies/film.mkv"))));
    folder.file("docs/new.pdf", 400'000);
    folder.file("notes.txt", 900'000);
    model->rescan();
    // The comparison comes after the scan and through the event loop, so its arrival is what is
    // waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->comparison().has_value(); }, 20000));
    ASSERT_TRUE(changes->hasComparison());

    // Looked up by title, as folders whose size moved can take rows as well and shift the others.
    std::map<QString, InsightRow> byTitle;
    for (int row = 0; row < changes->rowCount(); ++row)
        byTitle[changes->row(row).title] = changes->row(row);
    // Checked first, because the lookups below would quietly add an empty row for a missing title.
    ASSERT_TRUE(byTitle.count("film.mkv") && byTitle.count("new.pdf") && byTitle.count("notes.txt"));
    const InsightRow& gone = byTitle["film.mkv"];
    EXPECT_EQ(gone.detail, "disparu · faisait " + Fmt::bytes(film));
    EXPECT_EQ(gone.trailing, minus + Fmt::bytes(film));
    EXPECT_EQ(gone.accent, Theme::accent());
    EXPECT_EQ(gone.trailingColor, Theme::accent());
    EXPECT_EQ(gone.toolTip, QStringList{QString::fromStdString(folder.path("movies/film.mkv"))});
    const InsightRow& added = byTitle["new.pdf"];
    EXPECT_EQ(added.detail, "nouveau · " + Fmt::bytes(sizeOf("docs/new.pdf")));
    EXPECT_EQ(added.trailing, "+" + Fmt::bytes(sizeOf("docs/new.pdf")));
    EXPECT_EQ(added.accent, Theme::growth());
    EXPECT_EQ(added.trailingColor, Theme::growth());
    const InsightRow& grown = byTitle["notes.txt"];
    EXPECT_EQ(grown.detail, Fmt::bytes(notesBefore) + " → " + Fmt::bytes(sizeOf("notes.txt")));
    EXPECT_EQ(grown.trailing, "+" + Fmt::bytes(sizeOf("notes.txt") - notesBefore));
    EXPECT_EQ(grown.accent, Theme::growth());

    // Largest change first.
    int64_t previous = INT64_MAX;
    // Growth and loss are ranked together by their absolute value, so a loss of 3 MB comes ahead
    // of a gain of 700 kB.
    for (const ScanChange& change : model->comparison()->changes) {
        const int64_t magnitude = std::abs(change.after - change.before);
        EXPECT_LE(magnitude, previous);
        previous = magnitude;
    }

    // The total shrank: the minus sign right against the size, the accent's arrow.
    const ChangesModel::Summary summary = changes->summary();
    EXPECT_EQ(summary.symbol, "arrow.down.right");
    EXPECT_EQ(summary.symbolColor, Theme::accent());
    EXPECT_EQ(summary.headline, minus + Fmt::bytes(totalBefore - model->root()->size) + " depuis la dernière analyse");
    // Only the ends of the sentence are compared: between them stands the moment of the first
    // scan, which differs from run to run.
    EXPECT_TRUE(summary.detail.startsWith("Comparé au ")) << summary.detail.toStdString();
    EXPECT_TRUE(summary.detail.endsWith(" · " + Fmt::bytes(totalBefore) + " à l'époque")) << summary.detail.toStdString();
}

// A digest keeps only the 800 largest items: a folder that shrank below the last of them is
// no longer recorded, yet it is still there, and so is its size now. Only what the tree no
// longer holds is gone.
TEST_F(InsightLists, ARescanCallsGoneOnlyWhatTheTreeNoLongerHolds)
{
    // With 850 files of 20 kB competing for the 800 places, `movies`, down to a poster of 5 kB,
    // and the emptied `extras` both fall out of the second digest while they stay in the tree.
    for (int i = 0; i < 850; ++i)
        folder.file("filler/" + std::to_string(i) + ".bin", 20'000);
    folder.file("movies/poster.jpg", 5'000);
    scan();
    std::map<QString, int64_t> before;
    // Keeps the last part of the path, so `movies/extras` is stored under `extras`, the title its
    // row will have. The sizes are taken before the files go.
    for (const char* item : {"movies", "movies/extras", "movies/film.mkv", "movies/extras/bonus.mp4"})
        before[QString::fromUtf8(item).section('/', -1)] = sizeOf(item);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.path("movies/film.mkv"))));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.path("movies/extras/bonus.mp4"))));
    model->rescan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->comparison().has_value(); }, 20000));
    // Makes sure that the folder is still in the new tree with its poster; without that, the case
    // of the shrunk folder would prove nothing.
    ASSERT_GT(sizeOf("movies"), 0);
    model->setSidebarMode(SidebarMode::changes);
    std::map<QString, InsightRow> byTitle;
    for (int row = 0; row < changes->rowCount(); ++row)
        byTitle[changes->row(row).title] = changes->row(row);

    const struct {
        const char* title;
        QString detail;
    } cases[] = {
        // Shrunk to its poster.
        {"movies", Fmt::bytes(before["movies"]) + " → " + Fmt::bytes(sizeOf("movies"))},
        // Emptied, yet still there.
        {"extras", Fmt::bytes(before["extras"]) + " → " + Fmt::bytes(0)},
        {"film.mkv", "disparu · faisait " + Fmt::bytes(before["film.mkv"])},
        {"bonus.mp4", "disparu · faisait " + Fmt::bytes(before["bonus.mp4"])},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(byTitle.count(c.title));
        EXPECT_EQ(byTitle[c.title].detail, c.detail);
    }
}

// Written-out figures, from a comparison the test chooses: every kind of change and every
// way the total can move.
TEST_F(InsightLists, EachChangeAndEachMoveOfTheTotalReadsAsWritten)
{
    // The sizes put a no-break space between number and unit, which a plain space in an expected
    // text would not match.
    const QString nbsp = QStringLiteral("\u00A0");
    struct Case {
        int64_t previousTotal;
        int64_t currentTotal;
        const char* symbol;
        ColorPair color;
        QString headline;
    };
    // The headline is the current total less the previous one: 8 MB against 10 gives a loss of 2,
    // and 11.5 against 10 a gain of 1.5. Both totals come from the comparison, not from the
    // scanned files.
    const Case cases[] = {
        {10'000'000, 10'000'000, "equal", Theme::accent(), "Taille inchangée"},
        {10'000'000, 8'000'000, "arrow.down.right", Theme::accent(), minus + "2" + nbsp + "Mo depuis la dernière analyse"},
        {10'000'000, 11'500'000, "arrow.up.right", Theme::growth(), "+1,5" + nbsp + "Mo depuis la dernière analyse"},
    };
    // Each entry gives the path, the name, the size before and the size after.
    const std::vector<ScanChange> recorded = {
        {"/x/shrank", "shrank", 3'000'000, 1'000'000},
        {"/x/new", "new", 0, 2'000'000},
        {"/x/grew", "grew", 1'000'000, 1'500'000},
        {"/x/empty", "empty", 0, 0},
    };
    // Only the previous digest records it, and the scanned tree does not hold it.
    const std::vector<ScanChange> unrecorded = {{"/x/gone", "gone", 700'000, 0}};
    // As the rows list them, largest change first.
    const char* names[] = {"shrank", "new", "gone", "grew", "empty"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        const PendingComparison comparison{QDateTime(QDate(2026, 3, 14), QTime(9, 5)), c.previousTotal,
                                           c.currentTotal, recorded, unrecorded};
        ScanServices scanServices = services.make();
        // Put in place before the scan, which calls it in its course. The comparison is copied
        // into the function, so it does not depend on this round's variable.
        scanServices.compareAndStore = [comparison](const ScanDigest&) { return comparison; };
        scan(std::move(scanServices));
        model->setSidebarMode(SidebarMode::changes);
        // Five rows are four recorded changes and the unrecorded one. Having them all is also what
        // makes the indexed reads below valid.
        ASSERT_TRUE(QTest::qWaitFor([&] { return changes->rowCount() == 5; }, 20000));

        const ChangesModel::Summary summary = changes->summary();
        EXPECT_EQ(summary.symbol, c.symbol);
        EXPECT_EQ(summary.symbolColor, c.color);
        EXPECT_EQ(summary.headline, c.headline);
        // The previous total is 10,000,000 in each of the three cases, so this text can stand
        // outside the table.
        EXPECT_EQ(summary.detail, "Comparé au " + Fmt::dateTime(comparison.previousDate) + " · 10" + nbsp +
                                      "Mo à l'époque");

        // Only an item that is larger than before takes the plus sign and the growth colour. The
        // item with 0 before and 0 after has not grown, so it gets the minus sign and the accent
        // although it is worded as new.
        const struct {
            QString detail;
            QString trailing;
            ColorPair tone;
        } rows[] = {
            {"3" + nbsp + "Mo → 1" + nbsp + "Mo", minus + "2" + nbsp + "Mo", Theme::accent()},
            {"nouveau · 2" + nbsp + "Mo", "+2" + nbsp + "Mo", Theme::growth()},
            {"disparu · faisait 700" + nbsp + "Ko", minus + "700" + nbsp + "Ko", Theme::accent()},
            {"1" + nbsp + "Mo → 1,5" + nbsp + "Mo", "+500" + nbsp + "Ko", Theme::growth()},
            // Nothing before is new, even when nothing is after either.
            {"nouveau · " + Fmt::bytes(0), minus + Fmt::bytes(0), Theme::accent()},
        };
        // `shrank` and `new` both moved by 2 MB and stay in the order in which they were recorded.
        // `gone`, with 700 kB, comes from the other list and is placed ahead of `grew`, with 500
        // kB.
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(changes->row(row).title, QString::fromUtf8(names[row]));
            EXPECT_EQ(changes->row(row).detail, rows[row].detail);
            EXPECT_EQ(changes->row(row).trailing, rows[row].trailing);
            EXPECT_EQ(changes->row(row).accent, rows[row].tone);
            EXPECT_EQ(changes->row(row).trailingColor, rows[row].tone);
        }
    }

    // The last case is still on the model, a gain of 1.5 MB, so its headline and the row of `gone`
    // must now read in English without a new scan.
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(changes->summary().headline, "+1.5 MB since the last scan");
    EXPECT_EQ(changes->row(2).detail, "gone · was 700 KB");
}

TEST_F(InsightLists, AComparisonWithoutChangesSaysNothingChanged)
{
    ScanServices scanServices = services.make();
    scanServices.compareAndStore = [](const ScanDigest&) {
        // Equal totals and two empty lists: a comparison exists, yet it has nothing to list.
        return PendingComparison{QDateTime::currentDateTime(), 5, 5, {}, {}};
    };
    scan(std::move(scanServices));
    model->setSidebarMode(SidebarMode::changes);
    // The row count stays at zero before and after the comparison arrives, so the wait has to be
    // on the comparison itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes->hasComparison(); }, 20000));
    EXPECT_TRUE(changes->isEmpty());
    // A different symbol and text from those of a first scan, so an empty list tells `nothing
    // changed` apart from `nothing to compare with`.
    EXPECT_EQ(changes->emptySymbol(), "equal.circle");
    EXPECT_EQ(changes->emptyText(), "Rien n'a changé depuis.");
}

} // namespace
