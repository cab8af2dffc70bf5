/*
 * Checks the sidebar's models end to end: a small folder is written to disk, scanned through a
 * ContentViewModel, and the resulting rows, figures and legend are compared with exact French
 * strings. Clicks, hovers and settings changes go in through the row model, the legend, the
 * window's hover or the shared DisplaySettings, and the effects are read back from the scan model
 * and the sidebar. Settings and language are process-wide singletons, so the fixture sets them
 * before it builds the window. The last two tests need neither disk nor window: they call
 * SidebarContents directly.
 */
#include "Chart/Theme.h"
#include "Support/PreservedSettings.h"
#include "Support/ScanModelTesting.h"
#include "Support/TreeBuilder.h"
#include "UI/Menus/MenuEntry.h"
#include "UI/ModelChecks.h"
#include "UI/UiFixtures.h"
#include "UI/WindowModel/ContentViewModel.h"
#include "UI/WindowModel/SidebarContents.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Sizes are whole blocks of 4 KiB, so that what a file takes on disk is what it holds.
constexpr int64_t filmA = 409'600;
// 50 blocks, against 100 for filmA, so the Films folder weighs 614,400 bytes.
constexpr int64_t filmB = 204'800;
// Half of what Films weighs. With the photo, the files add up to 614,400 + 307,200 + 61,440 =
// 983,040 bytes, the "983 Ko" of the header.
constexpr int64_t notes = 307'200;
constexpr int64_t photo = 61'440;
// Not a multiple of 4,096, and it need not be: this figure is handed over by the fixture's volume,
// not measured on a file. It brings the circle to 983,040 + 300,000 = 1,283,040 bytes, which every
// share in the contents list is taken from.
constexpr int64_t freeSpace = 300'000;

// The expected strings have a no-break space between number and unit, and the narrow one below
// before the percent sign. An ordinary space looks the same in a failure message but does not
// compare equal.
const QString nbsp = QStringLiteral("\u00a0");
const QString narrowNbsp = QStringLiteral("\u202f");

// A folder scanned by the window's view model on a volume whose free space closes the chart:
//   Films/        a.mkv 409,600, b.mp4 204,800
//   notes.pdf     307,200
//   photo.jpg     61,440
//   Cache/x.tmp, Dossier vide/, vide-1.txt … vide-3.txt: empty, too small to draw
class SidebarModelTest : public ::testing::Test {
protected:
    // Order matters here: files first, then language and display settings, then the services, then
    // the window that scans. A failed ASSERT in SetUp keeps the test body from running, so the
    // tests can rely on a finished scan and a layout.
    void SetUp() override
    {
        folder.file("Films/a.mkv", filmA);
        folder.file("Films/b.mp4", filmB);
        folder.file("notes.pdf", notes);
        folder.file("photo.jpg", photo);
        folder.file("Cache/x.tmp", 0);
        folder.dir("Dossier vide");
        for (const char* name : {"vide-1.txt", "vide-2.txt", "vide-3.txt"})
            folder.file(name, 0);
        // The expected texts are French unless a test switches language itself, so the machine's
        // own language must not decide.
        Localizer::shared().setLanguage(Language::french);
        DisplaySettings& display = DisplaySettings::shared();
        // These three settings are the starting point the tests count on: the free space band is
        // drawn, colours go by position, and no family is highlighted. Tests that need something
        // else change it themselves.
        display.setShowFreeSpace(true);
        display.setColorMode(ColorMode::position);
        display.setHighlighted(std::nullopt);
        scanServices = services.make();
        // Replaces the volume lookup with fixed figures whatever path is asked for, so that the
        // band and the percentages do not depend on the disk the tests run on. It has to be in
        // place before the services are passed to the window.
        scanServices.volumeFigures = [](const std::string&) {
            VolumeInfo volume;
            volume.name = QStringLiteral("Test");
            volume.total = 2'000'000;
            volume.free = freeSpace;
            return std::optional<VolumeInfo>(volume);
        };
        window = std::make_unique<ContentViewModel>(scanServices);
        // Both models are watched before the scan starts, so the changes it causes in them are
        // covered as well.
        watchModel(rows());
        watchModel(sidebar().legend());
        ASSERT_TRUE(scanToReady(window->model(), folder.root()));
        ASSERT_TRUE(window->layout());
    }

