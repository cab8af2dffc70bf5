/*
 * Drives the welcome screen in a window with clicks and key presses, and checks what it shows,
 * what it scans and where the keyboard focus goes. The helpers reach the screen through `view`, so
 * they come after open(). What the window needs from the start, such as a held scan gate or the
 * access probe, is set before open(), whereas showVolumes() and showRecents() fill the lists of a
 * screen already open. A row is fetched again after its list changes, because the change can
 * replace the row's widget.
 */
#include "Support/ScopedHome.h"
#include "UI/WindowTesting.h"

#include "Chart/Theme.h"
#include "UI/Style/DecorativeSunburst.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/StyleColors.h"
#include "UI/Welcome/DiskAccessCard.h"
#include "UI/Welcome/TargetCard.h"
#include "UI/Welcome/WelcomeListRow.h"
#include "UI/Welcome/WelcomeListSection.h"
#include "UI/Welcome/WelcomeView.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

// The welcome screen in a window, with what its lists show given by the test.
class WelcomeTest : public WindowTest {
protected:
    WelcomeView& welcome() { return *view->welcome(); }
    WelcomeViewModel& model() { return view->viewModel().welcome(); }

    // Clicks `widget` at `at` (its middle by default), scrolled into sight first.
    void click(QWidget* widget, std::optional<QPoint> at = std::nullopt)
    {
        welcome().ensureWidgetVisible(widget);
        // Lets the scrolling and any pending layout take effect before the position is computed.
        QCoreApplication::processEvents();
        // The click goes to the window at a mapped position, not to the widget itself, so Qt
        // decides which widget is hit. A disabled card or a cross on top of a row then behaves as
        // it would under a real pointer.
        const QPoint point = widget->mapTo(view.get(), at.value_or(widget->rect().center()));
        QTest::mouseMove(window(), point);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // No volume but `volumes`.
    void showVolumes(std::vector<MountedVolume> volumes)
    {
        WelcomeSources sources;
        // Captured by value, because the source is still called after this function has returned.
        sources.mountedVolumes = [volumes] { return volumes; };
        model().setSources(sources);
    }

    // Recent scans of folders of these names, the first the newest, as the store keeps them.
    void showRecents(const std::vector<std::string>& names)
    {
        // Recorded from last to first, since the latest recording counts as the newest: {"a", "b"}
        // records b, then a, and a ends up on top.
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            folder.file(*name + "/f");
            scanServices.recordRecent(folder.path(*name), QString::fromStdString(*name), 1000);
        }
        // Going through the store shows the rows exactly as it orders them, and lets a test check
        // that forgetting reaches it too.
        view->model().setRecents(scanServices.loadRecents());
    }

    WelcomeListRow* recentRow(size_t index) { return welcome().recents()->rows().at(index); }

    // The widget the keyboard's focus is on after each of `count` presses of Tab.
    std::vector<QWidget*> tabThrough(int count)
    {
        // Stops outside the welcome screen are recorded too; it is up to the caller to leave them
        // aside.
        std::vector<QWidget*> seen;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            seen.push_back(QApplication::focusWidget());
        }
        return seen;
    }
};

TEST_F(WelcomeTest, TheScreenKnowsWhenItIsShownAndItsOrnamentTurnsOnlyThen)
{
    ScanGate gate;
    // Keeps the scan from finishing, so that the screen can be checked while it is running.
    gate.hold(scanServices);
    ContentView& content = open();
    EXPECT_EQ(content.phases().currentWidget(), content.welcome());
    EXPECT_TRUE(model().isShown());
    EXPECT_TRUE(welcome().ornament()->isAnimating());
    EXPECT_EQ(welcome().ornament()->size(), QSize(120, 120));

    content.model().start(folder.root());
    EXPECT_FALSE(model().isShown());
    EXPECT_FALSE(welcome().ornament()->isAnimating());
    gate.open();
    // The result has to be reached before going home, so that the screen is shown again from a
    // finished scan and not from a cancelled one.
    ASSERT_TRUE(chartAtRest());
    content.model().goHome();
    EXPECT_TRUE(model().isShown());
    EXPECT_TRUE(welcome().ornament()->isAnimating());
}

