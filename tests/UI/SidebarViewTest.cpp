/*
 * Drives the sidebar of a real window with pointer, wheel and key events, then checks that the
 * list, the scan model and the chart agree on what is hovered, selected or entered. A test adds
 * its extra files first, then opens the window and scans, since the rows and sectors it looks up
 * come from that scan. Row numbers hold only until the rows are made again, so tests look them up
 * by name, path or sector just before use. Display settings and the language are shared objects,
 * and changing one acts on the window already open. Clicks on rows can wait for a possible second
 * click, so several checks wait before they look at the selection.
 */
#include "UI/WindowTesting.h"

#include "Support/TreeChecks.h"

#include "UI/Bars/TopBar.h"
#include "UI/DrawnPixels.h"
#include "UI/DrawnTexts.h"
#include "UI/Sidebar/EmptyNote.h"
#include "UI/Sidebar/FamilyLegend.h"
#include "UI/Sidebar/ModePicker.h"
#include "UI/Sidebar/SidebarHeader.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/TextLine.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/Window/WindowAlerts.h"

#include "Model/DisplaySettings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QListView>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window's folder with a few children too small to draw and a name written in markup:
//   <h1>Titre   40,960 bytes
//   Petit/x.txt, tiny-1.txt, tiny-2.txt: empty
class SidebarWindowTest : public WindowTest {
protected:
    // These files join the ones the tests use without creating them, such as file.bin and
    // big/a.bin. No scan happens here, so a test can still add files of its own before it calls
    // scanned().
    void SetUp() override
    {
        WindowTest::SetUp();
        folder.file("<h1>Titre", 40'960);
        folder.file("Petit/x.txt", 0);
        folder.file("tiny-1.txt", 0);
        folder.file("tiny-2.txt", 0);
    }

    // Uses EXPECT and not ASSERT because a fatal assertion can only stand in a function that
    // returns void. A failed scan is therefore reported here, but the test goes on. The list gets
    // the fixture's double-click interval, so that waiting twice that time is enough for a held
    // click to take effect.
    ContentView& scanned()
    {
        ContentView& content = open();
        EXPECT_TRUE(scan());
        list().setDoubleClickInterval(clickInterval);
        return content;
    }

    // These accessors go through `view` at each call and keep nothing, so they need an open
    // window, and they follow `view` when a test opens more than once.
    SidebarView& sidebar() const { return *view->sidebar(); }
    SidebarRowsView& list() const { return *sidebar().rowsView(); }
    SidebarRowsModel& rows() const { return view->viewModel().sidebar().contents(); }

    // Finds the first row with this name, and only among the rows now shown: a smaller item has a
    // row only while the smaller items are unfolded. When none matches, the failure is recorded
    // but not fatal, and the caller gets -1.
    int rowNamed(const QString& name) const
    {
        for (int i = 0; i < rows().rowCount(); ++i) {
            if (rows().row(i).name == name)
                return i;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }

    // A point of a row, or of one of its parts, in the window.
    QPoint onRow(int row) const { return inWindow(list().rowRect(row).center()); }
    // Row rectangles are in the coordinates of the list's viewport, while the tests send their
    // mouse events to the window, so points have to pass through here first.
    QPoint inWindow(QPoint inViewport) const { return list().viewport()->mapTo(view.get(), inViewport); }
    QPoint onSegment(SidebarMode mode) const
    {
        const QAbstractButton* segment = sidebar().picker()->segment(mode);
        return segment->mapTo(view.get(), segment->rect().center());
    }

    // The middle of a text `widget` drew, in the window.
    QPoint onText(const QWidget& widget, const DrawnTexts::Text& text) const
    {
        // Letters stand on the baseline and reach up by the ascent, so half the ascent above the
        // baseline falls in their middle. With a baseline at 30 and an ascent of 12 the point is
        // at 24.
        const double middle = text.baseline - QFontMetricsF(text.font).ascent() / 2;
        return widget.mapTo(view.get(), QPointF((text.left + text.right) / 2, middle).toPoint());
    }

    // A bar to measure: in `folder` (the scanned one when empty), the row named `row`, whose bar
    // spans `share` of the row's width, or its least when `share` is 0.
    struct BarCase {
        const char* what;
        const char* folder;
        const char* row;
        // Zero marks the case where the real share is too small to count and the minimum applies:
        // 8 points for a row of the list, 2 for a family of the legend.
        double share;
    };

    // Every value the selected path took, from now on.
    std::vector<std::string>& recordSelections()
    {
        // The connection ends with `view`, its context object. A cleared selection is recorded as
        // "none", so that it counts as a change too. Calling this twice in a test would record
        // each change twice.
        QObject::connect(&view->model(), &ScanModel::selectedPathChanged, view.get(), [this] {
            selections.push_back(view->model().selectedPath().value_or("none"));
        });
        return selections;
    }

    // A member and not a local, because the connected lambda goes on appending after
    // recordSelections() has returned. Tests hold a reference to it and see it grow.
    std::vector<std::string> selections;
};

// ---- The mode picker ----

TEST_F(SidebarWindowTest, ThePickerSwitchesModesByPointerAndKeyboardAndNamesEachOne)
{
    scanned();
    ScanModel& model = view->model();
    ModePicker& picker = *sidebar().picker();
    // Kept to compare by address: choosing another mode must show a different page, and coming
    // back must show this same widget, not a new one.
    QWidget* contentsPage = sidebar().page();
    EXPECT_EQ(picker.toolTip(), QStringLiteral("Contenu"));

    QTest::mouseClick(window(), Qt::LeftButton, {}, onSegment(SidebarMode::largest));
    EXPECT_EQ(model.sidebarMode(), SidebarMode::largest);
    EXPECT_NE(sidebar().page(), contentsPage);
    EXPECT_FALSE(list().isVisible());
    EXPECT_EQ(picker.toolTip(), QStringLiteral("Plus gros fichiers"));
    // A click on the chosen segment keeps it chosen.
    QTest::mouseClick(window(), Qt::LeftButton, {}, onSegment(SidebarMode::largest));
    EXPECT_TRUE(picker.segment(SidebarMode::largest)->isChecked());

    picker.setFocus(Qt::TabFocusReason);
    // Each key starts from the mode the one before it left, the first from `largest`, chosen by
    // the clicks above. The order is contents, largest, cleanup, changes, without wrapping: the
    // third Right stays on `changes`, and Left after Home stays on `contents`.
    const struct {
        Qt::Key key;
        SidebarMode mode;
    } keys[] = {{Qt::Key_Right, SidebarMode::cleanup}, {Qt::Key_Right, SidebarMode::changes},
                {Qt::Key_Right, SidebarMode::changes}, {Qt::Key_Home, SidebarMode::contents},
                {Qt::Key_Left, SidebarMode::contents}, {Qt::Key_End, SidebarMode::changes}};
    for (const auto& k : keys) {
        press(k.key);
        EXPECT_EQ(model.sidebarMode(), k.mode) << k.key;
        EXPECT_TRUE(picker.segment(k.mode)->isChecked()) << k.key;
    }
    press(Qt::Key_Home);
    EXPECT_EQ(sidebar().page(), contentsPage);

    // Each segment is named for assistive technology, in the interface's language.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&picker);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Contenu de la liste"));
    // Reads the children afresh at each call, so the same lambda serves before and after the
    // change of language.
    const auto names = [&] {
        QStringList shown;
        for (int i = 0; i < accessible->childCount(); ++i)
            shown << accessible->child(i)->text(QAccessible::Name);
        return shown;
    };
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Contenu"), QStringLiteral("Plus gros fichiers"),
                                    QStringLiteral("Nettoyage"), QStringLiteral("Évolution")}));
    // The picker is already on screen: its accessible names and its tooltip have to follow the new
    // language without the window being opened again.
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Contents"), QStringLiteral("Largest files"),
                                    QStringLiteral("Cleanup"), QStringLiteral("Changes")}));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("Contents"));
}

