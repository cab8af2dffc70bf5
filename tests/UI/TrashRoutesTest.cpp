/*
 * Sends one item to the Trash through each route of the window and checks that exactly the bytes
 * asked for leave the disk, while an item whose name reads the same stays. A case names a route,
 * an item and its twin; the fixture puts both on disk, and ask() replays the route's clicks and
 * keys until the confirmation dialog should be up. The test then confirms, waits for the move and
 * compares the disk, the Trash and the scanned tree. The folder has to be scanned before ask()
 * runs, since the routes look their item up in the model.
 */
#include "UI/WindowTesting.h"

#include "Platform/TrashFolder.h"
#include "Support/CaseName.h"
#include "Support/FixtureTree.h"
#include "Support/TreeChecks.h"
#include "UI/Bars/DetailBar.h"
#include "UI/Search/SearchPanel.h"
#include "UI/Search/SearchResultList.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/EntryMenu.h"
#include "UI/Style/GhostButton.h"
#include "UI/Window/WindowAlerts.h"
#include "UI/WindowModel/SidebarRowsModel.h"
#include "UI/WindowModel/SidebarViewModel.h"

#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Two names that read alike once the byte that is not UTF-8 is shown as U+FFFD: a file of
// each, and a folder of each.
constexpr const char* invalidFile = "rapport\xFF.iso";
// The bytes EF BF BD are U+FFFD itself in UTF-8, so this name is valid. A path that went through a
// QString and back would come out as this one, whichever of the two was asked for.
constexpr const char* lookAlikeFile = "rapport\xEF\xBF\xBD.iso";
constexpr const char* invalidFolder = "dossier\xFF";
constexpr const char* lookAlikeFolder = "dossier\xEF\xBF\xBD";

// Every way the window asks for an item to go to the Trash.
enum class Route { chart, detailBar, row, searchHit };

struct Case {
    const char* what;
    Route route;
    const char* item; // below the scanned folder
    const char* twin; // the other name that reads the same
};