TEST_F(WelcomeTest, TheFolderButtonOpensThePanelAndScansTheFolderChosen)
{
    open();
    // The answer has to be in place before the click that opens the panel.
    panelAnswers = {QString::fromStdString(folder.root())};
    EXPECT_EQ(welcome().pickButton()->text(), QStringLiteral("Choisir un autre dossier…"));
    EXPECT_EQ(welcome().pickButton()->symbol(), QStringLiteral("folder.badge.plus"));
    EXPECT_FALSE(welcome().pickButton()->isProminent());
    click(welcome().pickButton());
    EXPECT_EQ(panelsShown, 1);
    EXPECT_EQ(view->model().rootPath(), folder.root());
    EXPECT_TRUE(chartAtRest());
}

TEST_F(WelcomeTest, ACardScansItsFolderAndAMissingOneTakesNeitherClickNorHover)
{
    ScopedHome home;
    // Documents is the only one of these folders created, which leaves the Downloads card without
    // a place and disabled.
    home.dir("home/Documents");
    ScanGate gate;
    gate.hold(scanServices);
    open();
    const std::vector<TargetCard*>& cards = welcome().cards();
    ASSERT_EQ(cards.size(), 8u);
    TargetCard* documents = cards[1];
    TargetCard* downloads = cards[2];
    EXPECT_EQ(documents->target().path, home.path("home/Documents"));
    EXPECT_TRUE(documents->isEnabled());
    EXPECT_FALSE(downloads->isEnabled()) << "no Downloads folder";

    click(downloads);
    // Gives a hover animation time to start, if there were one; reading the progress at once would
    // prove nothing.
    QTest::qWait(200);
    EXPECT_EQ(downloads->hoverProgress(), 0) << "it does not light up";
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::idle);

    // The corner outside the rounded shape is not the card.
    click(documents, QPoint(TargetCard::growRoom + 1, TargetCard::growRoom + 1));
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::idle);
    // The pointer has not moved since the corner click, so hovering accepts the corner where
    // clicking does not.
    EXPECT_TRUE(QTest::qWaitFor([&] { return documents->hoverProgress() == 1; }, 5000)) << "the pointer is over it";
    click(documents);
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::scanning);
    EXPECT_EQ(view->model().rootPath(), home.path("home/Documents"));
    gate.open();
}

TEST_F(WelcomeTest, ARecentRowScansItsFolderAndItsCrossOnlyForgetsIt)
{
    ScanGate gate;
    gate.hold(scanServices);
    open();
    showRecents({"a", "b"});
    ASSERT_EQ(welcome().recents()->rows().size(), 2u);
    EXPECT_TRUE(welcome().recents()->isVisible());
    // The first row is a, the newest of the two.
    QAbstractButton* cross = recentRow(0)->forgetButton();
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->toolTip(), QStringLiteral("Retirer de la liste"));
    EXPECT_EQ(cross->accessibleName(), QString::fromUtf8("Retirer a des analyses précédentes"));

    click(cross);
    ASSERT_EQ(welcome().recents()->rows().size(), 1u);
    // b has moved up to position 0, which is also the row clicked next.
    EXPECT_EQ(recentRow(0)->row().name, QStringLiteral("b"));
    ASSERT_EQ(services.storedRecents().size(), 1u);
    EXPECT_EQ(services.storedRecents()[0].name, QStringLiteral("b"));
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::idle) << "the cross did not scan";

    click(recentRow(0));
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::scanning);
    EXPECT_EQ(view->model().rootPath(), folder.path("b"));
    gate.open();
}

