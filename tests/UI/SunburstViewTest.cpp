/*
 * Drives the sunburst widget in a shown window with synthetic mouse, leave and menu events, and
 * checks the signals it sends, the hover it shares and how often it paints. A single click is held
 * for the double-click interval before it is reported, so tests wait for its signal or, to prove
 * that nothing was sent, make a later click and wait for that one. Render counters tell when
 * sectors and highlights are drawn anew. A new layout starts a sweep, which is ended first where a
 * test needs the full chart.
 */
#include "UI/Sunburst/SunburstView.h"

#include "UI/UiFixtures.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QBackingStore>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int clickInterval = 150; // ms a single click waits for a second one
const QSize viewSize(600, 400);    // R = 200

// What the view reported, in order, and each change of the shared hover.
struct Reports {
    // The slots hold this object and the hover by address, so a Reports has to stay where it was
    // built; a copy would receive nothing.
    Reports(SunburstView& view, const Hover& hover)
    {
        QObject::connect(&hover, &Hover::changed, [this, &hover] {
            hovered.push_back(hover.segment() ? hover.segment()->id : -1);
        });
        QObject::connect(&view, &SunburstView::selectRequested, [this](const Segment& s) { selected.push_back(s.id); });
        QObject::connect(&view, &SunburstView::openRequested, [this](const Segment& s) { opened.push_back(s.id); });
        QObject::connect(&view, &SunburstView::goUpRequested, [this] { ++goUps; });
        QObject::connect(&view, &SunburstView::contextMenuRequested, [this, &hover](const QPoint& at) {
            // The hover is read while the signal is being delivered, so the view must have updated
            // it before it asks for the menu. As in the hovered list, -1 means no segment.
            menus.push_back(hover.segment() ? hover.segment()->id : -1);
            menuAt = at;
        });
    }
    std::vector<int64_t> hovered;
    std::vector<int64_t> selected;
    std::vector<int64_t> opened;
    std::vector<int64_t> menus;
    QPoint menuAt;
    int goUps = 0;
};

class SunburstViewTest : public ::testing::Test {
protected:
    // The short interval keeps the waits brief. Ending the sweep puts the reveal at 1, so tests
    // start with the whole chart and no animation adds renders to the counters.
    void SetUp() override
    {
        view.resize(viewSize);
        view.setDoubleClickInterval(clickInterval);
        ASSERT_TRUE(showOnScreen(view, 1)) << "the offscreen screen at one pixel per point is missing";
        view.finishSweep();
    }

    QWindow* window() { return view.windowHandle(); }
    // Rounds to whole points, because QTest takes mouse positions as QPoint.
    QPoint on(const Segment& s) const { return middleOf(s, *chart.layout, viewSize).toPoint(); }
    QPoint centre() const { return {viewSize.width() / 2, viewSize.height() / 2}; }

    // A click elsewhere whose selection arrives after the interval: once it has, any click
    // held before it would have fired too.
    void settleWithClickOn(const Segment& s)
    {
        // Counted from the current size, so selections reported earlier do not end the wait at
        // once.
        const size_t before = reports.selected.size();
        QTest::mouseClick(window(), Qt::LeftButton, {}, on(s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.selected.size() > before; }, 5000));
    }

    // With the layout already shown, only the permission to go up changes. Another fixture's
    // layout is a new chart: it drops the hover and a held click and starts a sweep.
    void show(const ChartFixture& next, bool canGoUp = false)
    {
        state.chart.show(next.layout, QStringLiteral("data"), canGoUp);
    }

    // The order of these members matters: the view is built on the state's chart, and reports
    // connects to both the view and the hover, so it comes last.
    ChartFixture chart;
    ChartState state{chart};
    SunburstView view{state.chart};
    Reports reports{view, state.hover};
};

TEST_F(SunburstViewTest, HoverFollowsThePointerAndIsReportedOncePerChange)
{
    const Segment& films = chart.segment("/data/Films");
    const Segment& band = chart.segment("/data", Segment::Kind::free);
    QTest::mouseMove(window(), on(films));
    ASSERT_TRUE(view.hovered());
    EXPECT_EQ(view.hovered()->id, films.id);

    // Elsewhere in the same sector: nothing new.
    QTest::mouseMove(window(), on(films) + QPoint(2, 1));
    QTest::mouseMove(window(), centre());
    EXPECT_FALSE(view.hovered());
    EXPECT_TRUE(view.viewModel().centerHover());
    QTest::mouseMove(window(), on(band));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    // Five events give four entries: the small move inside Films adds none, while the hub and the
    // leave event each add a -1.
    EXPECT_EQ(reports.hovered, (std::vector<int64_t>{films.id, -1, band.id, -1}));
    EXPECT_FALSE(view.hovered());
}

