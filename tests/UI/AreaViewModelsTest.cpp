#include "UI/WindowTesting.h"

#include "UI/Bars/TopBar.h"
#include "UI/Style/GhostButton.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Progress arrives many times a second: a tick sets texts and builds no row.
TEST_F(WindowTest, AScanTickRebuildsNoRowOfTheBarsOrTheWelcomeScreen)
{
    ScanGate gate;
    gate.hold(scanServices);
    ContentView& content = open();
    ContentViewModel& window = content.viewModel();
    QSignalSpy crumbResets(&window.topBar().crumbs(), &QAbstractItemModel::modelReset);
    QSignalSpy recentResets(&window.welcome().recents(), &QAbstractItemModel::modelReset);
    QSignalSpy barChanges(&window.topBar(), &TopBarViewModel::changed);
    QSignalSpy ticks(&content.model(), &ScanModel::statsChanged);
    content.model().start(folder.root());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 5; }, 5000));
    EXPECT_GE(barChanges.count(), ticks.count()) << "the figures follow every tick";
    EXPECT_EQ(crumbResets.count(), 0);
    EXPECT_EQ(recentResets.count(), 0);

    // The scan's end brings its crumb and its recent row, once each.
    gate.open();
    ASSERT_TRUE(chartAtRest());
    EXPECT_EQ(crumbResets.count(), 1);
    EXPECT_EQ(recentResets.count(), 1);
    ASSERT_EQ(content.topBar()->crumbButtons().size(), 1u);
}

// The keyboard, the top bar's button and the panel each open or close the search by their
// own rule, all written in the search panel's view model; the first two through the window's
// actions.
TEST_F(WindowTest, TheSearchOpensAndClosesByTheRuleOfWhatAskedForIt)
{
    ContentView& content = open();
    SearchPanelViewModel& search = content.viewModel().search();
    ScanModel& model = content.model();
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(model.isSearchOpen()) << "the keyboard's needs a chart";
    ASSERT_TRUE(scan());

    const auto clickSearchButton = [&] {
        GhostButton* button = content.topBar()->searchButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(search.isShown());
    search.setQuery(QStringLiteral("bin"));
    clickSearchButton();
    EXPECT_FALSE(search.isShown());
    EXPECT_EQ(search.query(), QStringLiteral("bin")) << "the button keeps the query";
    clickSearchButton();
    EXPECT_TRUE(search.isShown());
    search.close();
    EXPECT_FALSE(search.isShown());
    EXPECT_EQ(search.query(), QStringLiteral("bin")) << "so does the panel's own way out";
    press(Qt::Key_F, Qt::ControlModifier);
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(search.isShown());
    EXPECT_EQ(search.query(), QString()) << "the keyboard's empties it";
}

} // namespace
