/*
 * Tests the search twice: first its view model on a scan model without a window, then the panel in
 * a real window driven by keys and clicks. A query goes from the field to the scan model, which
 * waits for a short delay, searches the scanned tree and publishes the hits that the list shows.
 * Both halves therefore scan first, open the search, then wait for results before reading them.
 * The window tests mostly follow the keyboard focus: where it goes on opening, among the hits, and
 * after each way of closing.
 */
#include "UI/WindowTesting.h"

#include "Model/Fmt.h"
#include "Platform/Paths.h"
#include "Support/PreservedSettings.h"
#include "UI/Bars/TopBar.h"
#include "UI/ModelChecks.h"
#include "UI/Search/SearchPanel.h"
#include "UI/Search/SearchResultList.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/DrawnButton.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/TextLine.h"
#include "UI/Sunburst/SunburstView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

// ---- The search's view model, on a model of its own ----

// A scanned folder of named files, searched with a short debounce.
class SearchModel : public ::testing::Test {
protected:
    // The location of a hit at the root is compared with its French wording.
    void SetUp() override { Localizer::shared().setLanguage(Language::french); }
    // Runs while the model and its services still exist, so that pending work can end before they
    // are destroyed.
    void TearDown() override { settle(); }

    // Builds a new model on the folder as it stands, so a test writes its files before calling
    // this.
    void scan(std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        ScanServices scanServices = services.make();
        // Has to be set before the services are moved into the model on the next line.
        scanServices.searchDelay = delay;
        model = std::make_unique<ScanModel>(std::move(scanServices));
        search = std::make_unique<SearchPanelViewModel>(*model);
        watchModel(search->results());
        ASSERT_TRUE(scanToReady(*model, folder.root()));
        model->setSearchOpen(true);
    }

    // Sets the query and waits for the search it schedules.
    void find(const QString& query)
    {
        // Listens before the query is set, because results can be published during setQuery()
        // itself. wait() sees only later signals, hence the look at the count first.
        QSignalSpy done(model.get(), &ScanModel::searchResultsChanged);
        search->setQuery(query);
        ASSERT_TRUE(done.count() > 0 || done.wait(5000)) << query.toStdString();
    }

    // Members are destroyed from the last to the first: the view model goes before the scan model
    // it refers to, and that one before the services and the folder. Keep this order when adding
    // one.
    PreservedSettings preserved;
    HomeFolder folder;
    TestServices services;
    std::unique_ptr<ScanModel> model;
    std::unique_ptr<SearchPanelViewModel> search;
};

TEST_F(SearchModel, TheClearButtonFollowsAnyTextAndTheResultsTheTrimmedQuery)
{
    folder.file("report.txt", 10);
    scan();
    // The clear button looks at the raw text, so three blanks show it. Searching needs two
    // characters once the blanks around are trimmed: " r\t" leaves one and " re " leaves two.
    const struct {
        const char* query;
        bool clear;
        bool searching;
    } cases[] = {
        {"", false, false},
        {"r", true, false},
        {" r\t", true, false},
        {"   ", true, false},
        {"re", true, true},
        {" re ", true, true},
        {"é", true, false},
        {"e\u0301t", true, true}, // an accent written apart is part of its letter: two characters
    };
    for (const auto& c : cases) {
        search->setQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(search->showsClear(), c.clear) << c.query;
        EXPECT_EQ(search->isSearching(), c.searching) << c.query;
    }
}