    void TearDown() override
    {
        // The window goes first, so that whatever settle() still lets run does so without a view
        // model.
        window.reset();
        settle();
    }

    SidebarViewModel& sidebar() { return window->sidebar(); }
    SidebarRowsModel& rows() { return window->sidebar().contents(); }
    ScanModel& model() { return window->model(); }

    // Lists what is shown from top to bottom, the summary row and any unfolded smaller items
    // included.
    std::vector<QString> names()
    {
        std::vector<QString> shown;
        for (int i = 0; i < rows().rowCount(); ++i)
            shown.push_back(rows().row(i).name);
        return shown;
    }

    // Gives the first row with that name, or -1 when none is shown. A smaller item is found only
    // while the list is unfolded, and its number holds only until the rows change, which is why
    // the tests look rows up again by name.
    int rowNamed(const QString& name)
    {
        for (int i = 0; i < rows().rowCount(); ++i) {
            if (rows().row(i).name == name)
                return i;
        }
        return -1;
    }

    // Reads through data() and a model index, the way a Qt view does, so the role texts are
    // checked and not just the Row struct.
    QString text(int row, int role) { return rows().data(rows().index(row), role).toString(); }

    // Goes into a child of the root by way of the scan model, not through a row. The ASSERT inside
    // returns from this helper alone; the calling test goes on after a failure.
    void enter(const char* name)
    {
        model().open(nodeAt(model().root().get(), name), folder.path(name));
        ASSERT_TRUE(window->layout());
    }

    // Members are destroyed in reverse order of declaration, so this one outlives all the others,
    // and the folder and services outlive the window that was built on them.
    PreservedSettings preserved;
    TestServices services;
    HomeFolder folder;
    ScanServices scanServices;
    std::unique_ptr<ContentViewModel> window;
};

// ---- The contents list ----

TEST_F(SidebarModelTest, TheContentsListTheFirstRingInOrderWithTheBandAndWithoutWhatIsTooSmall)
{
    using Kind = SidebarRowsModel::RowKind;
    // Each share is the size over the 1,283,040 bytes of the circle, band included: 614,400 gives
    // 47.9 %, 307,200 gives 23.9 %, 61,440 gives 4.8 % and the free 300,000 gives 23.4 %. The band
    // comes last although it weighs more than the photo, and it is neither an item nor a folder.
    const struct {
        QString name;
        QString size;
        bool isItem;
        bool isFolder;
        QString accessible; // size and share of the circle, for assistive technology
    } expected[] = {
        {QStringLiteral("Films"), "614" + nbsp + "Ko", true, true, "614" + nbsp + "Ko, 47,9" + narrowNbsp + "%"},
        {QStringLiteral("notes.pdf"), "307" + nbsp + "Ko", true, false, "307" + nbsp + "Ko, 23,9" + narrowNbsp + "%"},
        {QStringLiteral("photo.jpg"), "61" + nbsp + "Ko", true, false, "61" + nbsp + "Ko, 4,8" + narrowNbsp + "%"},
        {QStringLiteral("Espace libre"), "300" + nbsp + "Ko", false, false,
         "300" + nbsp + "Ko, 23,4" + narrowNbsp + "%"},
    };
    // Fatal checks, because the loop below reads four rows by index. As sectorRows() counts the
    // rows before the summary, it is also the summary's own index, which later tests use.
    ASSERT_EQ(rows().sectorRows(), 4);
    ASSERT_EQ(rows().rowCount(), 5) << "the four rows and the summary of the smaller items";
    for (int i = 0; i < 4; ++i) {
        const SidebarRowsModel::Row row = rows().row(i);
        EXPECT_EQ(row.kind, Kind::sector) << i;
        EXPECT_EQ(row.name, expected[i].name) << i;
        EXPECT_EQ(row.size, expected[i].size) << i;
        EXPECT_EQ(row.isItem, expected[i].isItem) << i;
        EXPECT_EQ(row.isFolder, expected[i].isFolder) << i;
        EXPECT_EQ(text(i, Qt::AccessibleTextRole), expected[i].name) << i;
        EXPECT_EQ(text(i, Qt::AccessibleDescriptionRole), expected[i].accessible) << i;
    }
    EXPECT_EQ(rows().kind(4), Kind::summary);

    EXPECT_EQ(text(1, Qt::ToolTipRole), "notes.pdf : 307" + nbsp + "Ko · 23,9" + narrowNbsp + "%");
    // What a band stands for, on a second line.
    EXPECT_EQ(text(3, Qt::ToolTipRole), "Espace libre : 300" + nbsp + "Ko · 23,4" + narrowNbsp +
                                            "%\nEspace disponible sur le volume, tel que le système le compte.");
    // The tooltip puts the name in guillemets; the accessible name leaves them out.
    EXPECT_EQ(rows().enterToolTip(0), QStringLiteral("Entrer dans « Films »"));
    EXPECT_EQ(rows().enterAccessibleName(0), QStringLiteral("Entrer dans Films"));
}

