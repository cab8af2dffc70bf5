/*
 * Drives the sidebar's largest, cleanup and changes pages in an open window over a real temporary
 * folder, then checks the row delegate's line breaking without a window. The window tests first
 * scan, then switch mode by a click on the picker, find a row by its title and send mouse or key
 * events at that row's place. Outcomes are read back from the view model's selection, path and
 * mode, or from what the workspace recorded. Menus, hover and rescans finish in the event loop, so
 * the tests wait for each before going on.
 */
#include "UI/WindowTesting.h"

#include "Model/Fmt.h"
#include "UI/Sidebar/ChangesList.h"
#include "UI/Sidebar/CleanupList.h"
#include "UI/Sidebar/EmptyNote.h"
#include "UI/Sidebar/InsightPage.h"
#include "UI/Sidebar/InsightRowDelegate.h"
#include "UI/Sidebar/InsightRowsView.h"
#include "UI/Sidebar/ModePicker.h"
#include "UI/Sidebar/RowText.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/EntryMenu.h"
#include "UI/Style/PlainText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

namespace {

// The window's folder, with a project's dependencies to clean up and a file named in markup:
//   big/        a.bin 400 kB, b.bin 200 kB, sub/c.bin 100 kB
//   file.bin    300 kB
//   small.txt   60 kB
//   proj/node_modules/<b>lib<i>.js  150 kB
class InsightListsView : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Added after the base set-up and before a test opens the window, so the first scan
        // already finds it. The angle brackets are part of the file's name.
        folder.file("proj/node_modules/<b>lib<i>.js", 150'000);
    }

    // Opens the window and scans the folder. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value, so a failed scan is recorded and the test carries
    // on.
    ContentView& scanned()
    {
        ContentView& content = open();
        EXPECT_TRUE(scan());
        return content;
    }