// Each keystroke within the delay cancels the search of the one before; a query too short
// to search empties the results at once.
TEST_F(SearchModel, OnlyTheLastQueryTypedWithinTheDelayIsSearched)
{
    // Both names match "fi" but only this one matches "fil", so a single hit shows which query was
    // searched.
    folder.file("film.mkv", 3000);
    folder.file("fiche.txt", 2000);
    scan(std::chrono::milliseconds(150));
    QSignalSpy published(model.get(), &ScanModel::searchResultsChanged);
    search->setQuery(QStringLiteral("fi"));
    search->setQuery(QStringLiteral("fil"));
    EXPECT_EQ(published.count(), 0) << "nothing before the delay";
    ASSERT_TRUE(published.wait(5000));
    // Twice the delay: a search for the first query, had it been left scheduled, would have
    // published by now.
    QTest::qWait(300);
    EXPECT_EQ(published.count(), 1) << "the search for \"fi\" never ran";
    ASSERT_EQ(search->results().rowCount(), 1);
    EXPECT_EQ(search->results().row(0).name, "film.mkv");

    search->setQuery(QStringLiteral("f"));
    // Read without waiting for events, so the emptied results must have been published within
    // setQuery().
    EXPECT_EQ(published.count(), 2) << "at once";
    EXPECT_EQ(search->results().rowCount(), 0);
    EXPECT_FALSE(search->isSearching());
}

TEST_F(SearchModel, SixtyHitsAtMostLargestFirstInAListThatStopsGrowingAtEight)
{
    // Ten more than the limit, with sizes from 5,000 to 350,000 bytes. hit-69 is the largest and
    // must come first.
    for (int i = 0; i < 70; ++i)
        folder.file("many/hit-" + std::to_string(i) + ".dat", size_t(i + 1) * 5000);
    // Eight hits and seven hits stand on either side of the height where the list stops growing.
    for (int i = 0; i < 8; ++i)
        folder.file("eight/octo-" + std::to_string(i), 10);
    for (int i = 0; i < 7; ++i)
        folder.file("seven/septem-" + std::to_string(i), 10);
    folder.file("solo.txt", 10);
    scan();

    find(QStringLiteral("hit-"));
    SearchResultsModel& hits = search->results();
    ASSERT_EQ(hits.rowCount(), ScanModel::searchLimit);
    EXPECT_EQ(hits.row(0).name, "hit-69.dat");
    // Neighbours are compared on the scan model's results, which hold sizes as numbers where the
    // rows hold formatted text.
    for (int row = 1; row < hits.rowCount(); ++row)
        EXPECT_GE(model->searchResults()[size_t(row - 1)].size, model->searchResults()[size_t(row)].size);
    EXPECT_EQ(search->resultsHeight(), 340);

    // A row takes 44 and the margins 16: one hit gives 60 and seven give 324. Eight would give 368
    // but are held at 340, the same height as sixty.
    const struct {
        const char* query;
        int rows;
        int height;
    } heights[] = {{"solo", 1, 60}, {"septem", 7, 324}, {"octo", 8, 340}};
    for (const auto& h : heights) {
        find(QString::fromUtf8(h.query));
        EXPECT_EQ(hits.rowCount(), h.rows) << h.query;
        EXPECT_EQ(search->resultsHeight(), h.height) << h.query;
    }
}