TEST_F(SidebarModelTest, TheSmallerItemsAreCountedSummedAndUnfoldInTheFoldersOrder)
{
    // The five are Cache, Dossier vide and vide-1 to vide-3. Cache counts as one item: the x.tmp
    // inside it is not listed at this level.
    const int summary = rows().sectorRows();
    const SidebarRowsModel::Row folded = rows().row(summary);
    EXPECT_EQ(folded.name, QStringLiteral("5 éléments plus petits"));
    EXPECT_EQ(folded.size, QStringLiteral("Zéro") + nbsp + QStringLiteral("octet"));
    EXPECT_FALSE(folded.expanded);
    EXPECT_EQ(text(summary, Qt::ToolTipRole), QStringLiteral("Trop petits pour être dessinés, mais listés ici"));

    // One rowsInserted for all five rows: unfolding adds them as a single block below the summary,
    // which keeps its place.
    QSignalSpy inserted(&rows(), &QAbstractItemModel::rowsInserted);
    rows().click(summary);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_TRUE(rows().row(summary).expanded);
    EXPECT_EQ(text(summary, Qt::ToolTipRole), QStringLiteral("Replier"));
    // Equal sizes keep the folder's order: by name, capitals first.
    EXPECT_EQ(names(), (std::vector<QString>{QStringLiteral("Films"), QStringLiteral("notes.pdf"),
                                             QStringLiteral("photo.jpg"), QStringLiteral("Espace libre"),
                                             QStringLiteral("5 éléments plus petits"), QStringLiteral("Cache"),
                                             QStringLiteral("Dossier vide"), QStringLiteral("vide-1.txt"),
                                             QStringLiteral("vide-2.txt"), QStringLiteral("vide-3.txt")}));
    const SidebarRowsModel::Row cache = rows().row(rowNamed(QStringLiteral("Cache")));
    EXPECT_EQ(cache.kind, SidebarRowsModel::RowKind::smallItem);
    EXPECT_TRUE(cache.isFolder);
    EXPECT_FALSE(rows().row(rowNamed(QStringLiteral("vide-1.txt"))).isFolder);
    EXPECT_EQ(text(rowNamed(QStringLiteral("vide-2.txt")), Qt::ToolTipRole),
              "vide-2.txt : Zéro" + nbsp + "octet · 0,0" + narrowNbsp + "%");

    // Folding takes the five rows away again and leaves the summary as the last row, at index
    // sectorRows().
    rows().toggleSmallItems();
    EXPECT_EQ(rows().rowCount(), summary + 1);
}

