/*
 * Plays the user on a whole window: a test opens it, scans a small folder, sends keys or pointer
 * events, and compares the scan model, the view model's layout and the widgets. Input reaches the
 * model, a change in the model or in the shared settings rebuilds the layout, and the chart shows
 * that layout, so a test often reads one fact at several of these points. open() comes before
 * scan() or start(), and chartAtRest() before work on a chart that is still changing. A ScanGate
 * has to be put on the services before the window is made from them. Language and display settings
 * live in objects reached through shared(), outside the window.
 */
#include "UI/WindowTesting.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Desktop/WindowPalette.h"

#include "UI/Style/EntryMenu.h"
#include "UI/Style/GhostButton.h"
#include "UI/Search/SearchPanel.h"
#include "UI/Search/SearchResultList.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/Style/PhaseTransition.h"
#include "UI/Bars/CrumbButton.h"
#include "UI/Bars/ScanningPanel.h"
#include "UI/Bars/TopBar.h"
#include "UI/Welcome/WelcomeView.h"
#include "UI/Window/WindowAlerts.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

using Phase = ScanModel::Phase;

// Calls back each time the watched widget moves.
class MoveProbe : public QObject {
public:
    // The parent owns the probe, so it goes away with the widget it is made for. Making it is not
    // enough: the caller still has to install it as an event filter.
    MoveProbe(QObject* parent, std::function<void()> moved)
        : QObject(parent)
        , moved_(std::move(moved))
    {
    }

protected:
    // Qt sends the move event after the position has changed, so the callback reads the new place.
    // Returning false lets the event go on to the widget.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            moved_();
        return false;
    }

private:
    std::function<void()> moved_;
};

// ---- Phases ----

TEST_F(WindowTest, ThePhaseAreaFollowsTheScan)
{
    ScanGate gate;
    // Holds the scan back until gate.open(). Without it, so small a folder could be done before
    // the scanning panel is looked at.
    gate.hold(scanServices);
    ContentView& content = open();
    EXPECT_EQ(content.phases().currentWidget(), content.welcome());

    content.model().start(folder.root());
    EXPECT_EQ(content.phases().currentWidget(), content.scanningPanel());
    EXPECT_FALSE(content.chart()->isVisible());
    // Each change of phase fades the new content in, then draws it straight again.
    EXPECT_TRUE(content.phases().isFading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !content.phases().isFading(); }, 5000));
    // Once the fade is over the effect is gone, so the content is drawn directly again.
    EXPECT_EQ(content.phases().transition(), nullptr);

    // The explorer starts a little smaller and grows as it fades in; the others only fade.
    std::vector<double> startScales;
    // Connected after the window's own slots, which Qt calls first, so the transition read here is
    // the new phase's and still at its starting scale. Connecting after the first fade leaves the
    // scanning phase out of the list.
    QObject::connect(&content.model(), &ScanModel::phaseChanged, &content, [&] {
        if (const PhaseTransition* t = content.phases().transition())
            startScales.push_back(t->scale());
    });
    gate.open();
    ASSERT_TRUE(chartAtRest());
    // One entry means one change of phase since the connection, from scanning to ready.
    EXPECT_EQ(startScales, std::vector<double>{0.98});
    EXPECT_EQ(content.model().phase(), Phase::ready);
    EXPECT_TRUE(content.chart()->isVisible());
    EXPECT_EQ(content.chart()->layout(), content.viewModel().layout());

    content.model().goHome();
    EXPECT_EQ(content.phases().currentWidget(), content.welcome());
    EXPECT_EQ(content.viewModel().layout(), nullptr);
    // Going home adds 1.0, a fade without growth.
    EXPECT_EQ(startScales, (std::vector<double>{0.98, 1.0}));
}