TEST_F(SearchModel, AHitShowsItsNameWhereItLiesAndItsSizeAndReturnRevealsTheFirst)
{
    folder.file("docs/2024/report.pdf", 50'000);
    folder.file("report.txt", 9'000);
    folder.dir("reports");
    scan();
    // The version is compared after submit() to show that Return without a hit changed nothing in
    // the model.
    const int64_t version = model->version();
    search->submit();
    EXPECT_TRUE(model->isSearchOpen()) << "no hit: Return does nothing";
    EXPECT_EQ(model->version(), version);

    find(QStringLiteral("report"));
    SearchResultsModel& hits = search->results();
    // The hits come by size: the 50,000-byte PDF, the 9,000-byte text, then the empty folder.
    ASSERT_EQ(hits.rowCount(), 3);
    const SearchResultsModel::Row pdf = hits.row(0);
    EXPECT_EQ(pdf.name, "report.pdf");
    // The location is the parent folder relative to the scanned root. A file directly in the root
    // has no such path and gets a phrase instead.
    EXPECT_EQ(pdf.location, "docs/2024");
    EXPECT_EQ(pdf.size, Fmt::bytes(model->searchResults()[0].size));
    EXPECT_FALSE(pdf.isDir);
    EXPECT_EQ(pdf.path.toStdString(), folder.path("docs/2024/report.pdf"));
    EXPECT_EQ(hits.data(hits.index(0), Qt::AccessibleTextRole).toString(), "report.pdf");
    EXPECT_EQ(hits.data(hits.index(0), Qt::AccessibleDescriptionRole).toString(), pdf.size + ", docs/2024");
    EXPECT_EQ(hits.row(1).location, "à la racine de l'analyse");
    EXPECT_TRUE(hits.row(2).isDir);

    search->submit();
    EXPECT_FALSE(model->isSearchOpen());
    // Revealing a hit selects it and makes its parent the current folder, two levels below the
    // root here.
    EXPECT_EQ(model->selectedPath(), folder.path("docs/2024/report.pdf"));
    EXPECT_EQ(model->currentPath(), folder.path("docs/2024"));
    EXPECT_EQ(search->query(), "report") << "the query stays for the next time";
}

// ---- The panel in the window, with real keys and clicks ----

QPoint centre(const QWidget* widget)
{
    // In the widget's own coordinates, which is what QTest::mouseClick expects.
    return widget->rect().center();
}

class SearchPanelTest : public WindowTest {
protected:
    // Opens the panel over the scanned folder's chart by the keyboard.
    SearchPanel& openPanel()
    {
        ContentView& content = open();
        // Uses EXPECT because ASSERT returns without a value, which a function returning a
        // reference cannot do.
        EXPECT_TRUE(scan());
        press(Qt::Key_F, Qt::ControlModifier);
        SearchPanel& panel = *content.searchPanel();
        // Visibility alone comes too early, as the panel is already visible while it slides in. It
        // carries a graphics effect during that time, so the wait lasts until the effect is gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isVisible() && !panel.graphicsEffect(); }, 5000));
        return panel;
    }

    // Types `text` in the field and waits for the hits.
    void type(SearchPanel& panel, const QString& text, int rows)
    {
        // The keys are added to what the field already holds: "in" typed after "b" searches for
        // "bin".
        QTest::keyClicks(panel.field(), text);
        // Waits for the exact number of rows as well, so a list still showing an earlier query is
        // not taken for the answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.results()->isVisible() && panel.results()->model()->rowCount() == rows; }, 5000));
    }
};

TEST_F(SearchPanelTest, TypingShowsTheHitsAndTheClearButtonKeepsTheKeyboardInTheField)
{
    SearchPanel& panel = openPanel();
    EXPECT_TRUE(panel.field()->hasFocus()) << "the field takes the keyboard as the panel appears";
    EXPECT_FALSE(panel.clearButton()->isVisible());
    QTest::keyClicks(panel.field(), QStringLiteral("b"));
    EXPECT_TRUE(panel.clearButton()->isVisible());
    EXPECT_FALSE(panel.results()->isVisible()) << "one letter searches nothing";
    EXPECT_FALSE(panel.noResult()->isVisible());
    type(panel, QStringLiteral("in"), 4);
    EXPECT_EQ(view->model().searchQuery(), "bin");
    // Four rows of 44 and margins of 16, so 192.
    EXPECT_EQ(panel.results()->height(), 4 * 44 + 16);

    // The query is now "binzz", which matches no name, and the message takes the place of the
    // list.
    QTest::keyClicks(panel.field(), QStringLiteral("zz"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.noResult()->isVisible(); }, 5000));
    EXPECT_EQ(panel.noResult()->text(), "Aucun résultat");
    EXPECT_FALSE(panel.results()->isVisible());

    QTest::mouseClick(panel.clearButton(), Qt::LeftButton, {}, centre(panel.clearButton()));
    EXPECT_EQ(view->model().searchQuery(), QString());
    EXPECT_EQ(panel.field()->text(), QString());
    EXPECT_FALSE(panel.noResult()->isVisible());
    EXPECT_FALSE(panel.results()->isVisible());
    EXPECT_FALSE(panel.clearButton()->isVisible());
    EXPECT_TRUE(panel.field()->hasFocus()) << "typing goes on at once";
    // The keys go to whichever widget has the focus rather than to the field by name, so the query
    // changes only if the keyboard really stayed there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("sm"));
    EXPECT_EQ(view->model().searchQuery(), "sm");
}

// The arrows go from the field into the hits and back; Return reveals the hit the keyboard
// stands on.
TEST_F(SearchPanelTest, TheKeyboardReachesEveryHit)
{
    SearchPanel& panel = openPanel();
    type(panel, QStringLiteral("bin"), 4);
    SearchResultList* list = panel.results();
    // Keys are sent to the window, which passes them to the focused widget, as with a real
    // keyboard.
    QTest::keyClick(window(), Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(list->showsFocusOn(0));
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 2);
    // From the third hit, two presses lead back to the first and the last one leaves the list for
    // the field.
    QTest::keyClick(window(), Qt::Key_Up);
    QTest::keyClick(window(), Qt::Key_Up);
    QTest::keyClick(window(), Qt::Key_Up);
    EXPECT_TRUE(panel.field()->hasFocus()) << "Up from the first hit";

    // The first press enters the list on hit 0 and the second moves to hit 1.
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Down);
    // Copied before Return, which closes the search and changes the model.
    const std::string second = view->model().searchResults()[1].path;
    QTest::keyClick(window(), Qt::Key_Return);
    ScanModel& model = view->model();
    EXPECT_FALSE(model.isSearchOpen());
    EXPECT_EQ(model.selectedPath(), second);
}