TEST_F(SidebarModelTest, ASmallItemIsSelectedEnteredAndOfferedToTheTrashByItsOwnPath)
{
    const int summary = rows().sectorRows();
    rows().toggleSmallItems();

    // A smaller item has no sector of its own on the chart, so its row has to find both the path
    // and the tree node for the selection.
    rows().click(rowNamed(QStringLiteral("vide-1.txt")));
    EXPECT_EQ(model().selectedPath(), folder.path("vide-1.txt"));
    ASSERT_TRUE(model().selectedNode());
    EXPECT_EQ(model().selectedNode()->name(), "vide-1.txt");
    EXPECT_EQ(rows().selectedRow(), rowNamed(QStringLiteral("vide-1.txt")));

    // A file or an empty folder cannot be entered.
    rows().open(rowNamed(QStringLiteral("vide-1.txt")));
    // The stack still holds the root alone: neither attempt went down a level.
    rows().open(rowNamed(QStringLiteral("Dossier vide")));
    EXPECT_EQ(model().nodeStack().size(), 1u);

    // The menu: the file manager, the path, the Trash.
    const MenuEntries menu = rows().menu(rowNamed(QStringLiteral("vide-2.txt")));
    // Separators become a dash, so a single comparison covers the texts, their order and the place
    // of the separator.
    std::vector<QString> texts;
    for (const MenuEntry& entry : menu)
        texts.push_back(entry.kind == MenuEntry::Kind::separator ? QStringLiteral("—") : entry.text);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("Afficher dans le gestionnaire de fichiers"),
                                           QStringLiteral("Copier le chemin"), QStringLiteral("—"),
                                           QStringLiteral("Mettre à la corbeille…")}));
    EXPECT_TRUE(menu.back().destructive);
    // Opening the menu did nothing by itself: the entries act when run, and each list of the test
    // workspace then holds exactly one path, that of the row the menu was made for.
    menu[0].run();
    menu[1].run();
    const std::string path = folder.path("vide-2.txt");
    EXPECT_EQ(services.workspace.revealed, std::vector<std::string>{path});
    EXPECT_EQ(services.workspace.copied, std::vector<std::string>{path});
    menu.back().run();
    ASSERT_TRUE(model().trashRequest());
    EXPECT_EQ(model().trashRequest()->path, folder.path("vide-2.txt"));
    EXPECT_EQ(model().trashRequest()->name, QStringLiteral("vide-2.txt"));
    EXPECT_FALSE(model().trashRequest()->isDir);
    // The id is kept because the request is cleared before the same entry runs again. Path and
    // name are equal the second time, so only the id tells the two requests apart.
    const QUuid first = model().trashRequest()->id;
    model().setTrashRequest(std::nullopt);
    menu.back().run();
    ASSERT_TRUE(model().trashRequest());
    EXPECT_NE(model().trashRequest()->id, first) << "a new request each time";
    model().setTrashRequest(std::nullopt);

    // An item gone from the disk since the scan: the guard says why, and nothing is asked.
    const MenuEntries goneMenu = rows().menu(rowNamed(QStringLiteral("vide-3.txt")));
    // The menu was made while the file still existed, so the check has to take place when the
    // entry runs, not when the menu is built.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.path("vide-3.txt"))));
    goneMenu.back().run();
    EXPECT_FALSE(model().trashRequest());
    ASSERT_TRUE(model().errorMessage());
    EXPECT_FALSE(model().errorMessage()->isEmpty());

    // A folder with something inside is entered; back in this one, its smaller items are folded.
    rows().open(rowNamed(QStringLiteral("Cache")));
    EXPECT_EQ(model().currentPath(), folder.path("Cache"));
    model().goUp();
    // Unfolding does not survive a change of folder, unlike a new chart of the same folder, which
    // keeps it.
    EXPECT_FALSE(rows().isExpanded());
    EXPECT_EQ(rows().rowCount(), summary + 1);
}

// Back up from a folder, the rows know the one that leads back to it: the folder's own row,
// or the summary when it is among the smaller items. Any other new chart has none.
TEST_F(SidebarModelTest, BackUpFromAFolderTheRowThatLeadsBackToItIsKnown)
{
    // The row is -1 when there is nothing to lead back to, as here, where no folder has been left
    // yet.
    EXPECT_EQ(rows().returnRow(), -1) << "the first chart";
    const int films = rowNamed(QStringLiteral("Films"));
    rows().open(films);
    EXPECT_EQ(rows().returnRow(), -1) << "down into a folder";
    model().goUp();
    EXPECT_EQ(rows().returnRow(), films);

    // Cache has a row of its own only while the list is unfolded. Coming back folds it, so the
    // summary at sectorRows() is the nearest row that leads there.
    rows().toggleSmallItems();
    rows().open(rowNamed(QStringLiteral("Cache")));
    ASSERT_EQ(model().currentPath(), folder.path("Cache"));
    model().goUp();
    EXPECT_EQ(rows().returnRow(), rows().sectorRows()) << "the summary, folded again";

    // A new colour mode makes a new chart without any move between folders, and that is enough to
    // forget the row.
    DisplaySettings::shared().setColorMode(ColorMode::type);
    EXPECT_EQ(rows().returnRow(), -1) << "the same folder coloured again";
}