// A segmented picker is one choice among four: assistive technology meets a group of radio
// buttons, the mode in force the one checked, however it was chosen.
TEST_F(SidebarWindowTest, ThePickerIsAGroupOfRadioButtonsWithTheModeInForceChecked)
{
    scanned();
    ModePicker& picker = *sidebar().picker();
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&picker);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Contenu de la liste"));
    ASSERT_EQ(group->childCount(), 4);
    // Collects every checked segment rather than looking for one, so comparing with a list of one
    // name proves both which segment is checked and that no other is.
    const auto checked = [&] {
        std::vector<QString> names;
        for (int i = 0; i < group->childCount(); ++i) {
            QAccessibleInterface* segment = group->child(i);
            EXPECT_EQ(segment->role(), QAccessible::RadioButton) << segment->text(QAccessible::Name).toStdString();
            if (segment->state().checked)
                names.push_back(segment->text(QAccessible::Name));
        }
        return names;
    };
    EXPECT_EQ(checked(), std::vector<QString>{QStringLiteral("Contenu")});

    QTest::mouseClick(window(), Qt::LeftButton, {}, onSegment(SidebarMode::cleanup));
    EXPECT_EQ(checked(), std::vector<QString>{QStringLiteral("Nettoyage")});
    // Right moves on from `cleanup`, which the click chose, to `changes`: the checked state has to
    // follow the keyboard as it followed the pointer.
    picker.setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    EXPECT_EQ(checked(), std::vector<QString>{QStringLiteral("Évolution")});
    // The model's own change of mode (a revealed item shows among the contents).
    view->model().reveal(folder.path("big/a.bin"));
    EXPECT_EQ(checked(), std::vector<QString>{QStringLiteral("Contenu")});

    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("List contents"));
}

// Walks the focus forward from the picker to the list, then back past the picker. The last check
// accepts whichever control inside the top bar takes the focus, so it doesn't depend on which one
// comes last there.
TEST_F(SidebarWindowTest, TheListsFollowThePickerInTheTabOrderAfterTheTopBar)
{
    scanned();
    ModePicker& picker = *sidebar().picker();
    picker.setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &list());
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &picker);
    press(Qt::Key_Backtab);
    EXPECT_TRUE(view->topBar()->isAncestorOf(QApplication::focusWidget()))
        << "the chart takes no focus: before the sidebar comes the top bar";
}

// ---- Pointer and chart ----

TEST_F(SidebarWindowTest, PointingAtARowLightsItsSectorAndTheSectorLightsItsRow)
{
    ContentView& content = scanned();
    const Segment file = segment("file.bin");
    const Segment small = segment("small.txt");
    // The segment id links the two sides: the chart knows the item by it, and rowOfSegment turns
    // it into a row number.
    const int fileRow = rows().rowOfSegment(file.id);
    const int smallRow = rows().rowOfSegment(small.id);

    QTest::mouseMove(window(), onRow(fileRow));
    ASSERT_TRUE(content.viewModel().hovered());
    EXPECT_EQ(content.viewModel().hovered()->id, file.id);
    EXPECT_EQ(content.chart()->viewModel().hub().name, QStringLiteral("file.bin"));
    QTest::mouseMove(window(), onRow(smallRow));
    EXPECT_EQ(content.viewModel().hovered()->id, small.id);
    // Off the list, onto the chart's margin: nothing is hovered any more.
    QTest::mouseMove(window(), inMargin());
    EXPECT_FALSE(content.viewModel().hovered());

    // The chart's first ring lights the row; the row's glow settles.
    const Segment big = segment("big");
    QTest::mouseMove(window(), on(big));
    const int bigRow = rows().rowOfSegment(big.id);
    EXPECT_TRUE(rows().row(bigRow).hovered);
    // The `hovered` flag is set at once, but the glow is animated and takes a while to reach its
    // full value of 1, hence the wait. The row pointed at earlier must have faded back to 0 by
    // then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list().hoverOf(bigRow) == 1; }, 2000));
    EXPECT_EQ(list().hoverOf(fileRow), 0);
}