TEST(PhaseTransition, DrawsTheContentFadedAndScaledAboutItsCentre)
{
    // White content on a black frame turns opacity into lightness: black where nothing is drawn,
    // mid grey at half opacity, white when opaque.
    QWidget frame;
    frame.setFixedSize(200, 200);
    frame.setAutoFillBackground(true);
    frame.setPalette(QPalette(Qt::black));
    auto* content = new QWidget(&frame);
    content->setGeometry(0, 0, 200, 200);
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(Qt::white));
    // The first argument is the scale at progress 0. setGraphicsEffect() then hands the effect to
    // the widget, which deletes it.
    auto* transition = new PhaseTransition(0.5, content);
    content->setGraphicsEffect(transition);

    transition->setProgress(0);
    QImage picture = frame.grab().toImage();
    EXPECT_EQ(picture.pixelColor(100, 100), QColor(Qt::black)) << "transparent at the start";

    // The scale is 0.5 + 0.5 × 0.5 = 0.75, so the 200 pixels shrink to 150 about the centre at 100
    // and cover 25 to 175. The point at 10 is outside and the one at 30 inside. Scaled about the
    // corner instead, the content would cover 0 to 150 and turn the first point grey.
    transition->setProgress(0.5); // three quarters of the size, half opaque
    picture = frame.grab().toImage();
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::black)) << "outside the shrunk content";
    EXPECT_NEAR(picture.pixelColor(100, 100).lightnessF(), 0.5, 0.05);
    EXPECT_NEAR(picture.pixelColor(30, 100).lightnessF(), 0.5, 0.05) << "inside: 25 to 175";

    transition->setProgress(1);
    picture = frame.grab().toImage();
    // A point near the corner is white only if the content is back at full size as well as opaque.
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(WindowTest, TheWindowsTextsFollowTheLanguageAtOnce)
{
    ContentView& content = open();
    // The button is fetched once and read after each switch, so its text has to change in place.
    GhostButton* pick = content.topBar()->pickButton();
    EXPECT_EQ(pick->text(), QStringLiteral("Choisir un dossier"));
    EXPECT_TRUE(pick->isProminent()) << "on the welcome screen";
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(pick->text(), QStringLiteral("Choose a folder"));
    // A finished scan leaves the welcome screen, and with it the reason for the button to stand
    // out.
    ASSERT_TRUE(scan());
    EXPECT_FALSE(pick->isProminent());
    content.model().setErrorMessage(QStringLiteral("x"));
    ASSERT_TRUE(content.alerts().errorAlert());
    EXPECT_EQ(content.alerts().errorAlert()->text(), QStringLiteral("Operation not possible"));
    content.model().setErrorMessage(std::nullopt);
    // The chart's words too, which its view sets itself.
    Localizer::shared().setLanguage(Language::french);
    // The name is checked in both languages, one switch after the other, so it cannot pass just by
    // having been built in the right one.
    EXPECT_TRUE(content.chart()->accessibleName().startsWith(QStringLiteral("Répartition de l'espace de ")));
    Localizer::shared().setLanguage(Language::english);
    EXPECT_TRUE(content.chart()->accessibleName().startsWith(QStringLiteral("Space breakdown for ")));
}

// The painted parts take their colours from the palette the appearance applies, and a new
// palette repaints them with no word from the settings.
TEST_F(WindowTest, ThePaintedPartsFollowTheApplicationsPalette)
{
    ContentView& content = open();
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette before = QApplication::palette();
    const QPoint corner(content.width() - 6, content.height() - 80); // the background, far from its glow
    // Pending events run first so that the new palette has been taken in. The grabbed picture is
    // in device pixels, hence the factor: at a ratio of 2, the point (974, 580) of a window 980 by
    // 660 is pixel (1948, 1160).
    const auto pixel = [&] {
        QCoreApplication::processEvents();
        return content.grab().toImage().pixelColor(corner * content.devicePixelRatio());
    };
    // Going through both schemes makes sure that at least one of them is a real change, whichever
    // was in force before.
    for (ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        QApplication::setPalette(WindowPalette::make(scheme));
        const QColor expected = toQColor(Theme::bg(), scheme);
        const QColor painted = pixel();
        // A painted pixel may be off by up to 6 of 255 levels in each channel. The label colour
        // below is read from the button's look, not from a picture, and must match exactly.
        EXPECT_NEAR(painted.red(), expected.red(), 6) << int(scheme);
        EXPECT_NEAR(painted.green(), expected.green(), 6) << int(scheme);
        EXPECT_NEAR(painted.blue(), expected.blue(), 6) << int(scheme);
        EXPECT_EQ(content.topBar()->searchButton()->look().label, toQColor(Theme::text(), scheme)) << int(scheme);
    }
    QApplication::setPalette(before);
}

// A second right click replaces the open menu rather than stacking another one on it.
TEST_F(WindowTest, OneContextMenuIsOpenAtATime)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    const QPoint onBig = on(segment("big"));
    QTest::mouseMove(window(), onBig);
    // A QPointer turns null when the menu is destroyed, which is how the waits below tell a
    // deleted menu from one that is merely hidden.
    QPointer<EntryMenu> first = content.contextMenu().open(content.mapToGlobal(onBig));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));

    QPointer<EntryMenu> second = content.contextMenu().open(content.mapToGlobal(inMargin()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first; }, 5000)) << "the first menu is closed and gone";
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(content.contextMenu().menu(), second.data());
    // Hidden children are found too, so a closed menu that was kept around would be counted.
    EXPECT_EQ(content.findChildren<EntryMenu*>().size(), 1);

    second->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second; }, 5000));
    // After the menu has deleted itself the window must answer null and not keep the old pointer.
    EXPECT_FALSE(content.contextMenu().menu());
}