TEST_F(SunburstViewTest, HoverSetFromAListIsShownOnTheChart)
{
    state.hover.set(chart.segment("/data/Photos"));
    EXPECT_EQ(view.viewModel().hub().name, QStringLiteral("Photos"));
    EXPECT_FALSE(view.viewModel().highlights().empty());
}

TEST_F(SunburstViewTest, ANewLayoutClearsTheHoveredSegment)
{
    QTest::mouseMove(window(), on(chart.segment("/data/big.iso")));
    ChartFixture next;
    show(next);
    EXPECT_FALSE(view.hovered());
    // One entry for hovering big.iso and one for the new layout clearing it, so the change is
    // reported once.
    ASSERT_EQ(reports.hovered.size(), 2u);
    EXPECT_EQ(reports.hovered.back(), -1);
}

TEST_F(SunburstViewTest, SingleClickSelectsOnceTheDoubleClickIntervalHasPassed)
{
    const Segment& iso = chart.segment("/data/big.iso");
    QTest::mouseClick(window(), Qt::LeftButton, {}, on(iso));
    EXPECT_TRUE(reports.selected.empty()) << "held for a possible double click";
    // The click is known to the view at once, but its signal follows only when 150 ms pass without
    // a second click.
    EXPECT_TRUE(view.hasPendingClick());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.selected.empty(); }, 5000));
    EXPECT_EQ(reports.selected, (std::vector<int64_t>{iso.id}));
    EXPECT_TRUE(reports.opened.empty());
}

TEST_F(SunburstViewTest, SingleClickSelectsGroupedItemsAndBandsToo)
{
    for (Segment::Kind kind : {Segment::Kind::other, Segment::Kind::free}) {
        // Emptied for each kind, or the entry of the first round would satisfy the wait of the
        // second.
        reports.selected.clear();
        const Segment& s = chart.segment("/data", kind);
        QTest::mouseClick(window(), Qt::LeftButton, {}, on(s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.selected.empty(); }, 5000));
        EXPECT_EQ(reports.selected, (std::vector<int64_t>{s.id}));
    }
}

TEST_F(SunburstViewTest, DoubleClickOpensTheFolderAndNeverAlsoSelects)
{
    const Segment& vacances = chart.segment("/data/Photos/Vacances");
    QTest::mouseDClick(window(), Qt::LeftButton, {}, on(vacances));
    // Checked without waiting: opening is not held back the way a selection is.
    EXPECT_EQ(reports.opened, (std::vector<int64_t>{vacances.id}));
    EXPECT_FALSE(view.hasPendingClick());

    const Segment& iso = chart.segment("/data/big.iso");
    // Had the first half of the double click still been held, it would have been reported by the
    // time this click is, and the list would hold the folder's id as well.
    settleWithClickOn(iso);
    EXPECT_EQ(reports.selected, (std::vector<int64_t>{iso.id})) << "the double click selected nothing";
}

TEST_F(SunburstViewTest, DoubleClickOnAnythingButAFolderDoesNothing)
{
    const Segment* targets[] = {&chart.segment("/data/Films/a.mkv"), &chart.segment("/data", Segment::Kind::other),
                                &chart.segment("/data", Segment::Kind::free)};
    for (const Segment* s : targets)
        QTest::mouseDClick(window(), Qt::LeftButton, {}, on(*s));
    // Going up is allowed now, so the double click in the hub has something it could wrongly
    // trigger; goUps has to stay at 0.
    show(chart, true);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, centre());
    const Segment& iso = chart.segment("/data/big.iso");
    settleWithClickOn(iso);
    EXPECT_TRUE(reports.opened.empty());
    EXPECT_EQ(reports.selected, (std::vector<int64_t>{iso.id}));
    EXPECT_EQ(reports.goUps, 0);
}