// The pointer stays put while the rows move under it, by the wheel or because they are made
// again: the row under it now is the one lit, here and on the chart.
TEST_F(SidebarWindowTest, RowsThatMoveUnderAStillPointerLightTheRowNowUnderIt)
{
    // Sizes run from 30,000 to 69,000 bytes, so that the files get rows of their own and the list
    // grows long enough to scroll. They must exist before the scan.
    for (int i = 0; i < 40; ++i)
        folder.file("many-" + std::to_string(i) + ".bin", 30'000 + 1'000 * size_t(i));
    ContentView& content = scanned();
    const struct {
        const char* what;
        std::function<void(QPoint)> move;
    } cases[] = {
        {"the wheel scrolls the list",
         [&](QPoint at) {
             // Qt counts 120 for one notch of a wheel, so -360 is three notches down. The event
             // goes straight to the viewport at the pointer's own position: no mouse move comes
             // with it that could refresh the hover by itself.
             QWheelEvent wheel(at, list().viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(list().viewport(), &wheel);
         }},
        {"the rows are made again, without the free space",
         [&](QPoint) { DisplaySettings::shared().setShowFreeSpace(false); }},
    };
    // The pointer stays on this point of the list throughout.
    const QPoint at = list().rowRect(4).center();
    // The second case goes on from where the first left the list, already scrolled. Each round
    // points at the same spot again and remembers what lies there before anything moves.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseMove(window(), inWindow(at));
        ASSERT_TRUE(content.viewModel().hovered());
        const QString before = content.viewModel().hovered()->name;
        const int scrolled = list().verticalScrollBar()->value();

        c.move(at);
        // Asks which row now lies under the fixed point, since the row number used to find that
        // point no longer applies. The row's flag, the model's hovered item and the chart's hub
        // must then all name this one.
        const int under = list().rowAt(at);
        ASSERT_GE(under, 0);
        EXPECT_TRUE(rows().row(under).hovered);
        ASSERT_TRUE(content.viewModel().hovered());
        EXPECT_EQ(content.viewModel().hovered()->name, rows().row(under).name);
        EXPECT_EQ(content.chart()->viewModel().hub().name, rows().row(under).name);
        // Compares the pointers, which works because both come from the same array: true for the
        // wheel case only. Hiding the free space need not scroll the list or bring another name
        // under the pointer, so there only the agreement is checked.
        if (c.what == cases[0].what) {
            EXPECT_NE(list().verticalScrollBar()->value(), scrolled);
            EXPECT_NE(rows().row(under).name, before) << "another row came under the pointer";
        }
    }
}

// The two halves depend on the click being held: a first click selects only when no second one
// follows within the interval. The test checks that a double click drops the held selection, then
// that a lone click carries it out late.
TEST_F(SidebarWindowTest, ADoubleClickEntersAFolderWithoutSelectingItAndASingleClickSelectsOnceItsWaitIsOver)
{
    ContentView& content = scanned();
    std::vector<std::string>& selected = recordSelections();
    QTest::mouseDClick(window(), Qt::LeftButton, {}, onRow(rows().rowOfSegment(segment("big").id)));
    EXPECT_EQ(content.model().currentPath(), folder.path("big"));
    ASSERT_TRUE(chartAtRest());
    // Twice the interval leaves time for a click wrongly left waiting to select. Without the wait
    // the check below would pass before the mistake could show.
    QTest::qWait(2 * clickInterval);
    // Looks at each recorded path and not just the last, because entering the folder may change
    // the selection in other ways; only `big` itself must never have been selected.
    for (const std::string& path : selected)
        EXPECT_NE(path, folder.path("big")) << "the double click selected the folder";

    const int aRow = rows().rowOfSegment(segment("big/a.bin").id);
    QTest::mouseClick(window(), Qt::LeftButton, {}, onRow(aRow));
    // Between the click and the end of the interval the list holds the click and the model has no
    // selection yet. Both are checked before the wait that lets the click through.
    EXPECT_TRUE(list().hasPendingClick());
    EXPECT_FALSE(content.model().selectedPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return content.model().selectedPath().has_value(); }, 2000));
    EXPECT_EQ(content.model().selectedPath(), folder.path("big/a.bin"));
    EXPECT_EQ(list().selectionModel()->selectedIndexes(), QModelIndexList{rows().index(aRow)});
    // A double click on a file does nothing at all.
    const size_t before = selected.size();
    QTest::mouseDClick(window(), Qt::LeftButton, {}, onRow(rows().rowOfSegment(segment("big/b.bin").id)));
    // Counting the recorded changes, after the wait, also catches a selection made and then
    // undone, which comparing the final path would miss.
    QTest::qWait(2 * clickInterval);
    EXPECT_EQ(selected.size(), before);
    EXPECT_EQ(content.model().currentPath(), folder.path("big"));
}

TEST_F(SidebarWindowTest, TheEnterChevronEntersAtOnce)
{
    ContentView& content = scanned();
    const int bigRow = rows().rowOfSegment(segment("big").id);
    // An empty rectangle means that the row has no way in, so the test must see a real one before
    // it clicks at its centre.
    const QRect chevron = list().enterRect(bigRow);
    ASSERT_FALSE(chevron.isEmpty());
    EXPECT_TRUE(list().enterRect(rows().rowOfSegment(segment("file.bin").id)).isEmpty()) << "a file has none";
    QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(chevron.center()));
    // Checked right after the click, with no wait: the chevron bypasses the interval that a click
    // elsewhere on the row goes through, and leaves no click held.
    EXPECT_EQ(content.model().currentPath(), folder.path("big"));
    EXPECT_FALSE(list().hasPendingClick());
}