TEST_F(SidebarModelTest, RowsAreRebuiltForANewChartNotForAHoverOrASelection)
{
    // A reset would make a view drop its state for the whole list, so hover and selection must go
    // through dataChanged alone.
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(&rows(), &QAbstractItemModel::dataChanged);
    rows().enter(0);
    rows().select(1);
    // Index 2 of the first ring is photo.jpg. The hover moves there from row 0, so the change
    // comes from outside the row model and still has to reach its rows.
    window->hover().set(window->layout()->rings(1)[2]);
    EXPECT_EQ(resets.count(), 0);
    // A lower bound, since one step can touch two rows: the one that loses the state and the one
    // that gains it.
    EXPECT_GE(changes.count(), 3);
    for (const QList<QVariant>& change : changes) {
        // The first two arguments of dataChanged are the top left and bottom right indexes; equal
        // rows mean the signal covers a single row.
        EXPECT_EQ(change[0].toModelIndex().row(), change[1].toModelIndex().row()) << "one row at a time";
    }

    // Unfolded, the smaller items stay unfolded for another chart of the same folder.
    rows().toggleSmallItems();
    DisplaySettings::shared().setColorMode(ColorMode::type);
    // The count is still 1 after both steps: the new colours reset the rows, while the unfolding
    // before them did not.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_TRUE(rows().isExpanded());
    // Six more than the sector rows: the summary and the five smaller items.
    EXPECT_EQ(rows().rowCount(), rows().sectorRows() + 6);
}

TEST_F(SidebarModelTest, ARowLeftClearsTheHoverOnlyWhileItIsStillItsOwn)
{
    // Everything is read from the window's single hover, which the rows and the chart share.
    const Hover& hover = window->hover();
    const auto hoveredName = [&]() { return hover.segment() ? hover.segment()->name : QStringLiteral("none"); };
    rows().enter(0);
    EXPECT_EQ(hoveredName(), QStringLiteral("Films"));
    EXPECT_TRUE(rows().row(0).hovered);
    // From row A to row B: B's enter comes first, A's leave finds B and leaves it.
    rows().enter(1);
    // The late leave of row 0 must not wipe out the hover that row 1 has just set.
    rows().leave(0);
    EXPECT_EQ(hoveredName(), QStringLiteral("notes.pdf"));
    EXPECT_FALSE(rows().row(0).hovered);
    EXPECT_TRUE(rows().row(1).hovered);
    // The chart took the hover meanwhile: the row's leave leaves it too.
    window->hover().set(window->layout()->rings(1)[2]);
    rows().leave(1);
    EXPECT_EQ(hoveredName(), QStringLiteral("photo.jpg"));
    EXPECT_TRUE(rows().row(2).hovered) << "a first-ring sector lights its row";
    rows().leave(2);
    EXPECT_EQ(hoveredName(), QStringLiteral("none"));
    // A deeper sector has no row.
    window->hover().set(window->layout()->rings(2)[0]);
    // The hovered file lies inside Films, yet the Films row stays unlit too: a row answers to its
    // own sector and not to those beneath it.
    for (int i = 0; i < rows().sectorRows(); ++i)
        EXPECT_FALSE(rows().row(i).hovered) << i;
}

TEST_F(SidebarModelTest, ASectorsRowIsShownSelectedOnlyForAFileOrFolder)
{
    // The signal carries the new row, so the spy shows the whole course: 0 when Films is clicked,
    // then -1 when the band clears the selection.
    QSignalSpy moves(&rows(), &SidebarRowsModel::selectedRowChanged);
    rows().click(0);
    EXPECT_EQ(model().selectedPath(), folder.path("Films"));
    EXPECT_EQ(rows().selectedRow(), 0);
    // The band selects nothing, and nothing shows selected.
    rows().click(3);
    EXPECT_FALSE(model().selectedPath());
    EXPECT_EQ(rows().selectedRow(), -1);
    ASSERT_EQ(moves.count(), 2);
    EXPECT_EQ(moves[0][0].toInt(), 0);
    EXPECT_EQ(moves[1][0].toInt(), -1);
    // A double click, Return or the chevron enter a folder; a file stays where it is.
    rows().open(1);
    // A stack of one is the root: opening notes.pdf led nowhere.
    EXPECT_EQ(model().nodeStack().size(), 1u);
    rows().open(0);
    EXPECT_EQ(model().currentPath(), folder.path("Films"));
}