// GoogleTest finds this by argument-dependent lookup and prints the sentence for a failing case.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class TrashRoutes : public WindowTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Sizes differ within each pair, 50,000 against 16 and 40,000 against 20,000, so the size
        // in the trash request tells which twin was picked.
        folder.file(invalidFile, 50'000);
        folder.file(lookAlikeFile, 16);
        folder.file(std::string(invalidFolder) + "/dedans.bin", 40'000);
        folder.file(std::string(lookAlikeFolder) + "/dedans.bin", 20'000);
        services.workspace.movesForReal = true;
    }
    void TearDown() override
    {
        // The test expects exactly one name in the Trash, so nothing may be left there for the
        // next case.
        removeTree(TrashFolder::homePath());
        WindowTest::TearDown();
    }

    // Clicks the last entry of an open menu, after comparing its text so that a reordered menu
    // fails instead of triggering something else. A failed ASSERT leaves only this function; the
    // test then stops on the absent dialog.
    void clickEntry(EntryMenu* menu, const QString& text)
    {
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* entry = menu->actions().back();
        ASSERT_EQ(entry->text(), text);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    // The button acts on the current selection, so the item has to be selected first.
    void fromTheDetailBar() { QTest::mouseClick(view->detailBar()->buttons()[2], Qt::LeftButton); }

    // Asks for `relative` to go, the way the route does.
    void ask(Route route, const std::string& relative)
    {
        const QString trashEntry = QStringLiteral("Mettre à la corbeille…");
        ScanModel& model = view->model();
        switch (route) {
        case Route::chart: {
            const QPoint at = on(segment(relative));
            QTest::mouseMove(window(), at);
            QTest::mouseClick(window(), Qt::RightButton, {}, at);
            clickEntry(view->contextMenu().menu(), trashEntry);
            break;
        }
        case Route::detailBar:
            model.select(nodeAt(model.root().get(), relative), folder.path(relative));
            fromTheDetailBar();
            break;
        case Route::row: {
            SidebarRowsView& list = *view->sidebar()->rowsView();
            // The row is looked up by the segment's id: the twins show the same title, so text
            // could not tell them apart.
            const int row = view->viewModel().sidebar().contents().rowOfSegment(segment(relative).id);
            const QPoint at = list.viewport()->mapTo(view.get(), list.rowRect(row).center());
            QTest::mouseMove(window(), at);
            QTest::mouseClick(window(), Qt::RightButton, {}, at);
            clickEntry(list.menu(), trashEntry);
            break;
        }
        case Route::searchHit: {
            press(Qt::Key_F, Qt::ControlModifier);
            // The first seven bytes are "rapport" or "dossier", plain ASCII that stops just before
            // the differing bytes. The query therefore matches both twins, hence the wait for at
            // least two rows.
            QTest::keyClicks(view->searchPanel()->field(), QString::fromLatin1(relative.substr(0, 7).c_str()));
            QListView* hits = view->searchPanel()->results();
            ASSERT_TRUE(QTest::qWaitFor([&] { return hits->isVisible() && hits->model()->rowCount() >= 2; }, 5000));
            const std::vector<SearchHit>& found = model.searchResults();
            // The hit is found by its exact path, and its position in the results serves as the
            // row number in the list.
            const auto hit = std::ranges::find(found, folder.path(relative), &SearchHit::path);
            ASSERT_NE(hit, found.end());
            const QRect row = hits->visualRect(hits->model()->index(int(hit - found.begin()), 0));
            QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, row.center());
            ASSERT_EQ(model.selectedPath(), folder.path(relative));
            fromTheDetailBar();
            break;
        }
        }
    }
};

TEST_P(TrashRoutes, TheBytesAskedForGoAndTheLookAlikeStays)
{
    const Case& c = GetParam();
    ContentView& content = open();
    ASSERT_TRUE(scan());
    ASSERT_TRUE(nodeAt(content.model().root().get(), c.item)) << dump(content.model().root().get());
    // Read now, because the node is gone from the tree after the move.
    const int64_t size = nodeAt(content.model().root().get(), c.item)->size;
    ask(c.route, c.item);
    QMessageBox* box = content.alerts().trashDialog();
    ASSERT_TRUE(box) << content.model().errorMessage().value_or(QString()).toStdString();
    ASSERT_EQ(content.model().trashRequest()->size, size) << "the dialog speaks of the item asked for";
    QTest::mouseClick(WindowAlerts::confirmButton(box), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.workspace.movesFinished == 1; }, 10000));
    EXPECT_EQ(content.model().errorMessage(), std::nullopt);

    EXPECT_FALSE(fs::exists(folder.path(c.item)));
    EXPECT_TRUE(fs::exists(folder.path(c.twin)));
    EXPECT_EQ(namesIn(TrashFolder::homePath() + "/files"), std::vector<std::string>{c.item});
    EXPECT_EQ(nodeAt(content.model().root().get(), c.item), nullptr);
    EXPECT_NE(nodeAt(content.model().root().get(), c.twin), nullptr);
}

// Each route gets an item from both sides of a pair, so one that always resolved to the same twin
// would fail a case.
const Case cases[] = {
    {"a file not in UTF-8, from the chart", Route::chart, invalidFile, lookAlikeFile},
    {"its look-alike, from the chart", Route::chart, lookAlikeFile, invalidFile},
    {"a folder not in UTF-8, from the chart", Route::chart, invalidFolder, lookAlikeFolder},
    {"a file not in UTF-8, from the detail bar", Route::detailBar, invalidFile, lookAlikeFile},
    {"its look-alike, from the detail bar", Route::detailBar, lookAlikeFile, invalidFile},
    {"a folder not in UTF-8, from a row", Route::row, invalidFolder, lookAlikeFolder},
    {"its look-alike, from a row", Route::row, lookAlikeFolder, invalidFolder},
    {"a file not in UTF-8, from a search hit", Route::searchHit, invalidFile, lookAlikeFile},
    {"a folder not in UTF-8, from a search hit", Route::searchHit, invalidFolder, lookAlikeFolder},
    {"its look-alike, from a search hit", Route::searchHit, lookAlikeFolder, invalidFolder},
};

// The sentences go through caseName because GoogleTest accepts only letters, digits and
// underscores in a test name.
INSTANTIATE_TEST_SUITE_P(Routes, TrashRoutes, testing::ValuesIn(cases),
                         [](const auto& info) { return caseName(info.param.what); });

} // namespace