TEST_F(WindowTest, TheWindowKeepsItsMinimumSize)
{
    ContentView& content = open();
    // Qt limits resize() to the widget's minimum size, so asking for less has to end at the
    // minimum.
    content.resize(400, 300);
    EXPECT_GE(content.width(), 980);
    EXPECT_GE(content.height(), 660);
}

// ---- Shortcuts ----

TEST_F(WindowTest, EveryShortcutIsThereInEveryPhase)
{
    ScanGate gate;
    gate.hold(scanServices);
    ContentView& content = open();
    // Listed in the order of keyboardCommands(), because the two are compared index by index.
    const std::vector<QList<QKeySequence>> expected = {
        {QKeySequence(Qt::CTRL | Qt::Key_O)},
        {QKeySequence(Qt::CTRL | Qt::Key_F)},
        {QKeySequence(Qt::CTRL | Qt::Key_R)},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), QKeySequence(Qt::Key_Escape)},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
    };
    const std::vector<QAction*> commands = content.viewModel().actions().keyboardCommands();
    // An ASSERT, since the loop indexes both lists by the length of one.
    ASSERT_EQ(commands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(commands[i]->shortcuts(), expected[i]);
        // A QAction's shortcut works through the widgets the action has been added to; one that
        // sits in no widget is not triggered by its keys.
        EXPECT_TRUE(content.actions().contains(commands[i])) << "the window carries it, menu bar or not";
    }

    // The folder panel opens from every phase; a start during a scan is ignored.
    press(Qt::Key_O, Qt::ControlModifier);
    // The count of panels is what shows that the keys acted. It is read while idle, during the
    // held scan and on the finished chart.
    EXPECT_EQ(panelsShown, 1);
    content.model().start(folder.root());
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(panelsShown, 2);
    gate.open();
    ASSERT_TRUE(chartAtRest());
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(panelsShown, 3);
}

TEST_F(WindowTest, ChoosingAFolderInThePanelScansItAndCancellingDoesNothing)
{
    ContentView& content = open();
    // The answers are used in order, one for each panel: the first press is cancelled and the
    // second picks "big".
    panelAnswers = {std::nullopt, QString::fromStdString(folder.path("big"))};
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(content.model().phase(), Phase::idle);
    // Cancelling is not an error, so it leaves no message for the alert to show.
    EXPECT_FALSE(content.model().errorMessage());

    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(chartAtRest());
    EXPECT_EQ(content.model().rootPath(), folder.path("big"));
}

TEST_F(WindowTest, SearchShortcutActsOnlyOnAChartAndClosingEmptiesTheQuery)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    press(Qt::Key_F, Qt::ControlModifier);
    // There is no chart to search yet, so the same keys that open the panel below must do nothing
    // here.
    EXPECT_FALSE(model.isSearchOpen());

    ASSERT_TRUE(scan());
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(model.isSearchOpen());
    EXPECT_TRUE(content.searchPanel()->isVisible());
    EXPECT_TRUE(content.searchPanel()->field()->hasFocus());

    QTest::keyClicks(content.searchPanel()->field(), QStringLiteral("bin"));
    EXPECT_EQ(model.searchQuery(), QStringLiteral("bin"));
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(model.isSearchOpen());
    EXPECT_FALSE(content.searchPanel()->field()->hasFocus()) << "the keys go back to the window at once";
    // The model says closed at once, while the panel stays visible until it has left the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !content.searchPanel()->isVisible(); }, 5000));
    // Closing with the shortcut empties the query. Closing with Escape or by revealing a hit keeps
    // it, as the test of the field's Escape and Return checks.
    EXPECT_EQ(model.searchQuery(), QString());
}

TEST_F(WindowTest, TheSearchSlidesInFromTheTopEdgeByShortcutAndAppearsAtOnceByButton)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    SearchPanel* panel = content.searchPanel();
    const int restingTop = ContentView::searchTopMargin;

    std::vector<int> tops;
    std::vector<bool> faded;
    // Installed before the panel opens, so the first place recorded is where the slide starts.
    // Each move also notes whether an effect, here the fade, is on the panel.
    panel->installEventFilter(new MoveProbe(panel, [&] {
        tops.push_back(panel->y());
        faded.push_back(panel->graphicsEffect() != nullptr);
    }));
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.front(), -panel->height()) << "starts just above the top edge";
    EXPECT_TRUE(faded.front());
    // The move and the fade need not end in the same step, so the wait asks for both the resting
    // place and a panel without effect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tops.empty() && tops.back() == restingTop && !panel->graphicsEffect(); }, 5000));
    // Vertical positions grow downward, so ascending values mean a downward slide. Equal
    // neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())) << "moves down only";

    // The top bar's button closes and opens it without moving it.
    tops.clear();
    QTest::mouseClick(content.topBar()->searchButton(), Qt::LeftButton);
    // Checked right after the click with no wait, which is the difference from the shortcut's
    // sliding close.
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(content.topBar()->searchButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->y(), restingTop);
    EXPECT_EQ(panel->graphicsEffect(), nullptr);
    // An empty list passes too. The button may place the panel again at its resting top, but not
    // anywhere else.
    EXPECT_TRUE(std::all_of(tops.begin(), tops.end(), [&](int top) { return top == restingTop; }));
}