// ---- The header ----

TEST_F(SidebarModelTest, TheFiguresSayWhatWasMeasuredWhileBandsCloseTheCircle)
{
    // The last part of the path is the folder's own name, which the title shows for the root as
    // for any other folder.
    EXPECT_EQ(sidebar().title(), QString::fromStdString(folder.root()).section('/', -1));
    // The total is that of the circle, 983,040 measured + 300,000 free = 1,283,040 bytes, while
    // the measured figure beside it leaves the band out.
    EXPECT_EQ(sidebar().total(), "1,3" + nbsp + "Mo");
    // The eight files include the four empty ones, x.tmp and vide-1 to vide-3. The four listed are
    // the sector rows, band included and smaller items left out.
    EXPECT_EQ(sidebar().figures(), "8 fichiers · 983" + nbsp + "Ko mesurés · 4 éléments listés");
    EXPECT_EQ(sidebar().figuresToolTip(), "Le cercle représente le disque entier. 983" + nbsp +
                                              "Ko ont été mesurés fichier par fichier ; le reste vient des "
                                              "chiffres du système.");

    // Without the band, the circle is the folder.
    DisplaySettings::shared().setShowFreeSpace(false);
    // The measured part is named only while a band is drawn. Without one it would repeat the
    // total, and the explanation in the tooltip goes with it.
    EXPECT_EQ(sidebar().figures(), QStringLiteral("8 fichiers · 3 éléments listés"));
    EXPECT_EQ(sidebar().figuresToolTip(), QString());
    DisplaySettings::shared().setShowFreeSpace(true);
    // The free space setting is on again, yet Films shows no measured part and counts just its two
    // files: the band belongs to the root's circle.
    enter("Films");
    EXPECT_EQ(sidebar().title(), QStringLiteral("Films"));
    EXPECT_EQ(sidebar().total(), "614" + nbsp + "Ko");
    EXPECT_EQ(sidebar().figures(), QStringLiteral("2 fichiers · 2 éléments listés"));

    // The figures are read again with no new scan or chart, so the text has to follow the language
    // at once.
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(sidebar().figures(), QStringLiteral("2 files · 2 items listed"));
}

TEST_F(SidebarModelTest, TheDotTakesTheFoldersFamilyWhileColouringByFamily)
{
    // By position the dot has the accent colour and nothing to explain; by family it takes the
    // heaviest family's first-ring shade and names it.
    EXPECT_EQ(sidebar().dotColor().dark, Theme::accent().dark);
    EXPECT_EQ(sidebar().dotToolTip(), QString());
    DisplaySettings::shared().setColorMode(ColorMode::type);
    // Films weighs most, and it holds videos.
    EXPECT_EQ(sidebar().dotColor().dark, FileCategories::shades(FileCategory::video, 1).dark);
    EXPECT_EQ(sidebar().dotToolTip(), QStringLiteral("Vidéos"));
}

TEST_F(SidebarModelTest, TheModeIsTheScanModelsOwn)
{
    QSignalSpy changed(&sidebar(), &SidebarViewModel::changed);
    // The sidebar passes the mode on to the scan model and reads it back from there, so a change
    // made by either side shows in both.
    sidebar().setMode(SidebarMode::cleanup);
    EXPECT_EQ(model().sidebarMode(), SidebarMode::cleanup);
    EXPECT_EQ(sidebar().mode(), SidebarMode::cleanup);
    EXPECT_GE(changed.count(), 1);
    model().reveal(folder.path("notes.pdf"));
    EXPECT_EQ(sidebar().mode(), SidebarMode::contents) << "showing an item on the chart shows the contents";
    EXPECT_EQ(SidebarViewModel::pickerAccessibleName(), QStringLiteral("Contenu de la liste"));
}

