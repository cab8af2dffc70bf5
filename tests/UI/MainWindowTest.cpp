/*
 * Checks where the main window lands on a screen, in two stages. The first gives plain rectangles
 * to the ScreenFit functions, with no window involved. The second shows real windows on screens
 * picked by their device pixel ratio, either fresh or with a frame read back from the preferences.
 * For the latter, one window saves its geometry under frameName and is destroyed, then another
 * takes that name through setFrameAutosaveName(), before or after it shows.
 */
#include "Platform/Defaults.h"
#include "Support/PreservedSettings.h"
#include "Support/ScanModelTesting.h"
#include "UI/UiFixtures.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/MainWindow.h"
#include "UI/Window/ScreenFit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// Makes failures readable: QRect(100, 50, 800, 500) gives "800 × 500 at (100, 50)".
std::string text(QRect rect)
{
    return QStringLiteral("%1 × %2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y())
        .toStdString();
}

// ---- Where a frame goes ----

struct CoverCase {
    const char* name;
    QRect frame;
    // Index of the expected area in the test's list, or -1 when the frame touches none of them.
    qsizetype area;
};

// GoogleTest prints a parameter through this operator, so a failure names its case.
std::ostream& operator<<(std::ostream& out, const CoverCase& c) { return out << c.name; }

class ScreenFitCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ScreenFitCover, TheAreaHoldingMostOfTheFrameIsChosen)
{
    // The second area is shorter, which leaves a gap below it from y = 500. A frame at x = 1500,
    // 900 wide, has 100 points on the first area and 800 on the second, so 1 is expected; at x =
    // 900 it has 700 and 200, so 0. The frame at (1700, 600) lies in the gap and gives -1.
    const QList<QRect> areas{{0, 0, 1600, 1000}, {1600, 0, 800, 500}};
    EXPECT_EQ(ScreenFit::mostCovered(GetParam().frame, areas), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenFitCover,
    ::testing::Values(CoverCase{"within the first", {100, 100, 800, 600}, 0},
                      CoverCase{"across both, mostly the second", {1500, 50, 900, 400}, 1},
                      CoverCase{"across both, mostly the first", {900, 50, 900, 400}, 0},
                      CoverCase{"below the second, beside the first", {1700, 600, 400, 300}, -1},
                      CoverCase{"hanging off the second's bottom", {1640, 40, 1500, 1000}, 1}));

struct KeepCase {
    const char* name;
    // The corner is that of the outer frame, while the size below is the client's, without the
    // frame.
    QPoint frameTopLeft;
    QSize client;
    QPoint kept;
};

std::ostream& operator<<(std::ostream& out, const KeepCase& c) { return out << c.name; }

class ScreenFitKeep : public ::testing::TestWithParam<KeepCase> {};

// An area at (100, 50) of 800 × 500 and a frame 2 wide with a 30-high title bar: a client of
// 600 × 400 takes 604 × 432 with its frame.
TEST_P(ScreenFitKeep, AFrameMovesTheLeastThatKeepsItInside)
{
    const QRect available(100, 50, 800, 500);
    const QMargins frame(2, 30, 2, 2);
    // For the 604 × 432 frame the furthest left edge is 100 + 800 - 604 = 296 and the furthest top
    // is 50 + 500 - 432 = 118. A 900 × 600 client takes 904 × 632, which fits neither way, so it
    // goes to the area's top left corner, where the title bar stays in view.
    EXPECT_EQ(ScreenFit::keptInside(GetParam().frameTopLeft, GetParam().client, frame, available), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenFitKeep,
    ::testing::Values(KeepCase{"inside stays", {150, 60}, {600, 400}, {150, 60}},
                      KeepCase{"touching every edge stays", {100, 50}, {796, 468}, {100, 50}},
                      KeepCase{"past the right edge", {400, 60}, {600, 400}, {296, 60}},
                      KeepCase{"past the bottom edge", {150, 200}, {600, 400}, {150, 118}},
                      KeepCase{"above and left", {-50, -20}, {600, 400}, {100, 50}},
                      KeepCase{"larger keeps its title bar in", {300, 300}, {900, 600}, {100, 50}}));

TEST(ScreenFit, TheRoomLeavesTheFrameAndTheCentreIsTheFrames)
{
    const QRect available(100, 50, 800, 500);
    const QMargins frame(2, 30, 2, 2);
    EXPECT_EQ(ScreenFit::room(frame, available), QSize(796, 468));
    // The margins take 4 × 32, more than this 3 × 20 area has, and the room stops at 1 × 1 instead
    // of going negative.
    EXPECT_EQ(ScreenFit::room(frame, QRect(0, 0, 3, 20)), QSize(1, 1));
    // 604 × 432 with the frame: 98 and 34 left on each side.
    EXPECT_EQ(ScreenFit::centred(QSize(600, 400), frame, available), QPoint(198, 84));
}

// ---- The window on its screen ----

// The offscreen screens: the primary one of 1600 × 1000 points (one device pixel per point),
// larger than the window's first size, and one of 1024 × 600 points (one and a half), smaller
// than it.
class MainWindowPlacementTest : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> make() { return std::make_unique<MainWindow>(services.make()); }

    // The pixel ratio tells the screens apart; 1.0 and 1.5 are exact in a double, so comparing
    // with == works. Without a match the rectangle is null and contains no frame, so the callers'
    // checks fail.
    static QRect available(double pixelRatio)
    {
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen->devicePixelRatio() == pixelRatio)
                return screen->availableGeometry();
        }
        return {};
    }

    // The frame a window leaves in the preferences when it closes at `geometry` on the
    // screen with `pixelRatio`.
    ::testing::AssertionResult storeFrame(QRect geometry, double pixelRatio)
    {
        MainWindow window(services.make());
        if (!showOnScreen(window, pixelRatio))
            return ::testing::AssertionFailure() << "no window on the screen at " << pixelRatio;
        window.setGeometry(geometry);
        // The window is destroyed on return, so its frame lives on only in the preferences, under
        // the name the next window is given.
        Defaults::store().setValue(frameName, window.saveGeometry());
        return ::testing::AssertionSuccess();
    }

    static inline const QString frameName = QStringLiteral("MainWindowPlacementTest");
    PreservedSettings preserved;
    TestServices services;
};