TEST_F(SunburstViewTest, TwoQuickClicksApartSelectBothInOrder)
{
    const Segment& iso = chart.segment("/data/big.iso");
    const Segment& photos = chart.segment("/data/Photos");
    QTest::mouseClick(window(), Qt::LeftButton, {}, on(iso));
    // On another sector this is no double click. It must not replace the click still held, so both
    // are reported, the earlier one first.
    QTest::mouseClick(window(), Qt::LeftButton, {}, on(photos));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.selected.size() == 2; }, 5000));
    EXPECT_EQ(reports.selected, (std::vector<int64_t>{iso.id, photos.id}));
    EXPECT_TRUE(reports.opened.empty());
}

TEST_F(SunburstViewTest, ClickInTheHubGoesUpOnlyWhenPossible)
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre());
    // A hub that cannot go up sends no signal to wait for, so a later selection marks the moment
    // when a go-up would already have arrived.
    settleWithClickOn(chart.segment("/data/big.iso"));
    EXPECT_EQ(reports.goUps, 0);

    show(chart, true);
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.goUps == 1; }, 5000));
    // The one selection is the settling click from the first half; going up added none.
    EXPECT_EQ(reports.selected.size(), 1u);
}

TEST_F(SunburstViewTest, AClickHeldForADoubleClickIsDroppedWithItsLayout)
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, on(chart.segment("/data/Films")));
    ChartFixture next;
    show(next);
    EXPECT_FALSE(view.hasPendingClick());
    // The new layout starts its sweep at zero; ending it lets the next click meet the full chart.
    view.finishSweep();
    settleWithClickOn(next.segment("/data/big.iso"));
    EXPECT_EQ(reports.selected, (std::vector<int64_t>{next.segment("/data/big.iso").id}));
}

TEST_F(SunburstViewTest, ContextMenuCarriesTheSegmentUnderThePointer)
{
    const Segment& photos = chart.segment("/data/Photos");
    const QPoint at = on(photos);
    QTest::mouseMove(window(), at);
    QTest::mouseClick(window(), Qt::RightButton, {}, at);
    // Exactly one entry: the press and release of the right button together ask for one menu, with
    // the hovered sector in place.
    ASSERT_EQ(reports.menus, (std::vector<int64_t>{photos.id}));
    EXPECT_EQ(reports.menuAt, view.mapToGlobal(at));
    EXPECT_FALSE(view.hasPendingClick()) << "a right click selects nothing";

    // Over the hub no segment is hovered: the menu is the folder's own.
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre(), view.mapToGlobal(centre()));
    // No mouse move comes before this event, and Photos was the last sector hovered. The -1
    // therefore shows that the view refreshes its hover from the menu request itself.
    QApplication::sendEvent(&view, &event);
    EXPECT_EQ(reports.menus, (std::vector<int64_t>{photos.id, -1}));
}

TEST_F(SunburstViewTest, HoverAndSelectionRepaintWithoutPaintingTheSectorsAgain)
{
    view.repaint();
    // Taken after a repaint, so the sectors have been painted at least once and later paints at
    // this size can reuse them.
    const int64_t rendered = view.canvasRenders();
    ASSERT_GE(rendered, 1);
    for (const Segment& s : chart.layout->segments()) {
        QTest::mouseMove(window(), on(s));
        view.repaint();
    }
    state.model.setSelectedPath("/data/Films");
    state.hover.set(chart.segment("/data/Photos/z.jpg"));
    QTest::mouseMove(window(), centre());
    view.repaint();
    EXPECT_EQ(view.canvasRenders(), rendered);

    // The size is part of what the painted sectors depend on, so exactly one more render is
    // expected, not one for each later paint.
    view.resize(viewSize + QSize(10, 10));
    view.repaint();
    EXPECT_EQ(view.canvasRenders(), rendered + 1) << "a new size paints the sectors again";
}

TEST_F(SunburstViewTest, TheHighlightsAreDrawnAgainOnlyWhenTheyChange)
{
    const Segment& films = chart.segment("/data/Films");
    QTest::mouseMove(window(), on(films));
    view.repaint();
    // The baseline already includes the highlight of Films, so the next two repaints have nothing
    // new to draw.
    const int64_t drawn = view.highlightRenders();
    // Elsewhere in the same sector, and a repaint of the hub alone.
    QTest::mouseMove(window(), on(films) + QPoint(2, 2));
    view.repaint();
    view.repaint(QRect(centre() - QPoint(5, 5), QSize(10, 10)));
    EXPECT_EQ(view.highlightRenders(), drawn);

    QTest::mouseMove(window(), on(chart.segment("/data/big.iso")));
    view.repaint();
    // Films was lit before and big.iso is now, yet both changes fit into one new drawing because
    // they reach the same repaint.
    EXPECT_EQ(view.highlightRenders(), drawn + 1);
}