// A band stands for no folder: no chevron, and a double click neither enters nor selects.
TEST_F(SidebarWindowTest, ADoubleClickOnABandChangesNothing)
{
    ContentView& content = scanned();
    ScanModel& model = content.model();
    const int band = rows().rowOfSegment(segment("", Segment::Kind::free).id);
    EXPECT_TRUE(list().enterRect(band).isEmpty()) << "no chevron";
    model.select(nodeAt(model.root().get(), "file.bin"), folder.path("file.bin"));
    const std::vector<std::string>& selected = recordSelections();
    // The file is selected first, so that a kept selection can be told from an absent one, and
    // recording starts after that, so its own change isn't counted. The version and the layout are
    // noted here to show that the double click made neither a new model state nor a new chart.
    const int64_t version = model.version();
    const auto layout = content.viewModel().layout();

    QTest::mouseDClick(window(), Qt::LeftButton, {}, onRow(band));
    QTest::qWait(2 * clickInterval);
    EXPECT_EQ(model.currentPath(), folder.root());
    EXPECT_EQ(model.nodeStack().size(), 1u);
    EXPECT_EQ(model.version(), version);
    EXPECT_EQ(content.viewModel().layout(), layout) << "the chart stays as it was";
    EXPECT_TRUE(selected.empty()) << "the selection stays";
    EXPECT_EQ(model.selectedPath(), folder.path("file.bin"));
}