    SidebarView& sidebar() const { return *view->sidebar(); }
    // Shows a mode by a click on its segment of the picker, and returns its page.
    template <typename Page = InsightPage>
    Page& show(SidebarMode mode)
    {
        // The click goes to the window rather than to the button, so the segment's centre has to
        // be mapped to the view's coordinates. The page is read from the sidebar only after the
        // click, once the mode has changed.
        const QAbstractButton* segment = sidebar().picker()->segment(mode);
        QTest::mouseClick(window(), Qt::LeftButton, {}, segment->mapTo(view.get(), segment->rect().center()));
        EXPECT_EQ(view->model().sidebarMode(), mode);
        auto* page = dynamic_cast<Page*>(sidebar().page());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // The centre of a row in the view's coordinates, for events sent to the window. Row rectangles
    // are relative to the list's viewport, so the row must be scrolled into sight for the point to
    // land on it.
    QPoint onRow(const InsightRowsView& list, int row) const
    {
        return list.viewport()->mapTo(view.get(), list.rowRect(row).center());
    }
    // Clicks the menu's entry that reads `text`, where the menu shows it.
    static void choose(QMenu& menu, const QString& text)
    {
        // The menu must already be visible, since the click uses the geometry the entry has on
        // screen. The text has to match in full, and the function returns right after the click,
        // without touching the menu again once the choice may have closed it.
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    // Finds the first row whose display text is exactly the title. Without a match it records a
    // failure and returns -1 but does not stop the test, so callers that would misuse -1 assert on
    // the result.
    int rowTitled(const InsightPage& page, const QString& title) const
    {
        const QAbstractItemModel& rows = *page.list()->model();
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (rows.index(row, 0).data().toString() == title)
                return row;
        }
        ADD_FAILURE() << "no row " << title.toStdString();
        return -1;
    }
};

// The first click of a double click already switches the sidebar to the contents, so the second
// one lands on a different list at the same point. The test pins down that this second click
// changes neither the selection nor the folder shown.
TEST_F(InsightListsView, AClickOnALargestFileRevealsItAndTheRestOfADoubleClickGoesNowhere)
{
    scanned();
    InsightPage& page = show(SidebarMode::largest);
    ASSERT_TRUE(page.list()->isVisible());
    EXPECT_FALSE(page.emptyNote()->isVisible());
    // A file of the scanned folder: revealing it leaves the same folder's rows under the pointer,
    // a folder's among them, which the rest of the double click would enter or select.
    const int row = rowTitled(page, QStringLiteral("file.bin"));
    ASSERT_GE(row, 0);
    const QPoint at = onRow(*page.list(), row);
    QTest::mouseMove(window(), at);
    // The hover is a level that reaches 1 when the row is fully lit, hence a wait rather than an
    // immediate check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.list()->hoverOf(row) == 1; }, 2000)) << "the pointer lights the row";
    QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
    EXPECT_EQ(view->model().selectedPath(), folder.path("file.bin"));
    EXPECT_EQ(view->model().sidebarMode(), SidebarMode::contents);
    // Waits two click intervals, so that an action delayed until the double click is settled would
    // have run before the selection is checked again.
    QTest::qWait(2 * clickInterval);
    EXPECT_EQ(view->model().selectedPath(), folder.path("file.bin")) << "the second click reached the contents";
    EXPECT_EQ(view->model().currentPath(), folder.root());

    // A file further down: the chart enters its folder.
    show(SidebarMode::largest);
    // The page found by the first call is used again here, so this relies on the sidebar keeping
    // the same page object when the mode leaves it and comes back.
    QTest::mouseClick(window(), Qt::LeftButton, {}, onRow(*page.list(), rowTitled(page, QStringLiteral("c.bin"))));
    EXPECT_EQ(view->model().selectedPath(), folder.path("big/sub/c.bin"));
    EXPECT_EQ(view->model().currentPath(), folder.path("big/sub"));
}

// The right button and the menu key open the row's menu; its entries reach the workspace and
// the model as the chart's do.
TEST_F(InsightListsView, TheMenuOfARowShowsCopiesAndRevealsItsFile)
{
    scanned();
    InsightPage& page = show(SidebarMode::largest);
    InsightRowsView& list = *page.list();
    const int row = rowTitled(page, QStringLiteral("b.bin"));
    QTest::mouseClick(window(), Qt::RightButton, {}, onRow(list, row));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.menu() && list.menu()->isVisible(); }, 2000));
    QStringList texts;
    for (const QAction* action : list.menu()->actions())
        texts << action->text();
    // Compares the whole list, so an extra, missing or reordered entry fails.
    EXPECT_EQ(texts, (QStringList{"Afficher dans le graphique", "Afficher dans le gestionnaire de fichiers",
                                  "Copier le chemin"}));
    choose(*list.menu(), QStringLiteral("Copier le chemin"));
    const std::string path = folder.path("big/b.bin");
    EXPECT_EQ(services.workspace.copied, std::vector<std::string>{path});
    // Copying must not reveal the file as well. It also leaves the record empty for the keyboard
    // half, which expects exactly one path in it.
    EXPECT_TRUE(services.workspace.revealed.empty());

    // The keyboard: into the list, down to the row, the menu key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.menu(); }, 2000)) << "the menu closes once chosen";
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list.hasFocus());
    // Home gives a known start at row 0, so pressing Down as many times as the row's index ends on
    // that row.
    QTest::keyClick(window(), Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(window(), Qt::Key_Down);
    EXPECT_TRUE(list.showsFocusOn(row));
    QTest::keyClick(window(), Qt::Key_Menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.menu() && list.menu()->isVisible(); }, 2000));
    choose(*list.menu(), QStringLiteral("Afficher dans le gestionnaire de fichiers"));
    EXPECT_EQ(services.workspace.revealed, std::vector<std::string>{path});
    // The menu has to be gone before Return is pressed, so that the key reaches the list's current
    // row and not an entry of the menu.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.menu(); }, 2000));
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(view->model().selectedPath(), folder.path("big/b.bin"));
    EXPECT_EQ(view->model().sidebarMode(), SidebarMode::contents);
}