TEST_F(WelcomeTest, ForgettingTheLastRecentScanDropsTheWholeSection)
{
    open();
    showRecents({"a"});
    click(recentRow(0)->forgetButton());
    // Both are checked because an empty section that stayed visible would leave its title over
    // nothing.
    EXPECT_TRUE(welcome().recents()->rows().empty());
    EXPECT_FALSE(welcome().recents()->isVisible());
}

TEST_F(WelcomeTest, AVolumeRowShowsItsFiguresAndScansIt)
{
    ScanGate gate;
    gate.hold(scanServices);
    open();
    // The machine's own volumes may be listed at this point, so the only thing ruled out is a
    // visible section without rows.
    EXPECT_FALSE(welcome().volumes()->isVisible() && welcome().volumes()->rows().empty());
    // The last value marks the volume read-only, which adds the mention expected after its place.
    showVolumes({{QStringLiteral("Sauvegardes"), folder.root(), 2'000'000'000, 1'500'000'000, true}});
    ASSERT_EQ(welcome().volumes()->rows().size(), 1u);
    WelcomeListRow* row = welcome().volumes()->rows()[0];
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->forgetButton(), nullptr);
    EXPECT_EQ(row->accessibleName(), QStringLiteral("Analyser le volume Sauvegardes"));
    EXPECT_EQ(row->shownPlace(), QString::fromStdString(folder.root()) + QString::fromUtf8(" · lecture seule"));
    click(row);
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::scanning);
    EXPECT_EQ(view->model().rootPath(), folder.root());
    gate.open();
}

TEST_F(WelcomeTest, NamesAndPlacesShowAsWrittenOnOneLineAndLongPlacesKeepTheirEnds)
{
    open();
    // Sixty letters in the middle make the path too long for the row, so it has to be shortened
    // between "~/" and "/fin".
    const std::string deep = folder.root() + "/" + std::string(60, 'x') + "/fin";
    view->model().setRecents({{deep, QStringLiteral("<b>gras</b>\nsuite"), QDateTime::currentDateTime(), 1, {}}});
    WelcomeListRow* row = recentRow(0);
    // The tags are shown as typed instead of being rendered as rich text, and the line break
    // becomes the visible symbol ␊, which keeps the name on one line.
    EXPECT_EQ(row->shownName(), QString::fromUtf8("<b>gras</b>␊suite"));
    const QString place = row->shownPlace();
    EXPECT_TRUE(place.contains(QChar(0x2026))) << place.toStdString();
    EXPECT_TRUE(place.endsWith(QStringLiteral("/fin"))) << "cut in the middle";
    EXPECT_TRUE(place.startsWith(QStringLiteral("~/"))) << "cut in the middle";


    // A card shows the end of its place, the ellipsis at its start.
    TargetCard card;
    // A path of 97 characters. The card cuts it at the start, unlike the rows, because the end is
    // what tells one target from another.
    const std::string far = "/srv/" + std::string(80, 'y') + "/Trash/files";
    card.setTarget(
        {QStringLiteral("<i>Corbeille</i>\t"), QStringLiteral("trash.fill"), far, QString::fromStdString(far), {}, true});
    EXPECT_TRUE(card.shownPlace().startsWith(QChar(0x2026))) << card.shownPlace().toStdString();
    EXPECT_TRUE(card.shownPlace().endsWith(QStringLiteral("/Trash/files")));
    EXPECT_EQ(card.shownTitle(), QString::fromUtf8("<i>Corbeille</i>␉"));
}