// The crumb that is clicked is rebuilt by its own click.
TEST_F(WindowTest, ClickingACrumbGoesBackToItsFolder)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    ScanModel& model = content.model();
    // Puts "big" on top of the scanned folder, which gives the bar two crumbs and makes the first
    // one a way back.
    model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
    const std::vector<CrumbButton*> crumbs = content.topBar()->crumbButtons();
    ASSERT_EQ(crumbs.size(), 2u);
    // Read before the click, since the crumbs are rebuilt by it and these pointers are of no use
    // afterwards. The button shown later is fetched anew for the same reason.
    const QString top = crumbs.front()->text();
    QTest::mouseClick(crumbs.front(), Qt::LeftButton, {}, crumbs.front()->rect().center());
    EXPECT_EQ(model.nodeStack().size(), 1u);
    ASSERT_EQ(content.topBar()->crumbButtons().size(), 1u);
    CrumbButton* shown = content.topBar()->crumbButtons().front();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->isVisible(); }, 5000));
    EXPECT_EQ(shown->text(), top);
}

TEST_F(WindowTest, GoingUpAndOpeningTheSelectionByKeyboard)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    ASSERT_TRUE(scan());
    // Both pointers lead into the tree the model holds. They stay valid for the whole test because
    // nothing here scans again.
    const FileNode* big = nodeAt(model.root().get(), "big");
    const FileNode* file = nodeAt(model.root().get(), "file.bin");

    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Step goingUp[] = {{"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier}, {"Escape", Qt::Key_Escape, Qt::NoModifier}};
    const Step opening[] = {{"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier}, {"Return", Qt::Key_Return, Qt::NoModifier}};
    // Each way in is combined with each way out, four pairs in all. Inside the loop the name open
    // means the step and hides the fixture's method.
    for (const Step& open : opening) {
        SCOPED_TRACE(open.what);
        // A selected file is not entered.
        model.setSelectedPath(folder.path("file.bin"));
        // The path and the node describe one selection and are set together; a path left beside
        // another item's node would be a state the test does not mean to check.
        model.setSelectedNode(file);
        press(open.key, open.modifiers);
        EXPECT_EQ(model.nodeStack().size(), 1u);

        model.setSelectedPath(folder.path("big"));
        model.setSelectedNode(big);
        press(open.key, open.modifiers);
        ASSERT_EQ(model.nodeStack().size(), 2u);
        EXPECT_EQ(model.currentPath(), folder.path("big"));

        for (const Step& up : goingUp) {
            SCOPED_TRACE(up.what);
            model.setSelectedPath(folder.path("big"));
            model.setSelectedNode(big);
            // On the first pass the folder is still open from the press above. The second pass
            // starts at the scanned folder, where the first way up ended, and has to enter again.
            if (model.nodeStack().size() < 2)
                press(open.key, open.modifiers);
            ASSERT_EQ(model.nodeStack().size(), 2u);
            press(up.key, up.modifiers);
            EXPECT_EQ(model.nodeStack().size(), 1u);
            // At the scanned folder itself there is nowhere to go.
            const int64_t version = model.version();
            press(up.key, up.modifiers);
            // Opening another folder changes the version, so an unchanged number shows that the
            // key moved nowhere.
            EXPECT_EQ(model.version(), version);
        }
    }
}

// Return and Escape are the window's, but a focused text field has them first; a focused list
// has Return (it acts on its row) and no use of its own for Escape, which goes up a level.
TEST_F(WindowTest, AFocusedTextFieldKeepsReturnAndEscapeFromTheWindowAndAListReturnOnly)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    ASSERT_TRUE(scan());
    // One level down, so that an Escape that reaches the window has somewhere to go.
    model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
    ASSERT_TRUE(chartAtRest());
    auto* field = new QLineEdit(&content);
    auto* list = new QListView(&content);
    auto* number = new QSpinBox(&content);
    auto* text = new QPlainTextEdit(&content);
    for (QWidget* input : std::initializer_list<QWidget*>{field, list, number, text})
        input->show();
    // The field is the one input connected here, so it must count exactly one Return over all four
    // rounds.
    int returns = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&] { ++returns; });

    // The flag says whether the input keeps Escape. The list is the one that does not, so its
    // round must end at the scanned folder.
    const struct {
        QWidget* input;
        bool keepsEscape;
    } inputs[] = {{field, true}, {list, false}, {number, true}, {text, true}};
    for (const auto& [input, keepsEscape] : inputs) {
        SCOPED_TRACE(input->metaObject()->className());
        // The round after the list starts at the scanned folder, where Escape has led, and needs
        // "big" opened again.
        if (model.nodeStack().size() < 2)
            model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
        input->setFocus();
        // Focus can depend on the window becoming active, which goes through the event loop, so it
        // is waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return input->hasFocus(); }, 5000));
        // A selected folder is not entered.
        model.select(nodeAt(model.root().get(), "big/sub"), folder.path("big/sub"));
        // With "big/sub" selected the window would enter it on Return, so staying in "big" shows
        // that the focused input got the key.
        press(Qt::Key_Return);
        EXPECT_EQ(model.currentPath(), folder.path("big"));
        // Their other keys stay the window's.
        press(Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(model.currentPath(), folder.path("big/sub"));
        press(Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(model.currentPath(), folder.path("big"));
        press(Qt::Key_Escape);
        // Staying in "big" means that the input had the key; landing on the scanned folder means
        // that the window did.
        EXPECT_EQ(model.currentPath(), keepsEscape ? folder.path("big") : folder.root());
    }
    EXPECT_EQ(returns, 1) << "the field had its Return";

    // Focus elsewhere: the window has them again.
    model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
    // The chart has no use for these keys, so the same selection and the same Return now enter
    // "big/sub".
    content.chart()->setFocus();
    model.select(nodeAt(model.root().get(), "big/sub"), folder.path("big/sub"));
    press(Qt::Key_Return);
    EXPECT_EQ(model.currentPath(), folder.path("big/sub"));
    press(Qt::Key_Escape);
    EXPECT_EQ(model.currentPath(), folder.path("big"));
}

TEST_F(WindowTest, RescanShortcutScansTheSameFolderAgain)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    press(Qt::Key_R, Qt::ControlModifier); // nothing scanned yet
    EXPECT_EQ(model.phase(), Phase::idle);

    ASSERT_TRUE(scan());
    // Holding the old tree keeps its memory in use, so the new root cannot come to lie at the same
    // address and the comparison below can be relied on.
    const NodeRef before = model.root();
    QSignalSpy phases(&model, &ScanModel::phaseChanged);
    press(Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(chartAtRest());
    // The phase is ready before the rescan as well, so the wait also asks for another root.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.phase() == Phase::ready && model.root() != before; }, 20000));
    EXPECT_EQ(model.rootPath(), folder.root());
    // At least two changes: away from ready and back to it.
    EXPECT_GE(phases.count(), 2);
}

TEST_F(WindowTest, TheSearchFieldKeepsEscapeAndReturnFromTheWindowsShortcuts)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    ASSERT_TRUE(scan());
    // One level down, so that an Escape reaching the window would show as a smaller stack.
    model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
    press(Qt::Key_F, Qt::ControlModifier);
    QLineEdit* field = content.searchPanel()->field();
    ASSERT_TRUE(field->hasFocus());

    // Return reveals the first (largest) hit, which closes the panel.
    QTest::keyClicks(field, QStringLiteral("bin"));
    // Hits arrive after the typing, through the event loop, and Return needs one to reveal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.searchResults().empty(); }, 5000));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(model.isSearchOpen());
    EXPECT_EQ(model.selectedPath(), folder.path("big/a.bin"));

    // Escape closes the panel, keeps the text, and goes nowhere.
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(content.searchPanel()->field()->hasFocus());
    EXPECT_EQ(field->text(), QStringLiteral("bin")) << "a revealed hit keeps the query";
    // One more letter makes "bins" differ from the query the revealed hit left, so the check after
    // Escape shows that the latest text is kept.
    QTest::keyClicks(field, QStringLiteral("s"));
    const size_t depth = model.nodeStack().size();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(model.isSearchOpen());
    EXPECT_EQ(model.searchQuery(), QStringLiteral("bins"));
    EXPECT_EQ(model.nodeStack().size(), depth);
}

TEST_F(WindowTest, ClickingAHitRevealsIt)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    ASSERT_TRUE(scan());
    press(Qt::Key_F, Qt::ControlModifier);
    // Part of a name is enough for a hit, and this part is in "c.bin" alone, which gives the
    // single row waited for below.
    QTest::keyClicks(content.searchPanel()->field(), QStringLiteral("c.b"));
    QListView* list = content.searchPanel()->results();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->model()->rowCount() == 1; }, 5000));
    // Rows of a list view are not widgets. The click goes to the viewport, at the place where the
    // view draws the row.
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(model.isSearchOpen());
    // Revealing a file opens the folder that holds it and selects the file there.
    EXPECT_EQ(model.currentPath(), folder.path("big/sub"));
    EXPECT_EQ(model.selectedPath(), folder.path("big/sub/c.bin"));
    ASSERT_TRUE(chartAtRest());
}