TEST_F(InsightListsView, ANameWithMarkupShowsAsWrittenInItsRowTooltipAndAccessibleName)
{
    scanned();
    InsightPage& page = show(SidebarMode::largest);
    const QString name = QStringLiteral("<b>lib<i>.js");
    const int row = rowTitled(page, name);
    ASSERT_GE(row, 0);
    InsightRowsView& list = *page.list();
    const QPoint at = list.rowRect(row).center();
    // Sending the help event directly avoids waiting for the tooltip's delay. It takes the same
    // point twice, in the viewport's coordinates and in the screen's.
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    // The tooltip is read as rich text, so the name must be in it escaped, as
    // &lt;b&gt;lib&lt;i&gt;.js. The raw name must be absent, or its tags would be taken for
    // formatting.
    EXPECT_TRUE(QToolTip::text().contains(name.toHtmlEscaped())) << QToolTip::text().toStdString();
    EXPECT_FALSE(QToolTip::text().contains(name));
    QToolTip::hideText();

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    ASSERT_TRUE(accessible);
    // Without this flag the loop would pass silently if no child bore the name.
    bool found = false;
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        if (child && child->text(QAccessible::Name) == name) {
            found = true;
            // The expected size comes from the scanned node rather than from the 150'000 bytes
            // written, so the check follows whatever size the scan measured.
            const int64_t size = nodeAt(view->model().root().get(), "proj/node_modules/<b>lib<i>.js")->size;
            EXPECT_TRUE(child->text(QAccessible::Description).startsWith(Fmt::bytes(size) + ", "))
                << child->text(QAccessible::Description).toStdString();
        }
    }
    EXPECT_TRUE(found) << "the row's name reaches assistive technology";
}

TEST_F(InsightListsView, TheCleanupPageShowsItsRowsThenItsFooterAndEachPageItsNoteWhenEmpty)
{
    scanned();
    CleanupList& cleanup = show<CleanupList>(SidebarMode::cleanup);
    // The dependencies folder is the only suggestion, which is why row 0 serves below as the last
    // row.
    ASSERT_EQ(cleanup.list()->model()->rowCount(), 1);
    EXPECT_TRUE(cleanup.footer()->isVisible());
    EXPECT_EQ(cleanup.footer()->accessibleName(), "Korvex se contente de montrer. Rien n'est supprimé sans passer "
                                                  "par la mise à la corbeille, avec sa confirmation.");
    // The footer follows the rows rather than the bottom of the page.
    const int lastRowBottom = cleanup.list()->rowRect(0).bottom();
    // Goes through screen coordinates to compare the footer with the rows in the viewport's own
    // system, without assuming that one widget contains the other.
    const int footerTop = cleanup.list()->viewport()->mapFromGlobal(cleanup.footer()->mapToGlobal(QPoint(0, 0))).y();
    EXPECT_GT(footerTop, lastRowBottom);
    EXPECT_LE(footerTop, lastRowBottom + RowListView::listMargin + RowListView::gap + 2);
    // With a single row, a footer that follows the rows ends in the upper half of the page, while
    // one fixed to the bottom would not.
    EXPECT_LT(cleanup.footer()->mapTo(&cleanup, QPoint(0, cleanup.footer()->height())).y(), cleanup.height() / 2);

    // A folder with nothing to clean up, nor any file.
    view->model().open(nodeAt(view->model().root().get(), "big/sub"), folder.path("big/sub"));
    view->model().setSidebarMode(SidebarMode::cleanup);
    EXPECT_FALSE(cleanup.list()->isVisible());
    EXPECT_FALSE(cleanup.footer()->isVisible());
    EXPECT_TRUE(cleanup.emptyNote()->isVisible());
    EXPECT_EQ(cleanup.emptyNote()->text(), "Rien de connu à récupérer ici. Les suggestions portent sur les caches, "
                                           "les données de développement et la corbeille.");

    ChangesList& changes = show<ChangesList>(SidebarMode::changes);
    // A single scan leaves nothing to compare, so the note takes the place of the summary.
    EXPECT_FALSE(changes.summary()->isVisible());
    EXPECT_EQ(changes.emptyNote()->text(),
              "Première analyse de ce dossier. La prochaine montrera ce qui a changé entre les deux.");
}