// Escape closes the panel wherever the keyboard is in it, keeps the query and goes nowhere
// else: the window's Escape would go up a level.
TEST_F(SearchPanelTest, EscapeClosesThePanelFromEveryControlAndGoesNoHigher)
{
    SearchPanel& panel = openPanel();
    ScanModel& model = view->model();
    // The test starts one level down, since at the root an Escape that went up would have nowhere
    // to go and would pass unnoticed.
    model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
    ASSERT_TRUE(chartAtRest());
    type(panel, QStringLiteral("bin"), 4);
    // Each place is focused directly, so the test does not depend on the tab order. The query
    // typed above stays, which keeps the clear button and the hits there to be focused in each
    // round.
    const std::vector<std::pair<const char*, std::function<void()>>> places = {
        {"the field", [&] { panel.field()->setFocus(Qt::TabFocusReason); }},
        {"the clear button", [&] { panel.clearButton()->setFocus(Qt::TabFocusReason); }},
        {"the close button", [&] { panel.closeButton()->setFocus(Qt::TabFocusReason); }},
        {"the hits", [&] { panel.results()->setFocus(Qt::TabFocusReason); }},
    };
    for (const auto& [place, focus] : places) {
        SCOPED_TRACE(place);
        // Changes nothing in the first round, where the panel is still open; later rounds need it
        // because the Escape before closed the panel.
        model.setSearchOpen(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }, 5000));
        focus();
        press(Qt::Key_Escape);
        EXPECT_FALSE(model.isSearchOpen());
        EXPECT_EQ(model.searchQuery(), "bin");
        EXPECT_EQ(model.currentPath(), folder.path("big")) << "the window did not go up";
    }
}