// A row's bar fades out along its share of the row: never shorter than 8 points, and at most
// the row's whole width.
TEST_F(SidebarWindowTest, ARowsBarIsItsShareOfTheRowAtLeastEightPointsAndAtMostTheRow)
{
    folder.file("tiny.bin", 10'000);
    ContentView& content = scanned();
    const BarCase cases[] = {
        {"a tiny share", "", "tiny.bin", 0},
        {"a folder's only child", "big/sub", "c.bin", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty folder name means the scanned folder, which is already shown. Otherwise the
        // test enters the folder and waits for the chart to rest before it measures the rows.
        if (*c.folder) {
            content.model().open(nodeAt(content.model().root().get(), c.folder), folder.path(c.folder));
            ASSERT_TRUE(chartAtRest());
        }
        const QRect row = list().rowRect(rowNamed(QString::fromUtf8(c.row)));
        ASSERT_FALSE(row.isEmpty());
        const QImage drawn = drawnPixels(*list().viewport());
        // Along a line of the row's top margin, where nothing but the bar is drawn, the bar's
        // opacity falls in a straight line to nothing at its end: the line through the pixels
        // that show it says where.
        const int y = row.top() + 3;
        // Sums for a least-squares line through the points (distance from the row's left edge,
        // opacity). Fitting the whole slope finds the bar's end better than looking for the last
        // visible pixel, which is almost transparent.
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int x = row.left() + 2; x <= row.right(); ++x) {
            const double alpha = drawn.pixelColor(x, y).alpha();
            // Pixels past the end are fully transparent and would flatten the fitted line, and the
            // faintest ones before it are distorted by rounding to whole steps. Both are left out.
            if (alpha < 4)
                continue;
            // Half a pixel is added to measure at the pixel's centre, so that the result is in the
            // same terms as the row's width.
            const double at = x + 0.5 - row.left();
            n += 1, sx += at, sy += alpha, sxx += at * at, sxy += at * alpha;
        }
        // One point, or none, would make the divisor below zero, and two would fit any line. The
        // case is given up with a failure, but the next one still runs.
        if (n < 3) {
            ADD_FAILURE() << "no bar";
            continue;
        }
        // With opacities 80, 60 and 40 at 10, 20 and 30, the sums are n 3, sx 60, sy 180, sxx 1400
        // and sxy 3200. The slope is (9600 - 10800) / (4200 - 3600) = -2, and the line reaches
        // zero at -(180 + 120) / 3 / -2 = 50, the bar's end.
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double end = -(sy - slope * sx) / n / slope;
        const double expected = c.share > 0 ? c.share * row.width() : 8;
        EXPECT_NEAR(end, expected, 1.5);
    }
}

// ---- The family legend ----

TEST_F(SidebarWindowTest, ClickingAFamilyBringsShowAllWhichGoesWithTheHighlightWhicheverWayItIsCleared)
{
    DisplaySettings& display = DisplaySettings::shared();
    display.setColorMode(ColorMode::type);
    scanned();
    FamilyLegend& legend = *sidebar().legend();
    ASSERT_TRUE(legend.isVisible());
    const QString showAll = QStringLiteral("Tout afficher");
    const QString documents = QStringLiteral("Documents");
    // Both ways start with a click on the Documents row, which highlights it. The second click
    // then lands either on the button that appeared or on the same row again, which must undo the
    // highlight.
    const struct {
        const char* way;
        QString clicked;
    } cases[] = {{"its button", showAll}, {"the highlighted row", documents}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Drawn again in each round: the absence of the button at the start of the second round
        // also shows that the first way left nothing behind. The drawing is held in a variable for
        // as long as its texts are used.
        const std::unique_ptr<DrawnTexts> plain = DrawnTexts::of(legend);
        EXPECT_FALSE(plain->find(showAll)) << "nothing highlighted, no button";
        const DrawnTexts::Text* row = plain->find(documents);
        ASSERT_TRUE(row);
        QTest::mouseClick(window(), Qt::LeftButton, {}, onText(legend, *row));
        EXPECT_EQ(display.highlighted(), FileCategory::document);
        // The second click takes its position from this fresh drawing, as the texts found before
        // the highlight may no longer lie where they did.
        const std::unique_ptr<DrawnTexts> highlighted = DrawnTexts::of(legend);
        ASSERT_TRUE(highlighted->find(showAll));

        QTest::mouseClick(window(), Qt::LeftButton, {}, onText(legend, *highlighted->find(c.clicked)));
        EXPECT_FALSE(display.highlighted());
        EXPECT_FALSE(DrawnTexts::of(legend)->find(showAll)) << "gone with the highlight";
    }
}

TEST_F(SidebarWindowTest, ALegendWithoutAnyFamilyShowsItsTitleAndANote)
{
    DisplaySettings::shared().setColorMode(ColorMode::type);
    folder.file("vides/a.txt", 0);
    folder.file("vides/b.mp3", 0);
    open();
    ASSERT_TRUE(scan(folder.path("vides")));
    // Checks the setting before the legend: the folder's two files are empty, so neither gets a
    // sector, and no family has any bytes to show.
    ASSERT_EQ(rows().sectorRows(), 1) << "the free space alone";
    FamilyLegend& legend = *sidebar().legend();
    ASSERT_TRUE(legend.isVisible());
    const std::unique_ptr<DrawnTexts> texts = DrawnTexts::of(legend);
    std::vector<QString> drawn;
    for (const DrawnTexts::Text& text : texts->texts())
        drawn.push_back(text.text);
    // Comparing the whole list of texts, in order, also proves that no family's name and no button
    // is drawn.
    EXPECT_EQ(drawn, (std::vector<QString>{QStringLiteral("RÉPARTITION PAR TYPE"), QStringLiteral("Dossier vide")}));
}

// A family's bar is its share of the row's width, and never shorter than 2 points.
TEST_F(SidebarWindowTest, AFamilysBarIsItsShareOfTheRowAtLeastTwoPoints)
{
    DisplaySettings::shared().setColorMode(ColorMode::type);
    // The scanned folder's songs are a tiny share; a folder of pictures alone holds one family.
    folder.file("tiny.mp3", 500);
    folder.file("seul/photo.jpg", 500);
    const BarCase cases[] = {
        {"a tiny share", "", "Audio", 0},
        {"the only family", "seul", "Images", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case scans a different folder in a window opened for it, so the legend must be
        // fetched after this and not before the loop.
        open();
        ASSERT_TRUE(scan(*c.folder ? folder.path(c.folder) : std::string()));
        FamilyLegend& legend = *sidebar().legend();
        ASSERT_TRUE(legend.isVisible());
        const std::unique_ptr<DrawnTexts> texts = DrawnTexts::of(legend);
        const DrawnTexts::Text* label = texts->find(QString::fromUtf8(c.row));
        ASSERT_TRUE(label);
        QListView& families = *legend.list();
        // The legend's drawing tells where the label is, but not its row. One point above the
        // baseline lies within the letters, and thus within the row. Mapped to the list's
        // viewport, that point gives the index, and the index gives the row's rectangle.
        const QPoint onLabel =
            families.viewport()->mapFrom(&legend, QPointF(label->left, label->baseline - 1).toPoint());
        const QRect row = families.visualRect(families.indexAt(onLabel));
        ASSERT_FALSE(row.isEmpty());

        // Four pixels a point; the bar is the lowest ink of the row, 2 points high.
        constexpr int ratio = 4;
        const QImage drawn = drawnPixels(*families.viewport(), ratio);
        // Returns the first and last pixel with any ink on one line of the row, or -1 twice when
        // it is blank. QRect::right() is the last column inside, hence the + 1: a row from 0 to
        // 199 is searched from pixel 0 to 799.
        const auto inkOn = [&](int y) {
            int from = -1, to = -1;
            for (int x = row.left() * ratio; x < (row.right() + 1) * ratio; ++x) {
                if (drawn.pixelColor(x, y).alpha() > 0) {
                    from = from < 0 ? x : from;
                    to = x;
                }
            }
            return std::pair(from, to);
        };
        int bottom = (row.bottom() + 1) * ratio - 1;
        while (bottom > row.top() * ratio && inkOn(bottom).first < 0)
            --bottom;
        const auto [from, to] = inkOn(bottom - ratio); // the bar's middle line
        ASSERT_GE(from, 0) << "no bar";
        EXPECT_EQ(from, row.left() * ratio) << "from the row's leading edge";
        const double expected = c.share > 0 ? c.share * row.width() : 2;
        // Both ends are inside the bar, hence the + 1: pixels 0 to 7 make 8 pixels, or 2 points.
        // The tolerance of 0.25 is one pixel.
        EXPECT_NEAR(double(to - from + 1) / ratio, expected, 0.25);
    }
}

// ---- Keyboard ----

TEST_F(SidebarWindowTest, ArrowKeysMoveThroughTheRowsSelectingAsTheyGoAndReturnActsOnTheRow)
{
    ContentView& content = scanned();
    ScanModel& model = content.model();
    // The focus comes in by Tab, as a user's would, because the test is about what that does: the
    // list takes a current row without turning it into a selection.
    sidebar().picker()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &list());
    ASSERT_EQ(list().currentIndex().row(), 0) << "the focus starts on the first row";
    EXPECT_FALSE(model.selectedPath()) << "without selecting it";
    EXPECT_TRUE(list().showsFocusOn(0));

    press(Qt::Key_Down);
    EXPECT_EQ(model.selectedPath(), folder.path("file.bin"));
    press(Qt::Key_Up);
    EXPECT_EQ(model.selectedPath(), folder.path("big"));

    // Down to the summary of the smaller items: Return unfolds it, which the window's Return
    // (enter the selected folder) would not have done.
    press(Qt::Key_End);
    // Rows with a sector come first, numbered from 0, so their count is also the number of the
    // summary row that follows them. While folded, it is the last row, where End goes.
    const int summary = rows().sectorRows();
    EXPECT_EQ(list().currentIndex().row(), summary);
    EXPECT_EQ(model.selectedPath(), folder.path("big")) << "the summary selects nothing";
    press(Qt::Key_Return);
    EXPECT_TRUE(rows().isExpanded());
    // `big` is still the selected folder, so the window's own Return would have entered it and
    // made the stack two deep. A depth of 1 shows that the list kept the key for itself.
    EXPECT_EQ(model.nodeStack().size(), 1u);
    press(Qt::Key_Space);
    EXPECT_FALSE(rows().isExpanded());

    press(Qt::Key_Home);
    press(Qt::Key_Return);
    EXPECT_EQ(model.currentPath(), folder.path("big"));
    EXPECT_EQ(model.nodeStack().size(), 2u) << "entered once";
}

// The list has no use of its own for Escape: it goes up a level as anywhere in the window, and
// the list then stands on the row that leads back to the folder just left, without selecting
// it, so that the keyboard keeps its place.
TEST_F(SidebarWindowTest, EscapeInTheListGoesUpAndTheListStandsOnTheRowOfTheFolderLeft)
{
    ContentView& content = scanned();
    ScanModel& model = content.model();
    // A lambda and not a number, because entering a folder and coming back makes the rows again.
    const auto bigRow = [&] { return rows().rowOfSegment(segment("big").id); };
    // Standing on a row and selecting it are separate: the list's current index must be on the row
    // while both the model's path and the rows' selected row stay empty.
    const auto expectStandingOn = [&](int row, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(QApplication::focusWidget(), &list());
        EXPECT_EQ(list().currentIndex().row(), row);
        EXPECT_FALSE(model.selectedPath()) << "not selected";
        EXPECT_EQ(rows().selectedRow(), -1);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> entries = {
        {"a double click on its row", [&] { QTest::mouseDClick(window(), Qt::LeftButton, {}, onRow(bigRow())); }},
        {"its enter chevron", [&] { QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(list().enterRect(bigRow()).center())); }},
        {"Return on its row",
         [&] {
             list().setFocus(Qt::TabFocusReason);
             press(Qt::Key_Home);
             press(Qt::Key_Return);
         }},
    };
    for (const auto& [way, enter] : entries) {
        SCOPED_TRACE(way);
        // A click in the list first: the list holds the focus it gives.
        QTest::mouseClick(window(), Qt::LeftButton, {}, onRow(rowNamed(QStringLiteral("small.txt"))));
        // Lets the click run its course first. A click still held could otherwise mix with the
        // clicks of the way tried next.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list().hasPendingClick(); }, 2000));
        ASSERT_EQ(QApplication::focusWidget(), &list());
        enter();
        ASSERT_EQ(model.currentPath(), folder.path("big"));
        ASSERT_TRUE(chartAtRest());
        press(Qt::Key_Escape);
        EXPECT_EQ(model.currentPath(), folder.root());
        expectStandingOn(bigRow(), "back from big");
    }

    // Two levels down, back one at a time; then all the way at once by the first crumb.
    press(Qt::Key_Return);
    // Puts the keyboard on the subfolder's row directly. The Return before it worked because the
    // last Escape of the loop had left the list standing on the row of `big`.
    list().setCurrentIndex(rows().index(rows().rowOfSegment(segment("big/sub").id)));
    press(Qt::Key_Return);
    ASSERT_EQ(model.currentPath(), folder.path("big/sub"));
    press(Qt::Key_Escape);
    expectStandingOn(rows().rowOfSegment(segment("big/sub").id), "back from big/sub");
    press(Qt::Key_Escape);
    expectStandingOn(bigRow(), "back from big");
    press(Qt::Key_Return);
    list().setCurrentIndex(rows().index(rows().rowOfSegment(segment("big/sub").id)));
    press(Qt::Key_Return);
    ASSERT_EQ(model.currentPath(), folder.path("big/sub"));
    // Jumps over `big` straight to the root, where `big/sub` has no row of its own. The list must
    // then stand on `big`, the row that leads towards the folder left.
    model.goTo(0);
    expectStandingOn(bigRow(), "back from big/sub by the first crumb");

}

// Another chart of the same folder keeps the keyboard on the row of the item it stood on,
// selected or not.
TEST_F(SidebarWindowTest, AnotherChartOfTheSameFolderKeepsTheListOnTheItemItStoodOn)
{
    ContentView& content = scanned();
    const std::vector<std::pair<const char*, std::function<void()>>> rebuilds = {
        {"another colouring", [] { DisplaySettings::shared().setColorMode(ColorMode::type); }},
        {"the free space hidden", [] { DisplaySettings::shared().setShowFreeSpace(false); }},
    };
    // Four rounds in all, two kinds of rebuild with and without a selection. The row is looked up
    // by path in each, and again after the change, since hiding the free space or making the rows
    // again may renumber them.
    for (const bool selected : {false, true}) {
        for (const auto& [rebuild, change] : rebuilds) {
            SCOPED_TRACE(std::string(rebuild) + (selected ? ", selected" : ", not selected"));
            list().setFocus(Qt::TabFocusReason);
            const QModelIndex fileRow = rows().index(rows().rowOfItem(folder.path("file.bin")));
            ASSERT_TRUE(fileRow.isValid());
            // NoUpdate moves the keyboard's place and leaves the selection alone. The view's own
            // setCurrentIndex could select the row as well, which would spoil the rounds without a
            // selection.
            list().selectionModel()->setCurrentIndex(fileRow, QItemSelectionModel::NoUpdate);
            // Both branches set the state outright, because a round may follow one that left the
            // file selected.
            if (selected)
                rows().select(fileRow.row());
            else
                content.model().select(nullptr, std::nullopt);
            const auto layoutBefore = content.viewModel().chart().layout();
            change();
            ASSERT_TRUE(chartAtRest());
            // Without a new layout the checks below would pass for want of any change.
            ASSERT_NE(content.viewModel().chart().layout(), layoutBefore) << "a new chart";
            EXPECT_EQ(list().currentIndex().row(), rows().rowOfItem(folder.path("file.bin")));
            EXPECT_EQ(list().selectionModel()->isSelected(list().currentIndex()), selected);
            // Puts both settings back, whichever was changed, and waits for the chart. The next
            // round's change would otherwise find its value already set and bring no new chart.
            DisplaySettings::shared().setColorMode(ColorMode::position);
            DisplaySettings::shared().setShowFreeSpace(true);
            ASSERT_TRUE(chartAtRest());
        }
    }
}

// An empty folder shows a note in the list's place: entered from the list, the keyboard stays
// on the note rather than jumping to the top bar, and comes back to the list, on the row that
// leads back, when Escape goes up again.
TEST_F(SidebarWindowTest, TheKeyboardStaysInTheSidebarThroughAnEmptyFolder)
{
    ContentView& content = scanned();
    // `Petit` is empty and has no sector, so its row exists only once the summary is unfolded by
    // this click. rowNamed would not find it before.
    QTest::mouseClick(window(), Qt::LeftButton, {}, onRow(rows().sectorRows()));
    list().setFocus(Qt::TabFocusReason);
    list().setCurrentIndex(rows().index(rowNamed(QStringLiteral("Petit"))));
    press(Qt::Key_Return);
    ASSERT_EQ(content.model().currentPath(), folder.path("Petit"));
    ASSERT_TRUE(sidebar().emptyNote()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), sidebar().emptyNote());
    QAccessibleInterface* note = QAccessible::queryAccessibleInterface(sidebar().emptyNote());
    EXPECT_EQ(note->role(), QAccessible::StaticText);
    EXPECT_EQ(note->text(QAccessible::Name), QStringLiteral("Dossier vide"));

    press(Qt::Key_Escape);
    EXPECT_EQ(content.model().currentPath(), folder.root());
    EXPECT_EQ(QApplication::focusWidget(), &list());
    // Folded again, the smaller items have no rows, so the row that leads back to `Petit` is the
    // summary. The count of the sector rows is its number.
    EXPECT_EQ(list().currentIndex().row(), rows().sectorRows()) << "the smaller items' summary, folded again";
}