TEST_F(MainWindowPlacementTest, WhereTheDefaultFitsTheWindowOpensAtItCentred)
{
    const std::unique_ptr<MainWindow> window = make();
    ASSERT_TRUE(showOnScreen(*window, 1.0));
    const QRect screen = available(1.0);
    EXPECT_EQ(window->content().size(), MainWindow::defaultContentSize);
    EXPECT_EQ(window->content().minimumSize(), QSize(980, 660));
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << text(window->frameGeometry());
    // QRect::center() rounds to whole points, so the two centres may be a point apart on each
    // axis.
    EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

TEST_F(MainWindowPlacementTest, OnAScreenSmallerThanTheDefaultTheWholeFrameLiesOnIt)
{
    const std::unique_ptr<MainWindow> window = make();
    ASSERT_TRUE(showOnScreen(*window, 1.5));
    const QRect screen = available(1.5);
    // The checks below rest on this size: 600 is under the usual minimum height of 660, while 1024
    // leaves space for the minimum width of 980.
    ASSERT_EQ(screen.size(), QSize(1024, 600));
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << text(window->frameGeometry());
    // As large as the screen lets it be: the frame fills the screen.
    EXPECT_EQ(window->frameGeometry(), screen);
    // Its smallest height follows, so that the content took the room it was given; its
    // smallest width still fits.
    const QSize content = window->content().size();
    EXPECT_LT(content.width(), MainWindow::defaultContentSize.width());
    EXPECT_LT(content.height(), 660);
    EXPECT_EQ(window->content().minimumSize(), QSize(980, content.height()));
    // QRect::bottom() is the last row inside the rectangle, hence the - 1: the content reaches the
    // window's lower edge.
    EXPECT_EQ(window->content().geometry().bottom(), window->height() - 1);
}

TEST_F(MainWindowPlacementTest, AWindowClosedMaximisedOpensMaximised)
{
    {
        MainWindow closed(services.make());
        ASSERT_TRUE(showOnScreen(closed, 1.0));
        closed.showMaximized();
        // Maximising may take effect only once events are handled; saving earlier could store the
        // normal state.
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isMaximized(); }, 5000));
        Defaults::store().setValue(frameName, closed.saveGeometry());
    }
    // The same stored frame is read both ways: by a window not yet shown, and by one already on
    // screen.
    for (const bool restoredOnceShown : {false, true}) {
        const std::unique_ptr<MainWindow> window = make();
        if (!restoredOnceShown)
            window->setFrameAutosaveName(frameName);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (restoredOnceShown)
            window->setFrameAutosaveName(frameName);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isMaximized()) << (restoredOnceShown ? "restored once shown" : "restored before showing");
    }
}

struct RestoreCase {
    const char* name;
    double pixelRatio;
    // Set with setGeometry(), so this is the client area without its frame, in coordinates that
    // span the screens.
    QRect stored;
    bool restoredOnceShown;
    // The stored size comes back as it was.
    bool fits;
};

std::ostream& operator<<(std::ostream& out, const RestoreCase& c) { return out << c.name; }

// The base fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test.
class MainWindowRestoreTest : public MainWindowPlacementTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(MainWindowRestoreTest, ARestoredFrameLiesOnItsScreen)
{
    const RestoreCase& c = GetParam();
    ASSERT_TRUE(storeFrame(c.stored, c.pixelRatio));
    const std::unique_ptr<MainWindow> window = make();
    if (c.restoredOnceShown) {
        // As the program does: the window shows, then launching restores its frame.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->setFrameAutosaveName(frameName);
    } else {
        window->setFrameAutosaveName(frameName);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    const QRect screen = available(c.pixelRatio);
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << text(window->frameGeometry()) << " on " << text(screen);
    // A size that fits must survive even when the window has to move: the one stored at y = 600
    // with a height of 700 would end at 1300 on a screen 1000 high. Otherwise the frame takes the
    // smaller of the screen and the stored size plus 4 for its borders, in each direction: 1504 ×
    // 1004 on the small screen comes down to 1024 × 600.
    if (c.fits)
        EXPECT_EQ(window->size(), c.stored.size());
    else
        EXPECT_EQ(window->frameGeometry().size(), screen.size().boundedTo(c.stored.size() + QSize(4, 4)));
}

INSTANTIATE_TEST_SUITE_P(Frames, MainWindowRestoreTest,
    ::testing::Values(RestoreCase{"fitting, restored before showing", 1.0, {200, 150, 1100, 700}, false, true},
                      RestoreCase{"larger than the screen, restored before showing", 1.0, {20, 40, 1900, 1300}, false, false},
                      RestoreCase{"larger than the screen, restored once shown", 1.0, {20, 40, 1900, 1300}, true, false},
                      RestoreCase{"past the bottom of the screen", 1.0, {300, 600, 1000, 700}, true, true},
                      RestoreCase{"larger than the small screen", 1.5, {3220, 20, 1500, 1000}, false, false},
                      RestoreCase{"larger than the small screen, restored once shown", 1.5, {3220, 20, 1500, 1000}, true, false}));

} // namespace