TEST_F(InsightListsView, TheCleanupFooterComesAfterTheLastRowAndScrollsWithTheRows)
{
    // Six more folders to suggest, besides the one from the set-up, so that the rows outgrow the
    // short window. The test asks for at least six rows and checks below that they really
    // overflow.
    for (const char* kept : {"node_modules", ".build", "__pycache__", "Pods", ".venv", ".gradle"})
        folder.file(std::string("app/") + kept + "/kept.bin", 20'000);
    // A window shorter than the rows, as a small screen makes it.
    open();
    // The minimum size is lifted first, since a widget cannot be resized below it.
    view->setMinimumSize(0, 0);
    view->resize(1240, 480);
    ASSERT_TRUE(scan());
    CleanupList& cleanup = show<CleanupList>(SidebarMode::cleanup);
    InsightRowsView& list = *cleanup.list();
    const int rows = list.model()->rowCount();
    ASSERT_GE(rows, 6);
    const QWidget& viewport = *list.viewport();
    // A function rather than a value, because scrolling moves the footer and its position has to
    // be measured again.
    const auto footerTop = [&] { return viewport.mapFromGlobal(cleanup.footer()->mapToGlobal(QPoint(0, 0))).y(); };
    ASSERT_GT(list.rowRect(rows - 1).bottom(), viewport.height()) << "more rows than the page shows";

    // The rows take the page's whole height; the footer waits after the last of them.
    EXPECT_GE(list.mapTo(&cleanup, QPoint(0, list.height())).y(), cleanup.height() - 1);
    EXPECT_GE(footerTop(), viewport.height()) << "out of sight until the rows are scrolled";

    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    // Lets pending events run, so that the footer has followed the scroll before it is measured.
    QCoreApplication::processEvents();
    EXPECT_GT(footerTop(), list.rowRect(rows - 1).bottom());
    EXPECT_LE(footerTop(), list.rowRect(rows - 1).bottom() + RowListView::listMargin + RowListView::gap + 2);
    // At the end of the scroll the footer's bottom must lie within one list margin of the
    // viewport's bottom: lower and it would be cut off, higher and the scroll would run past it.
    const int footerBottom = footerTop() + cleanup.footer()->height();
    EXPECT_LE(footerBottom, viewport.height() + RowListView::listMargin) << "the scroll reaches the footer's end";
    EXPECT_GT(footerBottom, viewport.height() - RowListView::listMargin) << "and ends there";
}

// The first scan is the reference, so the files are changed between it and the rescan. A
// comparison appearing in the model is the sign that the second scan has finished.
TEST_F(InsightListsView, AfterARescanTheChangesPageSumsUpAndListsWhatMoved)
{
    scanned();
    folder.file("added.bin", 250'000);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.path("small.txt"))));
    view->model().rescan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model().comparison().has_value(); }, 20000));
    // The chart must have settled before the page is shown and a row is clicked.
    ASSERT_TRUE(chartAtRest());
    ChangesList& changes = show<ChangesList>(SidebarMode::changes);
    EXPECT_TRUE(changes.summary()->isVisible());
    // Only the end of the sentence is checked, as the amount before it depends on the measured
    // sizes.
    EXPECT_TRUE(changes.summary()->accessibleName().endsWith(" depuis la dernière analyse"))
        << changes.summary()->accessibleName().toStdString();
    ASSERT_TRUE(changes.list()->isVisible());
    const int added = rowTitled(changes, QStringLiteral("added.bin"));
    ASSERT_GE(added, 0);
    QTest::mouseClick(window(), Qt::LeftButton, {}, onRow(*changes.list(), added));
    EXPECT_EQ(view->model().selectedPath(), folder.path("added.bin"));
}

} // namespace