// ---- Rebuilding the chart ----

TEST_F(WindowTest, TheChartIsRebuiltOnEachOfTheSevenChangesAndOnlyOnAChange)
{
    ContentView& content = open();
    ContentViewModel& state = content.viewModel();
    ASSERT_TRUE(scan());
    DisplaySettings& display = DisplaySettings::shared();
    Localizer& localizer = Localizer::shared();
    ScanModel& model = content.model();

    // The other value is worked out from the current one, so that the change is a real one
    // whatever was set before.
    const Language otherLanguage =
        localizer.language() == Language::french ? Language::english : Language::french;
    const ThemeMode otherTheme = display.themeMode() == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
    const struct {
        const char* trigger;
        std::function<void()> change;
        std::function<void()> same;
    } cases[] = {
        {"version", [&] { model.open(nodeAt(model.root().get(), "big"), folder.path("big")); }, nullptr},
        {"colorMode", [&] { display.setColorMode(ColorMode::type); }, [&] { display.setColorMode(ColorMode::type); }},
        {"showFreeSpace", [&] { display.setShowFreeSpace(false); }, [&] { display.setShowFreeSpace(false); }},
        {"highlighted", [&] { display.setHighlighted(FileCategory::video); },
         [&] { display.setHighlighted(FileCategory::video); }},
        {"language", [&] { localizer.setLanguage(otherLanguage); }, [&] { localizer.setLanguage(otherLanguage); }},
        {"themeMode", [&] { display.setThemeMode(otherTheme); }, [&] { display.setThemeMode(otherTheme); }},
        {"systemIsDark", [&] { display.setSystemIsDark(!display.systemIsDark()); },
         [&] { display.setSystemIsDark(display.systemIsDark()); }},
    };
    // The cases build on each other, for nothing is undone between them. When the last one runs,
    // the theme mode is fixed to dark or light, and a change of the system's scheme must rebuild
    // the chart all the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        const int64_t before = state.layout()->id();
        // A hover is set before each change so that its absence afterwards is the work of the
        // rebuild.
        state.hover().set(state.layout()->segments().front());
        QSignalSpy builds(&state, &ContentViewModel::layoutChanged);
        c.change();
        // Exactly one: a change that reaches the view model by two routes would build twice.
        EXPECT_EQ(builds.count(), 1);
        ASSERT_TRUE(state.layout());
        EXPECT_NE(state.layout()->id(), before);
        EXPECT_FALSE(state.hovered());
        EXPECT_EQ(content.chart()->layout(), state.layout());
        // Opening a folder has no value to set again, so the first case leaves this empty.
        if (c.same) {
            c.same();
            EXPECT_EQ(builds.count(), 1) << "set to the value it already had";
        }
    }
}