// ---- The family legend ----

TEST_F(SidebarModelTest, TheLegendsTotalsAreTheFoldersBreakdownLargestFirst)
{
    EXPECT_FALSE(sidebar().showsLegend()) << "colouring by position";
    DisplaySettings::shared().setColorMode(ColorMode::type);
    EXPECT_TRUE(sidebar().showsLegend());
    FamilyLegendModel& legend = sidebar().legend();
    // Computed afresh from the current folder's tree, as an independent reference for what the
    // sidebar reports.
    const CategoryBreakdown breakdown = CategoryBreakdown::compute(model().current().get());
    EXPECT_EQ(sidebar().breakdown(), breakdown);
    const auto ranked = breakdown.ranked();
    ASSERT_EQ(legend.rowCount(), int(ranked.size()));
    // Shares here are of the 983,040 measured bytes, not of the circle: free space belongs to no
    // family. So video has 614,400 / 983,040 = 0.625 here, against 47.9 % in the contents list.
    // The empty files weigh nothing and add no row.
    const struct {
        FileCategory family;
        int64_t bytes;
        QString label;
        QString size;
        double share;
    } expected[] = {
        {FileCategory::video, filmA + filmB, QStringLiteral("Vidéos"), "614" + nbsp + "Ko", 0.625},
        {FileCategory::document, notes, QStringLiteral("Documents"), "307" + nbsp + "Ko", 0.3125},
        {FileCategory::image, photo, QStringLiteral("Images"), "61" + nbsp + "Ko", 0.0625},
    };
    ASSERT_EQ(legend.rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const FamilyLegendModel::Row row = legend.row(i);
        EXPECT_EQ(ranked[size_t(i)].first, expected[i].family) << i;
        EXPECT_EQ(ranked[size_t(i)].second, expected[i].bytes) << i;
        EXPECT_EQ(row.family, expected[i].family) << i;
        EXPECT_EQ(row.firstShade, FileCategories::shades(expected[i].family, 1)) << i;
        EXPECT_EQ(row.deepestShade, FileCategories::shades(expected[i].family, int(window->layout()->ringCount())))
            << i << ": the swatch reaches the chart's deepest ring";
        EXPECT_EQ(row.label, expected[i].label) << i;
        EXPECT_EQ(row.size, expected[i].size) << i;
        EXPECT_DOUBLE_EQ(row.share, expected[i].share) << i;
        EXPECT_EQ(legend.data(legend.index(i), Qt::AccessibleTextRole).toString(),
                  expected[i].label + ", " + expected[i].size)
            << i;
    }
}