// ---- Menus ----

TEST_F(SidebarWindowTest, ARowsMenuOpensByPointerMenuKeyOrShiftF10AndItsEntriesReachTheModel)
{
    ContentView& content = scanned();
    const int fileRow = rows().rowOfSegment(segment("file.bin").id);
    QTest::mouseMove(window(), onRow(fileRow));
    QTest::mouseClick(window(), Qt::RightButton, {}, onRow(fileRow));
    EntryMenu* menu = list().menu();
    ASSERT_TRUE(menu);
    // The menu is a window of its own, and the click below is sent to it, so it has to be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("—") : action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Afficher dans le gestionnaire de fichiers"),
                                  QStringLiteral("Copier le chemin"), QStringLiteral("—"),
                                  QStringLiteral("Mettre à la corbeille…")}));
    // Entry 1 is the copy command, going by the list of texts checked above, where 0 shows the
    // file, 2 is the separator and 3 the move to the Trash.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    EXPECT_EQ(services.workspace.copied, std::vector<std::string>{folder.path("file.bin")});
    EXPECT_FALSE(content.model().selectedPath()) << "a right click selects nothing";

    // From the keyboard, for the row the focus is on.
    list().setFocus(Qt::TabFocusReason);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> menuKeys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                                   {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : menuKeys) {
        // Sets the row again for each key, so that the second menu doesn't depend on where the
        // first left the keyboard. Each menu is closed before the next key is pressed.
        list().setCurrentIndex(rows().index(rows().rowOfSegment(segment("big").id)));
        press(key, modifiers);
        EntryMenu* keyed = list().menu();
        ASSERT_TRUE(keyed) << key;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(keyed));
        EXPECT_EQ(keyed->actions().size(), 6) << "a folder's menu, with its way in";
        QAction* enter = keyed->actions()[3];
        EXPECT_EQ(enter->text(), QStringLiteral("Entrer dans le dossier"));
        keyed->close();
    }

    // A smaller item's own menu asks the model for a move to the Trash.
    rows().toggleSmallItems();
    const int tiny = rowNamed(QStringLiteral("tiny-1.txt"));
    // The unfolded items may lie below the visible part of the list, and a click can only reach a
    // row that is within the viewport.
    list().scrollTo(rows().index(tiny));
    QTest::mouseClick(window(), Qt::RightButton, {}, onRow(tiny));
    EntryMenu* itemMenu = list().menu();
    ASSERT_TRUE(itemMenu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(itemMenu));
    QAction* trash = itemMenu->actions().back();
    EXPECT_EQ(trash->text(), QStringLiteral("Mettre à la corbeille…"));
    QTest::mouseClick(itemMenu, Qt::LeftButton, {}, itemMenu->actionGeometry(trash).center());
    ASSERT_TRUE(content.model().trashRequest());
    EXPECT_EQ(content.model().trashRequest()->path, folder.path("tiny-1.txt"));
    // Withdraws the request, so that the test ends with no move waiting for an answer.
    content.model().setTrashRequest(std::nullopt);
}