TEST_F(WindowTest, NothingIsBuiltWhenTheWindowIsFirstShown)
{
    // The slot owns a share of the counter, because the view belongs to the fixture and outlives
    // this function's local variables.
    auto built = std::make_shared<int>(0);
    view = std::make_unique<ContentView>(scanServices);
    // The window is made by hand and not with open(), so that the connection is in place before it
    // is first shown.
    QObject::connect(&view->viewModel(), &ContentViewModel::layoutChanged, [built] { ++*built; });
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(*built, 0);
    EXPECT_EQ(view->viewModel().layout(), nullptr);
}

TEST_F(WindowTest, ColouringByFamilyFillsTheTotalsAndPositionEmptiesThem)
{
    ContentView& content = open();
    ContentViewModel& state = content.viewModel();
    ASSERT_TRUE(scan());
    DisplaySettings& display = DisplaySettings::shared();
    display.setHighlighted(FileCategory::document);

    display.setColorMode(ColorMode::type);
    // The expected totals are computed afresh from the folder now shown, so the state must match
    // the tree and not just be filled.
    EXPECT_EQ(state.breakdown(), CategoryBreakdown::compute(content.model().current().get()));
    EXPECT_EQ(state.layout()->colorMode(), ColorMode::type);

    display.setColorMode(ColorMode::position);
    // A default breakdown holds no totals, which is what colouring by position needs.
    EXPECT_EQ(state.breakdown(), CategoryBreakdown{});
    EXPECT_EQ(state.layout()->colorMode(), ColorMode::position);
    display.setHighlighted(std::nullopt);
}