TEST_F(SidebarModelTest, AClickOnAFamilyHighlightsItAndAgainOrShowAllBringsEveryFamilyBack)
{
    DisplaySettings& display = DisplaySettings::shared();
    display.setColorMode(ColorMode::type);
    FamilyLegendModel& legend = sidebar().legend();
    // The hint is the last line of the tooltip, so the text is cut at its last line break and what
    // comes before is ignored.
    const auto hint = [&](int row) {
        return legend.data(legend.index(row), Qt::ToolTipRole).toString().section('\n', -1);
    };
    EXPECT_EQ(hint(1), QStringLiteral("Cliquez pour n'afficher que cette famille."));
    // Rows follow the order of weight: 0 is video, 1 documents, 2 images. A toggle on the
    // highlighted family clears the highlight; on another one it moves it there, so at most one is
    // highlighted.
    legend.toggle(1);
    EXPECT_EQ(display.highlighted(), FileCategory::document);
    EXPECT_TRUE(legend.hasHighlight());
    EXPECT_TRUE(legend.row(1).highlighted);
    EXPECT_EQ(hint(1), QStringLiteral("Cliquez pour revoir toutes les familles."));
    legend.toggle(0);
    EXPECT_EQ(display.highlighted(), FileCategory::video) << "another family takes the highlight";
    legend.toggle(0);
    EXPECT_FALSE(display.highlighted());
    // showAll() clears the highlight whichever row set it.
    legend.toggle(2);
    legend.showAll();
    EXPECT_FALSE(display.highlighted());

    // The hint reads in French in every language; the rest follows the language.
    Localizer::shared().setLanguage(Language::english);
    const QString tip = legend.data(legend.index(0), Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Video\n"))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral("\n\nCliquez pour n'afficher que cette famille."))) << tip.toStdString();
    EXPECT_EQ(FamilyLegendModel::title(), QStringLiteral("Breakdown by type"));
}

// ---- An empty folder ----

TEST_F(SidebarModelTest, AFolderWithNothingToDrawShowsAsEmptyWithoutSmallerItemsOrLegend)
{
    // Colouring by family would bring up the legend, so its absence below comes from the empty
    // folder and not from the colour mode.
    DisplaySettings::shared().setColorMode(ColorMode::type);
    enter("Cache");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(rows().rowCount(), 0) << "its one empty file is too small to draw, and a sub-folder has no band";
    // The small item is still counted although no summary row stands for it: with nothing drawn,
    // the list gives way to the empty folder text.
    EXPECT_EQ(rows().smallItemCount(), 1u);
    EXPECT_FALSE(sidebar().showsLegend());
    EXPECT_EQ(SidebarViewModel::emptyFolderText(), QStringLiteral("Dossier vide"));
}

// ---- What the list is made of ----

TEST(SidebarContents, TheHiddenChildrenAreThoseNoRowStandsForByIdentity)
{
    // The tree is built in memory, with sizes chosen to fall well on either side of what is drawn:
    // two large files, and 41 of 20 or 30 bytes.
    TreeBuilder b;
    std::vector<FileNode*> kids = {b.file("big.bin", 1'000'000), b.file("same", 500'000)};
    // Names made valid may collide: the small one is hidden, the drawn one is a row.
    FileNode* twin = b.file("same", 30);
    // Matched by name, this node would pass for the drawn "same" and be lost, leaving 40 hidden
    // items and 800 bytes instead of 41 and 830.
    kids.push_back(twin);
    for (int i = 0; i < 40; ++i)
        kids.push_back(b.file("tiny-" + std::to_string(i), 20));
    FileNode* root = b.folder("", kids);
    const SunburstLayout layout(*root, "/", ColorMode::position, {}, std::nullopt, ColorScheme::dark);

    // The layout tells which children have a sector, the folder gives all of its children, and the
    // path is the prefix for the hidden ones.
    const SidebarContents contents = SidebarContents::of(&layout, root, "/");
    ASSERT_EQ(contents.rows.size(), 2u) << "the grouped sector is no row";
    EXPECT_EQ(contents.rows[1]->name, QStringLiteral("same"));
    ASSERT_EQ(contents.hidden.size(), 41u);
    EXPECT_EQ(contents.hidden.front(), twin) << "largest first";
    EXPECT_EQ(contents.hiddenBytes, 30 + 40 * 20);
    EXPECT_EQ(contents.total, layout.total());
    // Below the root folder, one slash.
    EXPECT_EQ(contents.hiddenPath(0), "/same");
    // The forty items of equal size keep the order they were added in, so tiny-0 comes right after
    // the larger twin.
    EXPECT_EQ(contents.hiddenPath(1), "/tiny-0");
    EXPECT_EQ(SidebarContents::of(&layout, root, "/data").hiddenPath(1), "/data/tiny-0");

    // No chart, nothing; no folder, the rows alone.
    EXPECT_TRUE(SidebarContents::of(nullptr, root, "/").rows.empty());
    // Without the folder its children are unknown, so nothing can be listed as hidden.
    EXPECT_TRUE(SidebarContents::of(&layout, nullptr, "/").hidden.empty());
}

TEST(SidebarContents, AShareIsItsPartOfTheCircleAndNothingOfACircleOfNoBytes)
{
    // The last two cases have a total of zero and a negative one: the share is then 0 and no
    // division takes place, so neither an infinite nor a negative share can reach the percentages.
    const struct {
        int64_t size;
        int64_t total;
        double share;
    } cases[] = {{50, 100, 0.5}, {0, 100, 0}, {100, 100, 1}, {7, 0, 0}, {7, -3, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SidebarContents::share(c.size, c.total), c.share) << c.size << " of " << c.total;
}

} // namespace