namespace {

// A detail too long for its row takes a second line, cut in the middle so that both its ends
// show; no room at all, or almost none, is no fault.
TEST(InsightRowDelegate, ADetailTakesTwoLinesAtMostCutInTheMiddleWhateverTheRoom)
{
    const RowText text(10.5);
    const QString path = QStringLiteral("Projets/korvex/build/objets/intermédiaires/module-de-calcul/sortie");
    const QString shortOne = QStringLiteral("Vidéos");
    const double whole = text.width(path);
    // From no room to more than enough. For the long path, a third of its width is too little even
    // over two lines, 0.6 of it fits in two lines without a cut, and the full width needs only
    // one.
    for (const double room : {0.0, 3.0, 6.5, 40.0, whole / 3, whole * 0.6, whole, whole + 10}) {
        for (const QString& detail : {QString(), QStringLiteral("a"), shortOne, path}) {
            SCOPED_TRACE(detail.toStdString() + " in " + std::to_string(room));
            const QStringList lines = InsightRowDelegate::detailLines(text, detail, room);
            // Even an empty detail gives one line, which is the empty text itself.
            ASSERT_GE(lines.size(), 1);
            EXPECT_LE(lines.size(), 2);
            if (text.width(detail) <= room) {
                EXPECT_EQ(lines, QStringList{detail});
                continue;
            }
            // Below the width of two wide letters around an ellipsis, only the number of lines is
            // checked, since no useful cut can fit.
            if (room < text.width(QStringLiteral("W…W")))
                continue;
            // Half a unit of tolerance absorbs rounding in the text measurements.
            for (const QString& line : lines)
                EXPECT_LE(text.width(line), room + 0.5);
            ASSERT_EQ(lines.size(), 2);
            const QString joined = lines.join(QString());
            EXPECT_TRUE(joined.startsWith(detail.left(2)));
            EXPECT_TRUE(joined.endsWith(detail.right(2)));
            // The ellipsis is required only when two full lines cannot hold the text. Between one
            // and two widths, a plain break is enough.
            if (text.width(detail) > 2 * room) {
                EXPECT_TRUE(joined.contains(QChar(0x2026))) << "cut in the middle";
            }
        }
    }
}

// The cleanup list's descriptions are prose: when two lines cannot hold one, it loses its
// middle once, the words on either side whole.
TEST(InsightRowDelegate, ADescriptionTooLongForTwoLinesIsCutOnceBetweenWholeWords)
{
    const RowText text(10.5);
    const QString detail = QStringLiteral("Reconstruits automatiquement. Les vider ralentit le premier lancement, "
                                          "rien de plus.");
    const QStringList words = detail.split(QLatin1Char(' '));
    const QString ellipsis(QChar(0x2026));
    const double whole = text.width(detail);
    // Each share stays under one half, so two lines never hold the whole text: at 0.45 they offer
    // 0.9 of its width, at 0.22 only 0.44. A cut is therefore needed every time.
    for (const double share : {0.22, 0.27, 0.33, 0.4, 0.45}) {
        const double room = whole * share;
        SCOPED_TRACE(room);
        const QStringList lines = InsightRowDelegate::detailLines(text, detail, room);
        ASSERT_EQ(lines.size(), 2);
        for (const QString& line : lines)
            EXPECT_LE(text.width(line), room + 0.5) << line.toStdString();
        // Counted over both lines together, so one ellipsis on each line would fail.
        EXPECT_EQ(lines.join(QString()).count(ellipsis), 1) << lines.join(QLatin1Char('|')).toStdString();
        // The ellipsis stands alone between whole words: the first words before it, the last after.
        const QStringList shown = lines.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype at = shown.indexOf(ellipsis);
        // Also fails when the ellipsis is glued to a word, as it is then not an item of its own
        // and the index is -1.
        ASSERT_GT(at, 0) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown.mid(0, at), words.mid(0, at));
        // The words after the ellipsis must be the text's last ones. With 11 words, 6 items shown
        // and the ellipsis at index 3, two items follow it, and they are compared with the words
        // from index 9 on.
        EXPECT_EQ(shown.mid(at + 1), words.mid(words.size() - (shown.size() - at - 1)));
    }
}

} // namespace