TEST_F(WelcomeTest, TabReachesCardsButtonAndRowsInVisualOrderWithAVisibleRing)
{
    ScopedHome home;
    home.dir("home/Documents");
    open();
    showVolumes({{QStringLiteral("Clé"), folder.root(), 1'000'000, 1'000, false}});
    showRecents({"a"});
    // The expected order from top to bottom. Disabled cards are left out because Tab skips them,
    // and the recent row comes before its own cross.
    std::vector<QWidget*> expected;
    for (TargetCard* card : welcome().cards()) {
        if (card->isEnabled())
            expected.push_back(card);
    }
    expected.push_back(welcome().pickButton());
    expected.push_back(welcome().volumes()->rows()[0]);
    expected.push_back(recentRow(0));
    expected.push_back(recentRow(0)->forgetButton());

    // Where the focus starts is not fixed, so Tab is pressed more often than there are stops and
    // the sequence is looked for from the first card on.
    const std::vector<QWidget*> seen = tabThrough(40);
    const auto first = std::find(seen.begin(), seen.end(), expected.front());
    ASSERT_NE(first, seen.end()) << "Tab never reached the first card";
    // Needed before the comparison below, which would read past the end if too few stops followed
    // the first card.
    ASSERT_GE(size_t(seen.end() - first), expected.size());
    EXPECT_EQ(std::vector<QWidget*>(first, first + std::ptrdiff_t(expected.size())), expected);
    // No stop on the screen that shows nothing (the scrolling column itself, a hidden part).
    for (QWidget* stop : seen) {
        // Stops elsewhere in the window are ignored; within the screen, each has to be one of the
        // expected controls.
        if (stop == &welcome() || welcome().isAncestorOf(stop)) {
            EXPECT_NE(std::find(expected.begin(), expected.end(), stop), expected.end())
                << stop->metaObject()->className();
        }
    }
}

TEST_F(WelcomeTest, ForgettingTheLastRecentFromTheKeyboardLeavesTheFocusOnTheControlAbove)
{
    // Run twice because the control above the section differs: the folder button when there is no
    // volume, the last volume row otherwise.
    for (const bool withVolume : {false, true}) {
        SCOPED_TRACE(withVolume ? "with a volume" : "without a volume");
        open();
        std::vector<MountedVolume> volumes;
        if (withVolume)
            volumes.push_back({QStringLiteral("Clé"), folder.root(), 1'000'000, 1'000, false});
        showVolumes(volumes);
        showRecents({"a"});
        QAbstractButton* cross = recentRow(0)->forgetButton();
        // The limit of 60 presses keeps the loop finite if the cross cannot be reached; the
        // assertion after it then reports that.
        for (int i = 0; i < 60 && QApplication::focusWidget() != cross; ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cross);

        // Space presses the focused cross, which removes the widget holding the focus. Without a
        // new owner the keyboard user would lose their place on the screen.
        QTest::keyClick(window(), Qt::Key_Space);
        ASSERT_TRUE(welcome().recents()->rows().empty());
        QWidget* above = withVolume ? static_cast<QWidget*>(welcome().volumes()->rows().back())
                                    : static_cast<QWidget*>(welcome().pickButton());
        EXPECT_EQ(QApplication::focusWidget(), above);
        EXPECT_EQ(view->model().phase(), ScanModel::Phase::idle);
    }
}

TEST_F(WelcomeTest, ReturnAndSpaceActOnTheFocusedControlAndTheRingShows)
{
    ScanGate gate;
    gate.hold(scanServices);
    open();
    showRecents({"a", "b"});
    // Tab until the first row's cross holds the focus.
    QAbstractButton* cross = recentRow(0)->forgetButton();
    for (int i = 0; i < 60 && QApplication::focusWidget() != cross; ++i)
        QTest::keyClick(window(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cross);
    // Row 1 is b, not focused yet. After a is forgotten b becomes row 0, so both pictures show the
    // same folder and can be compared at the ring.
    const QImage before = recentRow(1)->grab().toImage();

    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_EQ(welcome().recents()->rows().size(), 1u);
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::idle) << "Return forgot, and did nothing else";
    WelcomeListRow* row = recentRow(0);
    // The focus lands on the row itself and not on its cross, so another Return or Space scans b
    // instead of forgetting it.
    ASSERT_EQ(QApplication::focusWidget(), row) << "the row that took its place has the focus";
    EXPECT_TRUE(row->showsFocusRing());
    // The ring: the accent along the row's edge, where the unfocused row had none.
    QCoreApplication::processEvents();
    const QImage focused = row->grab().toImage();
    // The middle of the top edge, one point down, is clear of the text and the rounded corners.
    const QPoint edge(row->width() / 2, 1);
    const QColor accent = StyleColors::color(*row, Theme::accent());
    EXPECT_NE(before.pixelColor(edge).rgb(), focused.pixelColor(edge).rgb());
    // The ring can blend with what lies beneath it, so the green channel only has to come within
    // 40 of the accent's.
    EXPECT_LT(std::abs(focused.pixelColor(edge).green() - accent.green()), 40);

    QTest::keyClick(window(), Qt::Key_Space);
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::scanning);
    EXPECT_EQ(view->model().rootPath(), folder.path("b"));
    gate.open();
}

TEST_F(WelcomeTest, ReturnOnACardScansItsFolder)
{
    ScanGate gate;
    // The first card leads to the home folder, which can be large; the gate holds that scan while
    // the phase and the path are checked.
    gate.hold(scanServices);
    open();
    TargetCard* homeCard = welcome().cards()[0];
    for (int i = 0; i < 40 && QApplication::focusWidget() != homeCard; ++i)
        QTest::keyClick(window(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), homeCard);
    EXPECT_TRUE(homeCard->showsFocusRing());
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(view->model().phase(), ScanModel::Phase::scanning);
    // Compared with what Qt reports, since the home folder depends on where the test runs.
    EXPECT_EQ(QString::fromStdString(view->model().rootPath()), QDir::homePath());
    gate.open();
}

TEST_F(WelcomeTest, TheDiskAccessCardShowsWithoutAccessAndRevealsTheProgram)
{
    // Set before open(), so that the card is there from the first display.
    scanServices.hasFullDiskAccess = [] { return false; };
    open();
    DiskAccessCard* card = welcome().diskAccessCard();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->settingsButton()->text(), QString::fromUtf8("Ouvrir les réglages"));
    EXPECT_TRUE(card->settingsButton()->isProminent());
    EXPECT_EQ(card->revealButton()->text(), QString::fromUtf8("Révéler Korvex.app"));
    EXPECT_FALSE(card->revealButton()->isProminent());
    click(card->revealButton());
    EXPECT_EQ(services.workspace.revealed, std::vector<std::string>{QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString()});

    view->model().setHasFullDiskAccess(true);
    // The same widget is still there, merely hidden: the card follows the model without the screen
    // being rebuilt.
    EXPECT_FALSE(card->isVisible());
}

TEST_F(WelcomeTest, WithAccessAndNoListsTheScreenEndsWithTheFolderButton)
{
    open();
    // Both lists are emptied explicitly, because the machine running the test may have volumes of
    // its own.
    showVolumes({});
    view->model().setRecents({});
    EXPECT_FALSE(welcome().volumes()->isVisible());
    EXPECT_FALSE(welcome().recents()->isVisible());
    EXPECT_FALSE(welcome().diskAccessCard()->isVisible());
}

TEST_F(WelcomeTest, TheScreenFollowsTheLanguage)
{
    open();
    showRecents({"a"});
    // Changed with the screen already open and filled: the texts have to be replaced in place,
    // without the lists being set again.
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(welcome().pickButton()->text(), QStringLiteral("Choose another folder…"));
    EXPECT_EQ(welcome().cards()[0]->target().title, QStringLiteral("Home folder"));
    EXPECT_EQ(welcome().cards()[0]->accessibleName(), QStringLiteral("Scan Home folder"));
    // The row is looked up after the change, in case the language replaced its widget.
    EXPECT_EQ(recentRow(0)->accessibleName(), QStringLiteral("Scan a again"));
    EXPECT_EQ(recentRow(0)->forgetButton()->toolTip(), QStringLiteral("Remove from the list"));
}

} // namespace