// The file is removed after the scan, so its row still exists while the disk no longer has it. The
// menu opens as usual, and the refusal comes only when the move is asked for: no request is made,
// and the model holds an error that the alert shows until it is dismissed.
TEST_F(SidebarWindowTest, AMoveTheGuardRefusesFromARowShowsItsReasonInTheWindowsAlert)
{
    ContentView& content = scanned();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.path("file.bin"))));
    list().setFocus(Qt::TabFocusReason);
    list().setCurrentIndex(rows().index(rows().rowOfSegment(segment("file.bin").id)));
    press(Qt::Key_Menu);
    EntryMenu* menu = list().menu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* trash = menu->actions().back();
    ASSERT_EQ(trash->text(), QStringLiteral("Mettre à la corbeille…"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(trash).center());

    EXPECT_FALSE(content.model().trashRequest());
    QMessageBox* alert = content.alerts().errorAlert();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Cet élément n'existe plus sur le disque."));
    QTest::keyClick(alert, Qt::Key_Escape);
    EXPECT_FALSE(content.model().errorMessage());
}

TEST_F(SidebarWindowTest, AMenuMadeForARowClosesWithItsChart)
{
    scanned();
    const int fileRow = rows().rowOfSegment(segment("file.bin").id);
    const QPoint at = list().viewport()->mapToGlobal(list().rowRect(fileRow).center());
    // A QPointer turns null when its object is destroyed, so waiting for that proves the menu is
    // deleted and not merely hidden. The new colour mode replaces the chart that the menu's row
    // belonged to.
    QPointer<EntryMenu> menu = list().openMenu(fileRow, at);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    DisplaySettings::shared().setColorMode(ColorMode::type);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu; }, 5000));
}