// The hovered segment points into the tree: it goes with the chart, so nothing (the chart
// area's menu, the sidebar) can reach a freed node through it.
TEST_F(WindowTest, ARebuildWithoutAFolderDropsTheChartAndItsHoverAndKeepsTheTotals)
{
    ContentView& content = open();
    ContentViewModel& state = content.viewModel();
    ASSERT_TRUE(scan());
    DisplaySettings::shared().setColorMode(ColorMode::type);
    // A copy, so that the later comparison is with the totals as they were before going home.
    const CategoryBreakdown totals = state.breakdown();
    state.hover().set(segment("big"));
    content.model().goHome();
    EXPECT_EQ(state.layout(), nullptr);
    EXPECT_FALSE(state.hovered());
    // The chart's own view model is asked too, since a hover left there would still point into the
    // tree.
    EXPECT_FALSE(content.chart()->viewModel().hovered());
    EXPECT_EQ(state.breakdown(), totals);
}

TEST_F(WindowTest, ANewScanLetsGoOfTheOldTreeAtOnce)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    // A weak pointer watches the tree without keeping it alive. It expires when the last owner
    // lets go, so the model, the layout and the hover must all have dropped the tree.
    std::weak_ptr<const FileNode> old = content.model().root();
    content.viewModel().hover().set(segment("big"));
    // The new scan's result comes through the event loop, not before the checks below.
    content.model().rescan();
    // Read straight after rescan(), without running events: the old chart has to go when the scan
    // starts and not when its result arrives.
    EXPECT_EQ(content.viewModel().layout(), nullptr);
    EXPECT_FALSE(content.viewModel().hovered());
    EXPECT_TRUE(old.expired()) << "the chart kept the previous scan's tree alive";
    ASSERT_TRUE(chartAtRest());
    EXPECT_NE(content.viewModel().layout(), nullptr);
}

TEST_F(WindowTest, TheFreeSpaceBandClosesTheFirstRingOnlyWhileSwitchedOn)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    // The layout is fetched on each call, because switching the setting replaces it. A ring kept
    // from before would still hold the band.
    const auto bands = [&] {
        const auto ring = content.viewModel().layout()->rings(1);
        return std::count_if(ring.begin(), ring.end(), [](const Segment& s) { return s.kind == Segment::Kind::free; });
    };
    EXPECT_EQ(bands(), 1);
    DisplaySettings::shared().setShowFreeSpace(false);
    EXPECT_EQ(bands(), 0);
}

// ---- The launch argument ----

TEST_F(WindowTest, TheFirstExistingFolderAmongTheArgumentsIsScannedAtShow)
{
    // The first argument is the program, "-x" an option, the next path does not exist and
    // "file.bin" is no folder. That leaves "big", which wins over "big/sub" by coming first.
    ContentView& content = open({"/usr/bin/korvex", "-x", folder.path("missing"), folder.path("file.bin"),
                                 folder.path("big"), folder.path("big/sub")});
    // Checked as soon as open() returns: the scan has to start with the show, without any further
    // input.
    ASSERT_NE(content.model().phase(), Phase::idle);
    ASSERT_TRUE(chartAtRest());
    EXPECT_EQ(content.model().rootPath(), folder.path("big"));
    EXPECT_FALSE(content.model().errorMessage());
}