// Closed, the panel gives the keyboard back to the control that had it before it opened, so
// that the keyboard goes on from there, whatever way the panel was opened and closed.
TEST_F(SearchPanelTest, ClosedThePanelGivesTheKeyboardBackToWhereItWas)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    SearchPanel& panel = *content.searchPanel();
    QWidget* list = content.sidebar()->rowsView();
    QWidget* searchButton = content.topBar()->control(TopBarItem::Kind::search);
    const auto byShortcut = [&] { press(Qt::Key_F, Qt::ControlModifier); };
    const auto toList = [&] { list->setFocus(Qt::TabFocusReason); };
    // Each way names the control that must get the keyboard back, how to focus it, and how to open
    // and close the panel. The rows share one panel and run in order.
    const struct {
        const char* way;
        QWidget* before;
        std::function<void()> reach;
        std::function<void()> openIt;
        std::function<void()> closeIt;
    } ways[] = {
        {"Escape", list, toList, byShortcut, [&] { press(Qt::Key_Escape); }},
        {"the shortcut again", list, toList, byShortcut, byShortcut},
        {"the close button, opened by the search button", searchButton,
         [&] {
             // The search button is reached with a real Tab from the rescan button, so this way
             // also relies on the two following each other in the tab order.
             content.topBar()->control(TopBarItem::Kind::rescan)->setFocus(Qt::TabFocusReason);
             press(Qt::Key_Tab);
         },
         [&] { press(Qt::Key_Space); },
         [&] { QTest::mouseClick(panel.closeButton(), Qt::LeftButton, {}, centre(panel.closeButton())); }},
        {"a hit revealed by Return", list, toList, byShortcut,
         [&] {
             type(panel, QStringLiteral("bin"), 4);
             press(Qt::Key_Return);
         }},
    };
    for (const auto& [way, before, reach, openIt, closeIt] : ways) {
        SCOPED_TRACE(way);
        reach();
        // Without this, a control that never took the focus would make the final comparison
        // meaningless.
        ASSERT_TRUE(before->hasFocus());
        openIt();
        ASSERT_TRUE(view->model().isSearchOpen());
        ASSERT_TRUE(panel.field()->hasFocus());
        closeIt();
        ASSERT_FALSE(view->model().isSearchOpen());
        // Checked right after closing, before the panel has finished sliding out: the keyboard
        // must not wait for the animation.
        EXPECT_EQ(QApplication::focusWidget(), before);
        // Lets the slide end, so that the next way begins with the panel hidden.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isVisible(); }, 5000));
    }
}

// Opened again while it still slides out, the panel is there at once and so is the keyboard.
TEST_F(SearchPanelTest, ReopenedAsItSlidesOutThePanelTakesTheKeyboardAgain)
{
    SearchPanel& panel = openPanel();
    // The same shortcut that opened the panel now closes it. No events are waited for afterwards,
    // so the next steps happen during the slide.
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(panel.isVisible()) << "still sliding out";
    EXPECT_FALSE(panel.field()->hasFocus());
    QTest::mouseClick(view->topBar()->searchButton(), Qt::LeftButton);
    ASSERT_TRUE(view->model().isSearchOpen());
    // Also read without waiting: the focus has to come back with the click, not at the end of a
    // new slide.
    EXPECT_TRUE(panel.field()->hasFocus());
}

TEST_F(SearchPanelTest, TheCloseButtonClosesAndTheNextOpeningShowsTheSameQuery)
{
    SearchPanel& panel = openPanel();
    type(panel, QStringLiteral("bin"), 4);
    QTest::mouseClick(panel.closeButton(), Qt::LeftButton, {}, centre(panel.closeButton()));
    ScanModel& model = view->model();
    EXPECT_FALSE(model.isSearchOpen());
    // Nothing is typed after this click, so the text and the hits checked below can only be those
    // kept from before.
    QTest::mouseClick(view->topBar()->searchButton(), Qt::LeftButton, {}, centre(view->topBar()->searchButton()));
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.field()->text(), "bin");
    EXPECT_TRUE(panel.results()->isVisible());
    EXPECT_TRUE(panel.field()->hasFocus());
}