// A menu opened on a sector takes the pointer into its own window: the sector stays lit
// while the menu is open, and once it closes the chart looks where the pointer is.
TEST_F(SunburstViewTest, AMenuOpenedOnTheChartKeepsItsSectorLitUntilItCloses)
{
    const Segment& films = chart.segment("/data/Films");
    const Segment& iso = chart.segment("/data/big.iso");
    std::unique_ptr<QMenu> menu;
    // The menu is kept outside the slot, so it stays open after the signal returns and the loop
    // can close it. The second round replaces the first menu.
    QObject::connect(&view, &SunburstView::contextMenuRequested, [&](const QPoint& at) {
        menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("Entrée"));
        menu->popup(at);
    });
    struct Case {
        const char* what;
        std::optional<QPoint> pointerAfter; // in the view, or outside it
        int64_t hoveredAfter;
    };
    for (const Case& c : {Case{"the pointer back over another sector", on(iso), iso.id},
                          Case{"the pointer gone from the chart", std::nullopt, -1}}) {
        // The real cursor is placed as well as the event, because the view looks up where the
        // pointer is when the menu closes.
        QCursor::setPos(view.mapToGlobal(on(films)));
        QContextMenuEvent event(QContextMenuEvent::Mouse, on(films), view.mapToGlobal(on(films)));
        QApplication::sendEvent(&view, &event);
        ASSERT_TRUE(menu && QTest::qWaitForWindowExposed(menu.get()));
        // What a window system may send as the menu takes the pointer.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&view, &leave);
        ASSERT_TRUE(view.hovered()) << c.what;
        EXPECT_EQ(view.hovered()->id, films.id) << c.what;

        // A missing position becomes (-50, -50) in view coordinates, which is outside the widget
        // and must end with no hover.
        QCursor::setPos(c.pointerAfter ? view.mapToGlobal(*c.pointerAfter) : view.mapToGlobal(QPoint(-50, -50)));
        menu->close();
        // There is no wait after closing, so the view has to look up the pointer while the menu
        // closes.
        EXPECT_EQ(view.hovered() ? view.hovered()->id : -1, c.hoveredAfter) << c.what;
        // Gone, the menu holds nothing: leaving the chart clears the hover again.
        QTest::mouseMove(window(), on(films));
        // The move above lights a sector first: the second case ends with none, and the check
        // below would pass there without the leave event doing anything.
        QApplication::sendEvent(&view, &leave);
        EXPECT_FALSE(view.hovered()) << c.what;
    }
}

TEST_F(SunburstViewTest, EveryNewLayoutSweepsInFromZeroToOne)
{
    EXPECT_EQ(view.viewModel().reveal(), 1);
    ChartFixture next;
    show(next);
    EXPECT_EQ(view.viewModel().reveal(), 0);
    const int64_t before = view.canvasRenders();
    // The comparison is exact, so the sweep has to land on 1 and not merely come close to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.viewModel().reveal() == 1; }, 5000));
    view.repaint();
    EXPECT_GT(view.canvasRenders(), before);

    // The same layout again is no new chart.
    show(next);
    // Still 1 straight after the call, where a new layout would have gone back to 0.
    EXPECT_EQ(view.viewModel().reveal(), 1);
}

TEST_F(SunburstViewTest, PaintsAtAnySizeButDrawsTheChartOnlyAboveARadiusOf20)
{
    // With a sector hovered all along, whether there are highlights depends on the size alone.
    state.hover.set(chart.segment("/data/Films"));
    struct Case {
        QSize size;
        bool drawn;
    };
    // The smaller side decides: 39 x 300 gives a radius of 19.5 and 3000 x 40 exactly 20, both too
    // small, while 41 x 41 gives 20.5 and is drawn.
    for (const Case c : {Case{{0, 0}, false}, Case{{1, 1}, false}, Case{{39, 300}, false}, Case{{3000, 40}, false},
                         Case{{41, 41}, true}}) {
        view.resize(c.size);
        view.repaint();
        EXPECT_EQ(view.viewModel().drawsChart(), c.drawn) << c.size.width() << " x " << c.size.height();
        EXPECT_EQ(!view.viewModel().highlights().empty(), c.drawn) << c.size.width() << " x " << c.size.height();
    }
}