// ---- Smaller items ----

TEST_F(SidebarWindowTest, TheSmallerItemsUnfoldAtAClickAndTheirRowsSelectAndEnter)
{
    ContentView& content = scanned();
    const int summary = rows().sectorRows();
    QTest::mouseClick(window(), Qt::LeftButton, {}, onRow(summary));
    EXPECT_TRUE(rows().isExpanded()) << "at once, without waiting for a second click";
    // The summary's number equals the count of rows before it, so the total adds the summary
    // itself and its three items, `Petit`, tiny-1.txt and tiny-2.txt. With the summary at row 3
    // there are 7 rows.
    EXPECT_EQ(rows().rowCount(), summary + 4);

    const int tiny = rowNamed(QStringLiteral("tiny-2.txt"));
    QTest::mouseClick(window(), Qt::LeftButton, {}, onRow(tiny));
    ASSERT_TRUE(QTest::qWaitFor([&] { return content.model().selectedPath().has_value(); }, 2000));
    EXPECT_EQ(content.model().selectedPath(), folder.path("tiny-2.txt"));

    QTest::mouseDClick(window(), Qt::LeftButton, {}, onRow(rowNamed(QStringLiteral("Petit"))));
    EXPECT_EQ(content.model().currentPath(), folder.path("Petit"));
}

// ---- The list's selection ----

// The list's own selection model shows the scan model's selection, wherever it was made: the
// selected item's row is selected and current; a selection that no row shows leaves no row
// selected and the keyboard where it stood; back up from a folder, the keyboard stands on the
// folder's row without selecting it.
TEST_F(SidebarWindowTest, TheListsSelectionModelShowsTheSelectedItemsRowWhereverItWasSelected)
{
    ContentView& content = scanned();
    ScanModel& model = content.model();
    // The model takes the node and its path together, and both are derived here from the same
    // relative name so that they can't disagree.
    const auto select = [&](const char* relative) {
        model.select(nodeAt(model.root().get(), relative), folder.path(relative));
    };
    const auto row = [&](const char* name) { return rowNamed(QString::fromUtf8(name)); };
    // The steps form one sequence, each starting from the state the last one left, so their order
    // matters. Selecting big/a.bin, for example, leaves file.bin current only because the step
    // before put the keyboard there.
    const struct {
        const char* way;
        std::function<void()> act;
        const char* selected; // the selected row's name, null for none
        // The current row's name, or null when the step doesn't check it, as when the row the
        // keyboard stood on folds away.
        const char* current;
    } steps[] = {
        {"the model selects a file", [&] { select("file.bin"); }, "file.bin", "file.bin"},
        {"the model selects a file deeper down", [&] { select("big/a.bin"); }, nullptr, "file.bin"},
        {"the model selects a folder", [&] { select("big"); }, "big", "big"},
        {"the keyboard moves down",
         [&] {
             list().setFocus(Qt::TabFocusReason);
             press(Qt::Key_Down);
         },
         "file.bin", "file.bin"},
        {"the model selects nothing", [&] { model.select(nullptr, std::nullopt); }, nullptr, "file.bin"},
        {"a smaller item is selected once unfolded",
         [&] {
             rows().toggleSmallItems();
             select("tiny-1.txt");
         },
         "tiny-1.txt", "tiny-1.txt"},
        {"the smaller items fold", [&] { rows().toggleSmallItems(); }, nullptr, nullptr},
        {"back up from a selected folder",
         [&] {
             select("big");
             model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
             // A failure here leaves only this lambda, not the test: the loop still makes the
             // step's checks.
             ASSERT_TRUE(chartAtRest());
             model.goTo(0);
         },
         nullptr, "big"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.way);
        step.act();
        // Built after the step has acted, because folding or changing folder renumbers the rows.
        // Comparing the whole list also shows that no second row is selected.
        const QModelIndexList selected =
            step.selected ? QModelIndexList{rows().index(row(step.selected))} : QModelIndexList{};
        EXPECT_EQ(list().selectionModel()->selectedIndexes(), selected);
        if (step.current) {
            EXPECT_EQ(list().currentIndex().row(), row(step.current));
        }
    }
}

// ---- Plain text ----

TEST_F(SidebarWindowTest, ANameWrittenInMarkupShowsAsWrittenInItsRowAndTooltip)
{
    scanned();
    const int row = rowNamed(QStringLiteral("<h1>Titre"));
    // rowNamed reports a missing name without stopping the test, so the row is checked here before
    // it is used.
    ASSERT_GE(row, 0);
    EXPECT_EQ(rows().data(rows().index(row), Qt::AccessibleTextRole).toString(), QStringLiteral("<h1>Titre"));

    QTest::mouseMove(window(), onRow(row));
    const QPoint at = list().rowRect(row).center();
    // Sends the tooltip request directly, without waiting for the delay that a resting pointer
    // would need.
    QHelpEvent help(QEvent::ToolTip, at, list().viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list().viewport(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    // Reads the tooltip the way a rich text viewer would. An escaped `&lt;h1&gt;` comes back as
    // the characters of the name, whereas raw markup would be taken for a heading and vanish from
    // the plain text.
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    EXPECT_TRUE(shown.toPlainText().startsWith(QStringLiteral("<h1>Titre : "))) << shown.toPlainText().toStdString();
    QToolTip::hideText();
}

} // namespace