// A double click on a hit reveals it once: its second half must not land on the chart that
// the closing panel uncovers (it would enter the folder under the pointer).
TEST_F(SearchPanelTest, ADoubleClickOnAHitRevealsItAndNothingMore)
{
    // Hits of the scanned folder itself, whose reveal leaves the same chart under the panel.
    for (int i = 0; i < 8; ++i)
        folder.file("zhit-" + std::to_string(i) + ".bin", 50'000);
    SearchPanel& panel = openPanel();
    // The eight files just added and the four matches the window's folder has by default.
    type(panel, QStringLiteral("bin"), 12);
    SearchResultList* list = panel.results();
    const SunburstView& chart = *view->chart();
    const auto& hits = view->model().searchResults();
    // A point of such a hit's row, in view, over a folder of the chart.
    std::optional<std::pair<size_t, QPoint>> over;
    for (size_t row = 0; row < hits.size() && !over; ++row) {
        const QRect shape = list->rowRect(int(row));
        // A hit from deeper down would change the current folder when revealed, and a row partly
        // out of view could not be clicked reliably.
        if (Paths::parent(hits[row].path) != folder.root() || !list->viewport()->rect().contains(shape))
            continue;
        // Tries a point every 4 units along the middle of the row.
        for (int x = shape.left() + 4; x < shape.right() && !over; x += 4) {
            const QPoint at(x, shape.center().y());
            // The list and the chart have their own coordinates, so the point goes through the
            // view that contains both.
            const QPoint onChart = chart.mapFrom(view.get(), list->viewport()->mapTo(view.get(), at));
            // Keeps the point only if the chart would open a folder there, as otherwise a stray
            // second click would do nothing and prove nothing.
            if (chart.viewModel().openTarget(onChart))
                over = std::pair(row, at);
        }
    }
    ASSERT_TRUE(over) << "no hit of the scanned folder lies over a folder of the chart";
    const auto [row, at] = *over;
    // Copied because `hits` refers to the model's own results, which the click may change.
    const std::string hit = hits[row].path;

    // Sent to the window and not to the list, so each half of the double click reaches whatever
    // lies under the pointer at that moment.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, list->viewport()->mapTo(view.get(), at));
    // Gives the chart time to act on a click it might be holding back while waiting for a second
    // one.
    QTest::qWait(2 * clickInterval);
    ScanModel& model = view->model();
    EXPECT_FALSE(model.isSearchOpen());
    EXPECT_EQ(model.selectedPath(), hit);
    EXPECT_EQ(model.currentPath(), folder.root()) << "the folder under the pointer was entered";
}

// Names come from the disk: shown as written, never read as markup or broken on two lines.
TEST_F(SearchPanelTest, ANameWithMarkupShowsAsWrittenInItsRowAndTooltip)
{
    // The name holds both a tag and a line break, and is written before openPanel() runs the scan.
    folder.file("<h1>BIG\nline.bin", 10);
    SearchPanel& panel = openPanel();
    type(panel, QStringLiteral("<h1>"), 1);
    const SearchResultsModel::Row row = static_cast<SearchResultsModel*>(panel.results()->model())->row(0);
    // The model keeps the name untouched, line break included; making it fit for display is left
    // to the view.
    EXPECT_EQ(row.name, "<h1>BIG\nline.bin");

    SearchResultList* list = panel.results();
    const QPoint at = list->rowRect(0).center();
    // A tooltip normally needs the pointer to rest on the row. Sending the event directly avoids
    // that delay and the dependence on the real pointer.
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), PlainText::toolTip(row.path));
    // The tag's brackets must be escaped, as QToolTip would otherwise render the text as rich
    // text.
    EXPECT_TRUE(QToolTip::text().contains("&lt;h1&gt;BIG")) << QToolTip::text().toStdString();
    // The tooltip belongs to the application and not to this window, so it is hidden before the
    // next test.
    QToolTip::hideText();
}

} // namespace