TEST_F(SunburstViewTest, WithoutALayoutThereIsNoHubToClick)
{
    // Going up is allowed here, so it is the absent layout alone that has to stop the hub from
    // answering.
    state.chart.show(nullptr, QString(), true);
    view.repaint();
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre());
    // Lets a held click, if there is one, run out first, so that a go-up it might cause would be
    // counted below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.hasPendingClick(); }, 5000));
    EXPECT_EQ(reports.goUps, 0);
}

TEST_F(SunburstViewTest, OnAHighDensityScreenPaintingAndHitTestingAgree)
{
    SunburstView dense(state.chart);
    dense.resize(viewSize);
    if (!showOnScreen(dense, 2))
        GTEST_SKIP() << "no offscreen screen at two device pixels per point";
    dense.finishSweep();
    // Grabbed before the loop moves the pointer, since a highlight would tint the sectors whose
    // colours are compared.
    const QImage picture = dense.grab().toImage();
    ASSERT_EQ(picture.size(), viewSize * 2);

    for (const char* path : {"/data/Films", "/data/Films/a.mkv", "/data/Photos/Vacances/x.jpg", "/data/big.iso"}) {
        const Segment& s = chart.segment(path);
        const QPoint at = on(s);
        // The picture has two pixels per point in each direction, so the point (150, 100) is read
        // at pixel (300, 200). The mouse event further down uses the point unscaled.
        const QColor painted = picture.pixelColor(at * 2);
        const QColor expected = QColor::fromRgbF(float(s.color.red), float(s.color.green), float(s.color.blue));
        // Colours are rounded to 8 bits on the way to the picture, hence a tolerance of 2 steps
        // out of 255.
        EXPECT_NEAR(painted.red(), expected.red(), 2) << path;
        EXPECT_NEAR(painted.green(), expected.green(), 2) << path;
        EXPECT_NEAR(painted.blue(), expected.blue(), 2) << path;

        QTest::mouseMove(dense.windowHandle(), at);
        ASSERT_TRUE(dense.hovered()) << path;
        EXPECT_EQ(dense.hovered()->id, s.id) << path;
    }
}

// A repaint of scattered parts (what a window over the chart or a sector's highlight leaves to
// paint again: a region of many rectangles) paints each of them as a whole repaint does, in the
// window's own pixels.
TEST_F(SunburstViewTest, ARepaintOfScatteredPartsPaintsEachAsAWholeRepaintDoes)
{
    // Pending events are handled first, so the grab shows the finished paint. RGB32 has no alpha
    // to vary, so comparing pixels compares colours alone.
    const auto shown = [this] {
        QCoreApplication::processEvents();
        return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    view.repaint();
    const QImage whole = shown();
    ASSERT_FALSE(whole.isNull());
    QRegion scattered;
    // A chequered pattern: rows 37 apart and 19 high, with every other row shifted by 23. Six rows
    // of 14 and five of 13 make 149 separate rectangles, which cannot merge because gaps remain on
    // all sides.
    for (int y = 0; y < viewSize.height(); y += 37) {
        for (int x = (y / 37) % 2 * 23; x < viewSize.width(); x += 46)
            scattered += QRect(x, y, 23, 19);
    }
    // The last rectangle of an even row starts at x = 598 and would reach past the width of 600.
    scattered &= QRegion(view.rect());
    ASSERT_GT(scattered.rectCount(), 100);
    // The window's pixels painted over, so that whatever the repaint leaves out shows.
    QBackingStore& store = *view.backingStore();
    store.beginPaint(QRegion(view.rect()));
    // The painter is a temporary that ends with this statement, as it must before endPaint.
    QPainter(store.paintDevice()).fillRect(view.rect(), Qt::magenta);
    store.endPaint();
    view.repaint(scattered);
    const QImage parts = shown();
    int differing = 0;
    for (const QRect& r : scattered) {
        // QRect's bottom and right are the last pixels inside, so both loops include them.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                differing += whole.pixel(x, y) != parts.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // Row 0 covers y from 0 to 18 and the next starts at 37, so y = 20 lies in a gap and must keep
    // the magenta. This also proves that the fill reached the grabbed picture.
    EXPECT_EQ(parts.pixelColor(viewSize.width() - 1, 20), QColor(Qt::magenta)) << "outside the parts, nothing";
}

} // namespace