TEST_F(WindowTest, ArgumentsThatNameNoFolderLeaveTheWelcomeScreenSilently)
{
    const struct {
        const char* what;
        LaunchArguments arguments;
    } cases[] = {
        {"none", {}},
        {"the program alone", {folder.root()}}, // the first is the program's path
        {"options and files", {"korvex", "-" + folder.root(), folder.path("small.txt"), "/nowhere/at/all"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentView& content = open(c.arguments);
        // A scan put off until after the show would start here, before the phase is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(content.model().phase(), Phase::idle);
        EXPECT_FALSE(content.model().errorMessage());
    }
}

TEST_F(WindowTest, AFolderWhoseNameIsNoValidTextIsScannedAsGiven)
{
    // The two escaped bytes are not valid UTF-8, so the path stays a std::string throughout; a
    // trip through QString would change it. The guard below keeps a pointer to this variable,
    // which must therefore be declared first.
    const std::string odd = folder.path("caf\xe9-\xff");
    ASSERT_TRUE(std::filesystem::create_directory(odd));
    // Qt cannot name it to remove it with the rest of the folder.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removal(
        &odd, [](const std::string* path) { std::filesystem::remove_all(*path); });
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the scan starts.
    std::ofstream(odd + "/inside.bin") << std::string(5000, 'x');
    ContentView& content = open({"korvex", odd});
    ASSERT_TRUE(chartAtRest());
    EXPECT_EQ(content.model().rootPath(), odd);
    EXPECT_EQ(content.model().root()->fileCount, 1);
}

TEST_F(WindowTest, TheArgumentIsScannedOnlyWhileIdle)
{
    // A view model without a window is enough here, as the argument is handed to it directly.
    ContentViewModel state(scanServices);
    ASSERT_TRUE(scanToReady(state.model(), folder.path("big")));
    // The argument names an existing folder that would be scanned while idle, so the phase alone
    // must be what stops it.
    state.scanLaunchArgument({"korvex", folder.root()});
    EXPECT_EQ(state.model().phase(), Phase::ready);
    EXPECT_EQ(state.model().rootPath(), folder.path("big"));
    settle();
}

// ---- The pointer on the chart ----

TEST_F(WindowTest, HoverClickAndDoubleClickResolveToSegmentsOnTheWindow)
{
    ContentView& content = open();
    ContentViewModel& state = content.viewModel();
    ScanModel& model = content.model();
    ASSERT_TRUE(scan());
    const Segment big = segment("big");
    const Segment file = segment("file.bin");
    // The band stands for no item and has an empty path, so it is looked up by its kind.
    const Segment band = segment("", Segment::Kind::free);

    for (const Segment& s : {big, file, band}) {
        QTest::mouseMove(window(), on(s));
        ASSERT_TRUE(state.hovered()) << s.name.toStdString();
        // The id tells the very segment, so a neighbour under the pointer would not pass.
        EXPECT_EQ(state.hovered()->id, s.id);
    }
    QTest::mouseMove(window(), inMargin());
    EXPECT_FALSE(state.hovered());

    // A single click selects once the double-click interval has passed.
    QTest::mouseClick(window(), Qt::LeftButton, {}, on(file));
    // Nothing is selected yet: the click waits in case a second one follows and makes it a double
    // click.
    EXPECT_FALSE(model.selectedPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.selectedPath().has_value(); }, 5000));
    EXPECT_EQ(model.selectedPath(), folder.path("file.bin"));
    EXPECT_EQ(model.selectedNode().get(), file.node);

    // A band has no node: clicking it selects nothing.
    QTest::mouseClick(window(), Qt::LeftButton, {}, on(band));
    // The earlier selection is dropped, after the same delay as any single click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.selectedPath(); }, 5000));
    EXPECT_FALSE(model.selectedNode());

    // A double click enters a folder and never selects it as well.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, on(big));
    ASSERT_EQ(model.nodeStack().size(), 2u);
    EXPECT_EQ(model.currentPath(), folder.path("big"));
    ASSERT_TRUE(chartAtRest());
    EXPECT_FALSE(content.chart()->hasPendingClick()) << "the first click of the pair is dropped";
    EXPECT_FALSE(model.selectedPath());

    // A click in the hub goes back up.
    const QPoint hub = content.chart()->mapTo(view.get(), content.chart()->rect().center());
    QTest::mouseClick(window(), Qt::LeftButton, {}, hub);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.nodeStack().size() == 1; }, 5000));
}

TEST_F(WindowTest, ADoubleClickOnAFileDoesNothing)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    const int64_t version = content.model().version();
    QTest::mouseDClick(window(), Qt::LeftButton, {}, on(segment("file.bin")));
    // With no click pending, no selection can follow later, so the checks below need no wait.
    EXPECT_FALSE(content.chart()->hasPendingClick()) << "the first click of the pair is dropped";
    EXPECT_EQ(content.model().version(), version);
    EXPECT_FALSE(content.model().selectedPath());
}

TEST_F(WindowTest, TheApplicationBecomingActiveProbesDiskAccessAgain)
{
    auto probes = std::make_shared<int>(0);
    // The answer alternates, true on even calls, so the model can match it below only by using the
    // latest probe. It is set before the window is made.
    scanServices.hasFullDiskAccess = [probes] {
        ++*probes;
        return *probes % 2 == 0;
    };
    ContentView& content = open();
    // The number of probes made while opening is not fixed here, so the checks count from it.
    const int before = *probes;
    // Raises the application's signal by name, as if the platform had reported the change. The
    // direct connection runs it before the next line.
    QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Qt::DirectConnection,
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
    EXPECT_EQ(*probes, before + 1);
    EXPECT_EQ(content.model().hasFullDiskAccess(), *probes % 2 == 0);
    QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Qt::DirectConnection,
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
    // Becoming inactive adds no probe, so the count stays where the activation left it.
    EXPECT_EQ(*probes, before + 1);
}

} // namespace
