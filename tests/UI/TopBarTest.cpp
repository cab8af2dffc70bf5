/*
 * These tests drive the top bar of a real window through its view model, its widgets and the scan
 * model behind them. A test opens the window, starts or completes a scan of a temporary folder,
 * then compares the listed items with what the widgets show, paint or do when clicked. Where the
 * scanning phase itself is under test, a gate is held before the scan starts and opened before the
 * test waits for the chart. Crumb buttons are replaced as the displayed folder changes, so tests
 * fetch them again after moving. The last test needs no window: it checks the arithmetic that
 * shares out width among the crumbs.
 */
#include "UI/WindowTesting.h"

#include "Chart/Theme.h"
#include "Model/Fmt.h"
#include "Platform/Paths.h"
#include "Scan/DiskScanner.h"
#include "UI/Bars/BusyIndicator.h"
#include "UI/Bars/CrumbButton.h"
#include "UI/Bars/CrumbFit.h"
#include "UI/Bars/CrumbTrail.h"
#include "UI/Bars/HomeButton.h"
#include "UI/Bars/PresentationButton.h"
#include "UI/Bars/TopBar.h"
#include "UI/DrawnPixels.h"
#include "UI/DrawnTexts.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextLine.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

namespace {

using Kind = TopBarItem::Kind;
using Phase = ScanModel::Phase;

const char* kindName(Kind kind)
{
    // The enum's integer value is the index, so the names have to stand in the order of
    // TopBarItem::Kind. A kind added or moved there needs the same change here, or the lines would
    // name the wrong control or read past the end.
    static const char* const names[] = {"home",       "crumbs",       "progress", "figures",
                                        "stop",       "summary",      "deniedNote", "deniedButton",
                                        "rescan",     "search",       "presentation", "pick"};
    return names[int(kind)];
}

// The bar's items as lines of text: kind, text, symbol, then what else is set.
std::vector<std::string> lines(const std::vector<TopBarItem>& items)
{
    std::vector<std::string> out;
    for (const TopBarItem& item : items) {
        // Text and symbol are written even when empty, so an item with neither gives "crumbs |  |
        // ", trailing space included. Expected lines must spell that space out.
        std::string line = std::string(kindName(item.kind)) + " | " + item.text.toStdString() + " | " +
                           item.symbol.toStdString();
        if (!item.enabled)
            line += " | disabled";
        if (item.prominent)
            line += " | prominent";
        out.push_back(line);
    }
    return out;
}

// The result points into the list passed in, so callers keep that list in a local; a temporary
// would be gone before the pointer is used. A kind that is not listed gives null, which some tests
// use to check for absence.
const TopBarItem* find(const std::vector<TopBarItem>& items, Kind kind)
{
    for (const TopBarItem& item : items) {
        if (item.kind == kind)
            return &item;
    }
    return nullptr;
}

// Scanners that find the folders of these names gone when they come to open them: each is
// one folder the scan could not read.
void makeUnreadable(ScanServices& services, std::set<std::string> names)
{
    // Both lambdas hold their own copy of the names, since scanners are made and folders opened
    // long after this function has returned.
    services.makeScanner = [names] {
        DiskScanner::Options options;
        options.beforeOpen = [names](const std::string& path) {
            // Folders are matched by their last component alone, so one of that name at any depth
            // is removed. rmdir takes away only empty folders, so the names given must be of
            // folders without content; with a file inside, the folder would stay and be read as
            // usual.
            if (names.count(Paths::lastComponent(path)))
                ::rmdir(path.c_str());
        };
        return std::make_shared<DiskScanner>(options);
    };
}

// What a crumb paints: its name, in which weight and colour, and the colour of the strongest
// ink left of the name (its chevron), none when nothing is drawn there.
struct DrawnCrumb {
    QString title;
    int weight = 0;
    QColor color;
    std::optional<QColor> mark;
};

DrawnCrumb drawn(CrumbButton& crumb)
{
    const std::unique_ptr<DrawnTexts> texts = DrawnTexts::of(crumb);
    // Reading front() needs at least one text, and a second one would make the title ambiguous.
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and an empty crumb returned, on which the caller's own checks then run.
    if (texts->texts().size() != 1) {
        ADD_FAILURE() << texts->texts().size() << " texts drawn";
        return {};
    }
    const DrawnTexts::Text& title = texts->texts().front();
    DrawnCrumb shown{title.text, title.font.weight(), title.color, std::nullopt};
    const QImage image = drawnPixels(crumb);
    int strongest = 0;
    // The search stops short of the title's left edge, to keep the soft edge of its first letter
    // from passing for a chevron.
    for (int x = 0; x < int(title.left) - 1; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor ink = image.pixelColor(x, y);
            // Starting from zero with a strict comparison, fully transparent pixels never count,
            // so the mark stays empty when nothing is drawn there. Among inked pixels the most
            // opaque wins, as its colour is the least distorted by rounding.
            if (ink.alpha() > strongest) {
                strongest = ink.alpha();
                shown.mark = ink;
            }
        }
    }
    return shown;
}

// The same hue, whatever the opacity: ink drawn in `color` over nothing.
bool sameColor(const QColor& ink, const QColor& color)
{
    // Two steps of tolerance per channel absorb the rounding of colours stored multiplied by their
    // opacity: a red of 118 matches 120, one of 117 does not. Alpha is left out on purpose.
    return std::abs(ink.red() - color.red()) <= 2 && std::abs(ink.green() - color.green()) <= 2 &&
           std::abs(ink.blue() - color.blue()) <= 2;
}

// The accessors go through `view` at each call, so they follow the window opened last. They cannot
// be used between a reset of `view` and the next open().
class TopBarTest : public WindowTest {
protected:
    TopBarViewModel& bar() { return view->viewModel().topBar(); }
    TopBar& widget() { return *view->topBar(); }
    ScanModel& model() { return view->model(); }

    // Enters big/sub, two rings out: three crumbs.
    void enterSub()
    {
        // The folder must have been scanned first, since the node is looked up under the model's
        // root. Events are then processed so that work queued by the move is done before a caller
        // reads the crumbs.
        model().open(nodeAt(model().root().get(), "big/sub"), folder.path("big/sub"));
        QCoreApplication::processEvents();
    }
};

// ---- What the bar shows ----

TEST_F(TopBarTest, EachPhaseListsItsControlsInTheBarsOrder)
{
    // Held before the scan starts, the gate keeps the model in its scanning phase while that
    // phase's list is read. Without it a folder this small could be finished first.
    ScanGate gate;
    gate.hold(scanServices);
    open();
    EXPECT_EQ(lines(bar().items()), (std::vector<std::string>{
                                        "home | Korvex | circle.hexagongrid.fill | disabled",
                                        "pick | Choisir un dossier | folder | prominent",
                                    }));

    model().start(folder.root());
    // While scanning, the picker stays listed but loses its prominence, and home stays disabled.
    // The zero size is written with a no-break space, which a plain space in the expected text
    // would not match.
    EXPECT_EQ(lines(bar().items()), (std::vector<std::string>{
                                        "home | Korvex | circle.hexagongrid.fill | disabled",
                                        "progress |  | ",
                                        "figures | 0 fichiers · Zéro\u00A0octet | ",
                                        "stop | Arrêter | ",
                                        "pick | Choisir un dossier | folder",
                                    }));

    gate.open();
    ASSERT_TRUE(chartAtRest());
    const std::vector<TopBarItem> items = bar().items();
    // The summary's wording depends on the scan, so it is taken from the model. The check that it
    // is not empty matters: otherwise a bar listing a blank summary would match too.
    const std::string summary = model().lastScanSummary().toStdString();
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(lines(items), (std::vector<std::string>{
                                "home | Korvex | circle.hexagongrid.fill",
                                "crumbs |  | ",
                                "summary | " + summary + " | ",
                                "rescan | Réanalyser | arrow.clockwise",
                                "search |  | magnifyingglass",
                                "presentation | Affichage | paintpalette",
                                "pick | Choisir un dossier | folder",
                            }));
}

TEST_F(TopBarTest, TooltipsAndAccessibleNamesFollowThePhase)
{
    open();
    const std::vector<TopBarItem> welcomeItems = bar().items();
    const TopBarItem* home = find(welcomeItems, Kind::home);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->toolTip, QString()) << "no way home from the welcome screen";
    EXPECT_EQ(home->accessibleName, QStringLiteral("Korvex, revenir à l'écran de départ"));

    ASSERT_TRUE(scan());
    const std::vector<TopBarItem> items = bar().items();
    // The pointer is looked up again because the earlier one still refers to the welcome screen's
    // list, whose tooltip is empty.
    home = find(items, Kind::home);
    EXPECT_EQ(home->toolTip, QStringLiteral("Revenir à l'écran de départ"));
    EXPECT_EQ(home->accessibleName, QStringLiteral("Korvex, revenir à l'écran de départ"));
    const TopBarItem* search = find(items, Kind::search);
    EXPECT_EQ(search->toolTip, QStringLiteral("Chercher un fichier ou un dossier (Ctrl+F)"));
    EXPECT_EQ(search->accessibleName, QStringLiteral("Chercher"));
    EXPECT_EQ(find(items, Kind::presentation)->toolTip,
              QStringLiteral("Choisir ce qui donne leur couleur aux secteurs, et afficher ou non l'espace libre"));

    // The widgets carry them as they are listed.
    EXPECT_EQ(widget().homeButton()->accessibleName(), QStringLiteral("Korvex, revenir à l'écran de départ"));
    EXPECT_EQ(widget().searchButton()->accessibleName(), QStringLiteral("Chercher"));
    // Only containment is asked for, which leaves the widget free to put more around the listed
    // text.
    EXPECT_TRUE(widget().homeButton()->toolTip().contains(QStringLiteral("Revenir à l'écran de départ")));
    EXPECT_TRUE(widget().homeButton()->isEnabled());
}

TEST_F(TopBarTest, UnreadableFoldersShowAsANoteOrAsAButtonWithoutFullDiskAccess)
{
    folder.dir("gone-1");
    folder.dir("gone-2");
    folder.dir("gone-3");
    // Each case pairs the folders that vanish with the answer about full disk access. The second
    // status entry also names the case in failure traces, so every case needs at least two.
    const struct {
        std::set<std::string> unreadable;
        bool fullDiskAccess;
        std::vector<std::string> status; // the items between the crumbs and the search button
        const char* toolTip;
    } cases[] = {
        {{}, true, {"summary", "rescan | Réanalyser | arrow.clockwise"}, ""},
        {{}, false, {"summary", "rescan | Réanalyser | arrow.clockwise"}, ""},
        // One folder keeps the plural: there is no singular text.
        {{"gone-1"},
         true,
         {"summary", "deniedNote | 1 dossiers illisibles | lock.fill", "rescan | Réanalyser | arrow.clockwise"},
         "Vos droits ne permettent pas de lire ces dossiers : leur contenu n'est pas compté."},
        {{"gone-1", "gone-2", "gone-3"},
         false,
         {"summary", "deniedButton | 3 dossiers illisibles | lock.fill", "rescan | Réanalyser | arrow.clockwise"},
         "Accordez l'accès complet au disque à Korvex dans Réglages Système, Confidentialité et sécurité, pour tout "
         "analyser sans qu'on vous le redemande."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status[1]);
        // The folders are made again in each round because the scan of an earlier one may have
        // removed them: the third case takes away "gone-1", which the fourth needs back in order
        // to count three.
        for (const char* name : {"gone-1", "gone-2", "gone-3"})
            folder.dir(name);
        // The services are set before the window is opened, so that each round's window and scan
        // work with that round's answers.
        makeUnreadable(scanServices, c.unreadable);
        scanServices.hasFullDiskAccess = [granted = c.fullDiskAccess] { return granted; };
        open();
        ASSERT_TRUE(scan());
        std::vector<std::string> status;
        // What stands at fixed places around the status is dropped, and the summary is cut to its
        // kind because its figures vary. Anything else is kept whole, so a leftover progress or
        // stop item would make the comparison fail.
        for (const std::string& line : lines(bar().items())) {
            if (line.starts_with("summary"))
                status.push_back("summary");
            else if (!line.starts_with("home") && !line.starts_with("crumbs") && !line.starts_with("search") &&
                     !line.starts_with("presentation") && !line.starts_with("pick"))
                status.push_back(line);
        }
        EXPECT_EQ(status, c.status);
        const std::vector<TopBarItem> items = bar().items();
        for (Kind kind : {Kind::deniedNote, Kind::deniedButton}) {
            if (const TopBarItem* denied = find(items, kind)) {
                EXPECT_EQ(denied->toolTip.toStdString(), c.toolTip);
                EXPECT_TRUE(widget().control(kind)->isVisible());
                // The first twenty characters are enough to tell the two tooltips apart: one
                // begins "Vos droits ne permet", the other "Accordez l'accès com". The rest may be
                // laid out differently by the widget.
                EXPECT_TRUE(widget().control(kind)->toolTip().contains(denied->toolTip.left(20)));
            } else {
                // Both controls exist in every case; the one whose kind is not listed has to be
                // hidden, not missing.
                EXPECT_FALSE(widget().control(kind)->isVisible());
            }
        }
        // The window goes before the next round changes the folders and services it was working
        // with.
        view.reset();
    }
}

TEST_F(TopBarTest, EveryTextComesFromTheEnglishTableInEnglish)
{
    folder.dir("gone");
    makeUnreadable(scanServices, {"gone"});
    Localizer::shared().setLanguage(Language::english);
    open();
    ASSERT_TRUE(scan());
    const std::vector<TopBarItem> items = bar().items();
    EXPECT_EQ(find(items, Kind::home)->text, QStringLiteral("Korvex")) << "the product word has no entry";
    EXPECT_EQ(find(items, Kind::home)->toolTip, QStringLiteral("Back to the start screen"));
    EXPECT_EQ(find(items, Kind::home)->accessibleName, QStringLiteral("Korvex, back to the start screen"));
    EXPECT_EQ(find(items, Kind::deniedNote)->text, QStringLiteral("1 unreadable folders"));
    EXPECT_EQ(find(items, Kind::deniedNote)->toolTip,
              QStringLiteral("Your permissions do not allow reading these folders: their content is not counted."));
    EXPECT_EQ(find(items, Kind::rescan)->text, QStringLiteral("Scan again"));
    EXPECT_EQ(find(items, Kind::search)->accessibleName, QStringLiteral("Search"));
    EXPECT_EQ(find(items, Kind::search)->toolTip, QStringLiteral("Search for a file or folder (Ctrl+F)"));
    EXPECT_EQ(find(items, Kind::pick)->text, QStringLiteral("Choose a folder"));
    EXPECT_EQ(widget().rescanButton()->text(), QStringLiteral("Scan again"));

    // And back, at once.
    Localizer::shared().setLanguage(Language::french);
    // No events are processed after the language changes, so this holds only if the widgets take
    // their new texts during setLanguage itself. A queued update would fail here.
    EXPECT_EQ(widget().rescanButton()->text(), QStringLiteral("Réanalyser"));
    EXPECT_EQ(widget().homeButton()->accessibleName(), QStringLiteral("Korvex, revenir à l'écran de départ"));
}

TEST_F(TopBarTest, TheFiguresFollowEveryTickOfTheScan)
{
    ScanGate gate;
    gate.hold(scanServices);
    open();
    model().start(folder.root());
    std::vector<QString> seen;
    // A queued call runs after the signal's direct receivers are done, so the label is read once
    // they have updated it. It also needs a running event loop, which the wait below provides.
    QObject::connect(&model(), &ScanModel::statsChanged, &bar(), [&] {
        seen.push_back(widget().figures()->text());
    }, Qt::QueuedConnection);
    // Three ticks show that the figures keep coming, not just that a first one arrived. The gate
    // is still held, so the scan cannot end during the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 3; }, 5000));
    const ScanStats& stats = model().stats();
    // No events run between reading the model's figures and the label, so both belong to the same
    // tick.
    EXPECT_EQ(widget().figures()->text(), fillPlaceholders(QStringLiteral("%@ fichiers · %@"),
                                                           {Fmt::count(stats.files), Fmt::bytes(stats.bytes)}));
    EXPECT_TRUE(widget().progress()->isVisible());
    EXPECT_TRUE(widget().progress()->isTurning());
    gate.open();
    ASSERT_TRUE(chartAtRest());
    EXPECT_FALSE(widget().progress()->isVisible());
    EXPECT_FALSE(widget().progress()->isTurning()) << "hidden, it stops turning";
    EXPECT_EQ(widget().figures()->isVisible(), false);
    EXPECT_EQ(widget().summary()->text(), model().lastScanSummary());
}

TEST_F(TopBarTest, TheScansProgressFiguresAndStopStandEightPointsApart)
{
    ScanGate gate;
    gate.hold(scanServices);
    open();
    model().start(folder.root());
    // Geometry is only meaningful once the pending layout has run, hence the events processed
    // before the three rectangles are read.
    QCoreApplication::processEvents();
    const QRect progress = widget().progress()->geometry();
    const QRect figures = widget().figures()->geometry();
    const QRect stop = widget().stopButton()->geometry();
    // QRect::right() is the last column inside the rectangle, one less than left plus width, hence
    // the extra 1. A progress 16 wide at 100 ends at 115; figures starting at 124 give 124 - 115 -
    // 1 = 8.
    EXPECT_EQ(figures.left() - progress.right() - 1, 8);
    EXPECT_EQ(stop.left() - figures.right() - 1, 8);
    EXPECT_EQ(stop.top() + stop.height() / 2, progress.top() + progress.height() / 2) << "on one line";
    // The scan is let through and waited for, so that none is still held when the gate goes out of
    // scope.
    gate.open();
    ASSERT_TRUE(chartAtRest());
}

// ---- The crumbs ----

TEST_F(TopBarTest, TheCrumbsSpellThePathWithAChevronBeforeAllButTheFirst)
{
    open();
    EXPECT_EQ(bar().crumbs().rowCount(), 0);
    EXPECT_FALSE(widget().crumbTrail()->isVisible()) << "no divider and no crumbs without a chart";
    ASSERT_TRUE(scan());
    enterSub();
    const std::vector<CrumbButton*> crumbs = widget().crumbButtons();
    // This stops the test on a wrong count, as the loop below indexes the three names by crumb and
    // a fourth crumb would read past them.
    ASSERT_EQ(crumbs.size(), 3u);
    const QString names[] = {QString::fromStdString(Paths::lastComponent(folder.root())), QStringLiteral("big"),
                             QStringLiteral("sub")};
    for (size_t i = 0; i < crumbs.size(); ++i) {
        SCOPED_TRACE(i);
        CrumbButton& crumb = *crumbs[i];
        const DrawnCrumb shown = drawn(crumb);
        EXPECT_EQ(shown.title, names[i]);
        EXPECT_EQ(shown.mark.has_value(), i > 0) << "a chevron before every crumb but the first";
        if (shown.mark) {
            // The mark comes from rendered pixels, so only its hue is compared, whereas the
            // title's colour below is the one the text was drawn with and can be compared exactly.
            EXPECT_TRUE(sameColor(*shown.mark, StyleColors::color(crumb, Theme::textFaint())));
        }
        // The displayed folder's in the stronger text.
        const bool last = i + 1 == crumbs.size();
        EXPECT_EQ(shown.weight, last ? QFont::DemiBold : QFont::Normal);
        EXPECT_EQ(shown.color, StyleColors::color(crumb, last ? Theme::text() : Theme::textDim()));
    }
}

TEST_F(TopBarTest, TheScannedFolderAloneIsOneCrumbDrawnAsTheDisplayedFolderAndItsClickChangesNothing)
{
    open();
    ASSERT_TRUE(scan());
    const std::vector<CrumbButton*> crumbs = widget().crumbButtons();
    ASSERT_EQ(crumbs.size(), 1u);
    CrumbButton& crumb = *crumbs[0];
    const DrawnCrumb shown = drawn(crumb);
    EXPECT_EQ(shown.title.toStdString(), Paths::lastComponent(folder.root()));
    EXPECT_FALSE(shown.mark) << "no chevron";
    EXPECT_EQ(shown.weight, QFont::DemiBold);
    EXPECT_EQ(shown.color, StyleColors::color(crumb, Theme::text()));

    // Under the pointer it does not light up.
    const QImage resting = crumb.grab().toImage();
    QTest::mouseMove(window(), crumb.mapTo(view.get(), crumb.rect().center()));
    QCoreApplication::processEvents();
    // Without this the unchanged picture would prove nothing: the pointer might simply have missed
    // the crumb.
    ASSERT_TRUE(crumb.isHovered()) << "the pointer is over it";
    EXPECT_EQ(crumb.grab().toImage(), resting);

    // A click goes to the folder shown: focus and selection stay.
    model().select(nodeAt(model().root().get(), "file.bin"), folder.path("file.bin"));
    // The version is read after the selection is made, so that only the click could change it. The
    // selection is there to be lost: moving to another folder clears it.
    const int64_t version = model().version();
    QTest::mouseClick(&crumb, Qt::LeftButton, {}, crumb.rect().center());
    EXPECT_EQ(model().currentPath(), folder.root());
    EXPECT_EQ(model().version(), version);
    EXPECT_EQ(model().selectedPath(), folder.path("file.bin"));
    EXPECT_EQ(widget().crumbButtons().size(), 1u);
}

TEST_F(TopBarTest, EveryCrumbGoesBackToItsFolderTheLastOneChangingNothing)
{
    open();
    ASSERT_TRUE(scan());
    // Each round starts from big/sub and ends back at the scanned folder. For crumb 1 the model
    // must show "big", its version must have gone up by exactly one and the selection must be
    // gone; crumb 2 must leave all three as they were.
    for (int crumb : {0, 1, 2}) {
        SCOPED_TRACE(crumb);
        enterSub();
        model().select(nodeAt(model().root().get(), "big/sub/c.bin"), folder.path("big/sub/c.bin"));
        const int64_t version = model().version();
        // This goes straight to the view model, so the rule is checked apart from the widgets; the
        // next test clicks the buttons.
        bar().goTo(crumb);
        const std::string expected[] = {folder.root(), folder.path("big"), folder.path("big/sub")};
        EXPECT_EQ(model().currentPath(), expected[crumb]);
        // The last crumb is the displayed folder: focus and selection stay.
        EXPECT_EQ(model().version(), crumb == 2 ? version : version + 1);
        EXPECT_EQ(model().selectedPath().has_value(), crumb == 2);
        model().goTo(0);
    }
}

TEST_F(TopBarTest, ClickingEachCrumbOfTheBar)
{
    open();
    ASSERT_TRUE(scan());
    for (int crumb : {2, 1, 0}) {
        SCOPED_TRACE(crumb);
        enterSub();
        // The button is fetched in each round because entering a folder replaces the crumbs, and a
        // pointer kept from the round before would be stale.
        CrumbButton* button = widget().crumbButtons()[size_t(crumb)];
        // The middle of the title's box is aimed at, not that of the whole button, whose left part
        // belongs to the chevron.
        const QPoint middle = button->titleBox().center().toPoint();
        QTest::mouseClick(button, Qt::LeftButton, {}, middle);
        const std::string expected[] = {folder.root(), folder.path("big"), folder.path("big/sub")};
        EXPECT_EQ(model().currentPath(), expected[crumb]);
        // Going to a crumb drops those after it: crumb 1 leaves the scanned folder and "big", so
        // two.
        EXPECT_EQ(widget().crumbButtons().size(), size_t(crumb + 1));
        model().goTo(0);
    }
    // The chevron before a crumb takes no click.
    enterSub();
    CrumbButton* big = widget().crumbButtons()[1];
    // The point is halfway across the chevron. Had the click counted, the model would have gone up
    // to "big" instead of staying on big/sub.
    QTest::mouseClick(big, Qt::LeftButton, {}, QPoint(int(CrumbButton::chevronSize / 2), big->height() / 2));
    EXPECT_EQ(model().currentPath(), folder.path("big/sub"));
}

TEST_F(TopBarTest, ACrumbLightsUnderThePointerButNeverTheLastOne)
{
    open();
    ASSERT_TRUE(scan());
    enterSub();
    const std::vector<CrumbButton*> crumbs = widget().crumbButtons();
    const auto pixelInBox = [](CrumbButton* crumb) {
        // Just inside the box's left edge, beside the text.
        return crumb->grab().toImage().pixelColor(int(crumb->titleBox().left()) + 2, crumb->height() / 2);
    };
    // The resting colours are sampled before the pointer is moved, as the reference for both the
    // lit and the dark state.
    const QColor restingFirst = pixelInBox(crumbs[0]);
    const QColor restingLast = pixelInBox(crumbs[2]);
    const auto pointAt = [&](CrumbButton* crumb) {
        QTest::mouseMove(window(), crumb->mapTo(view.get(), crumb->titleBox().center().toPoint()));
        QCoreApplication::processEvents();
    };
    pointAt(crumbs[0]);
    EXPECT_TRUE(crumbs[0]->isHovered());
    EXPECT_NE(pixelInBox(crumbs[0]), restingFirst);

    // The displayed folder's crumb never lights; the first went dark as the pointer left.
    pointAt(crumbs[2]);
    // The last crumb does notice the pointer; only its painting ignores it. Checking both keeps
    // the unchanged pixel from passing merely because the pointer was elsewhere.
    EXPECT_TRUE(crumbs[2]->isHovered());
    EXPECT_EQ(pixelInBox(crumbs[2]), restingLast);
    EXPECT_FALSE(crumbs[0]->isHovered());
    EXPECT_EQ(pixelInBox(crumbs[0]), restingFirst);

    // Over a chevron nothing lights.
    QTest::mouseMove(window(), crumbs[1]->mapTo(view.get(), QPoint(2, crumbs[1]->height() / 2)));
    QCoreApplication::processEvents();
    // Two points from the left edge is inside the chevron of the second crumb, so hovering follows
    // the title's box, not the button's rectangle.
    EXPECT_FALSE(crumbs[1]->isHovered());
}

TEST_F(TopBarTest, LongCrumbsGiveWayBeforeTheDisplayedFoldersAndANameShowsAsWritten)
{
    // Four nested names plus the scanned folder make five crumbs. The second name carries markup,
    // an ampersand and a line feed, each of which a button or label could interpret instead of
    // showing.
    const std::string deep = "un nom de dossier vraiment très long/<b>gras &Fichier\nsuite/encore un nom bien long/"
                             "et un autre nom qui ne tient pas";
    folder.file(deep + "/x.bin", 1000);
    open();
    ASSERT_TRUE(scan());
    const std::string last = folder.path(deep);
    // Revealing a file displays the folder that holds it, so the last crumb is the deepest folder
    // and not "x.bin".
    model().reveal(last + "/x.bin");
    QCoreApplication::processEvents();
    const std::vector<CrumbButton*> crumbs = widget().crumbButtons();
    ASSERT_EQ(crumbs.size(), 5u);
    // The line feed appears as the one-character symbol ␊, which keeps the crumb on one line; the
    // tags and the ampersand stay as typed.
    EXPECT_EQ(crumbs[2]->text(), QStringLiteral("<b>gras &Fichier␊suite"));
    // Qt buttons turn "&F" in their text into an Alt+F shortcut, which a folder's name must not
    // create.
    EXPECT_TRUE(crumbs[2]->shortcut().isEmpty());

    CrumbTrail* trail = widget().crumbTrail();
    QScrollArea* area = trail->scrollArea();
    EXPECT_LE(area->width(), CrumbTrail::maximumWidth);
    EXPECT_EQ(crumbs[4]->height(), crumbs[0]->height()) << "never wrapped";
    // Wider than their area, the crumbs before the displayed folder's cut their names.
    EXPECT_EQ(crumbs[4]->shownTitle(), crumbs[4]->text());
    // U+2026 is the ellipsis. The first crumb is the first to be shortened, so it is the one sure
    // to be cut when the names do not fit.
    EXPECT_EQ(crumbs[0]->shownTitle().back(), QChar(0x2026));
    // A scroll range of zero means that the shortened crumbs fit their area completely.
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "nothing hidden";
}

TEST_F(TopBarTest, CrumbsTooManyEvenCutShortScrollInsideTheirArea)
{
    std::string deep;
    // This builds "dossier 1/dossier 2/" and so on down to "dossier 16", with a slash before each
    // name but the first. With the scanned folder that makes seventeen crumbs, too many even at
    // their least widths.
    for (int level = 1; level <= 16; ++level)
        deep += (deep.empty() ? "" : "/") + ("dossier " + std::to_string(level));
    folder.file(deep + "/x.bin", 1000);
    open();
    ASSERT_TRUE(scan());
    model().reveal(folder.path(deep) + "/x.bin");
    QCoreApplication::processEvents();
    QScrollArea* area = widget().crumbTrail()->scrollArea();
    EXPECT_LE(area->width(), CrumbTrail::maximumWidth);
    QScrollBar* sideways = area->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "wider than their area";
    EXPECT_EQ(sideways->value(), 0) << "nothing scrolls them by itself";
    // The event is a single notch of an ordinary vertical wheel: an angle of -120 on y and nothing
    // on x. The horizontal bar must move all the same, so the area has to turn one direction into
    // the other.
    QWheelEvent wheel(QPointF(10, 10), area->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area->viewport(), &wheel);
    EXPECT_GT(sideways->value(), 0) << "the wheel scrolls them sideways";
}

// ---- The buttons ----

TEST_F(TopBarTest, TheHomeButtonGoesHomeOnlyFromAChart)
{
    open();
    HomeButton* home = widget().homeButton();
    QTest::mouseClick(home, Qt::LeftButton);
    EXPECT_EQ(model().phase(), Phase::idle);
    EXPECT_FALSE(home->isEnabled());
    ASSERT_TRUE(scan());
    // Clicking two points from the left edge checks that the button reacts out to its side, not
    // only at its middle.
    QTest::mouseClick(home, Qt::LeftButton, {}, QPoint(2, home->height() / 2));
    EXPECT_EQ(model().phase(), Phase::idle);
    // Going home drops the chart's path as well as the phase, and the picker becomes prominent
    // again as on the first screen.
    EXPECT_TRUE(model().crumbs().empty());
    EXPECT_FALSE(widget().crumbTrail()->isVisible());
    EXPECT_TRUE(widget().pickButton()->isProminent());
}

TEST_F(TopBarTest, StopRescanSearchAndPickButtonsRunTheirCommands)
{
    ScanGate gate;
    gate.hold(scanServices);
    open();
    model().start(folder.root());
    ASSERT_TRUE(widget().stopButton()->isVisible());
    QTest::mouseClick(widget().stopButton(), Qt::LeftButton);
    EXPECT_EQ(model().phase(), Phase::idle);

    // The gate is opened only after the stop, since the scans that follow have to be able to
    // finish.
    gate.open();
    ASSERT_TRUE(scan());
    QTest::mouseClick(widget().rescanButton(), Qt::LeftButton);
    // The phase is read right after the click, before waiting on the new scan, which has to be
    // seen running before it ends.
    EXPECT_EQ(model().phase(), Phase::scanning);
    ASSERT_TRUE(chartAtRest());
    EXPECT_EQ(model().rootPath(), folder.root());

    QTest::mouseClick(widget().searchButton(), Qt::LeftButton);
    EXPECT_TRUE(model().isSearchOpen());
    // The same button closes the search it opened.
    QTest::mouseClick(widget().searchButton(), Qt::LeftButton);
    EXPECT_FALSE(model().isSearchOpen());

    QTest::mouseClick(widget().pickButton(), Qt::LeftButton);
    EXPECT_EQ(panelsShown, 1);
}

TEST_F(TopBarTest, AFolderChosenDuringAScanLeavesTheScanAsItWas)
{
    ScanGate gate;
    gate.hold(scanServices);
    open();
    model().start(folder.root());
    // The panel is given a real folder to answer with, so the scan stays as it was because the
    // choice is turned down, not because nothing was chosen.
    panelAnswers = {QString::fromStdString(folder.path("big"))};
    QTest::mouseClick(widget().pickButton(), Qt::LeftButton);
    EXPECT_EQ(panelsShown, 1) << "the panel opens in every phase";
    EXPECT_EQ(model().phase(), Phase::scanning);
    EXPECT_EQ(model().rootPath(), folder.root());
    EXPECT_TRUE(widget().stopButton()->isVisible());
    EXPECT_FALSE(model().errorMessage()) << "not even a message";

    gate.open();
    ASSERT_TRUE(chartAtRest());
    EXPECT_EQ(model().rootPath(), folder.root()) << "the chart shows the folder the scan was started on";
    EXPECT_EQ(model().currentPath(), folder.root());
}

// ---- The keyboard ----

TEST_F(TopBarTest, TabVisitsTheBarFromLeftToRightWithAVisibleRing)
{
    folder.dir("gone");
    makeUnreadable(scanServices, {"gone"});
    // Without full disk access the unreadable folder is shown as a button, which takes part in the
    // tab order.
    scanServices.hasFullDiskAccess = [] { return false; };
    open();
    ASSERT_TRUE(scan());
    enterSub(); // crumbs made after every other control of the window
    std::vector<QWidget*> expected{widget().homeButton()};
    for (CrumbButton* crumb : widget().crumbButtons())
        expected.push_back(crumb);
    for (QWidget* control : std::initializer_list<QWidget*>{widget().deniedButton(), widget().rescanButton(),
                                                            widget().searchButton(), widget().presentationButton(),
                                                            widget().pickButton()})
        expected.push_back(control);

    widget().homeButton()->setFocus(Qt::TabFocusReason);
    // Focus steps back off the home button so that the loop's first Tab lands on it. It is then
    // reached by key like the others, and its ring is checked in the same way.
    QTest::keyClick(window(), Qt::Key_Backtab);
    std::vector<QWidget*> visited;
    for (size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(window(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        visited.push_back(focused);
        auto* drawn = qobject_cast<DrawnButton*>(focused);
        // The cast gives null when focus is nowhere or on another kind of widget, so the test
        // stops here before asking about the ring.
        ASSERT_TRUE(drawn) << i;
        EXPECT_TRUE(drawn->showsFocusRing()) << i;
    }
    EXPECT_EQ(visited, expected);
    // Drawn from left to right in that order.
    for (size_t i = 1; i < visited.size(); ++i)
        EXPECT_LT(visited[i - 1]->mapTo(view.get(), QPoint()).x(), visited[i]->mapTo(view.get(), QPoint()).x()) << i;

    // A click anywhere hides the ring; the focus stays where it was.
    auto* pick = widget().pickButton();
    ASSERT_TRUE(pick->hasFocus());
    QTest::mouseClick(window(), Qt::LeftButton, {}, inMargin());
    EXPECT_TRUE(pick->hasFocus());
    EXPECT_FALSE(pick->showsFocusRing());
    // One step away and one step back returns to the same button, this time by keyboard.
    QTest::keyClick(window(), Qt::Key_Backtab);
    QTest::keyClick(window(), Qt::Key_Tab);
    EXPECT_TRUE(pick->showsFocusRing()) << "the keyboard brings it back";

    // Back to the crumb of "big": Return takes its folder, not the window's "enter the selection".
    for (size_t i = expected.size() - 1; i > 2; --i)
        QTest::keyClick(window(), Qt::Key_Backtab);
    // There are nine controls: home, three crumbs and five buttons. From the last, index 8, six
    // steps back lead to index 2, the crumb of "big" after home and the scanned folder.
    ASSERT_EQ(QApplication::focusWidget(), expected[2]);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(model().currentPath(), folder.path("big"));
    // The keyboard stays on the crumbs made anew, on the displayed folder's, ringed.
    QCoreApplication::processEvents();
    // The buttons in `expected` belong to the former path, so the crumbs are fetched again; only
    // the scanned folder and "big" remain.
    const std::vector<CrumbButton*> after = widget().crumbButtons();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), after[1]);
    EXPECT_TRUE(after[1]->showsFocusRing());
    // Stepping back reaches the crumb before it, so the new buttons have taken their places in the
    // tab order too.
    QTest::keyClick(window(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), after[0]);
}

TEST(CrumbFit, TheCrumbsGiveWayFromTheFirstOnAndTheDisplayedFoldersLast)
{
    using Titles = std::vector<CrumbFit::Title>;
    // Each title gives its full width first, then the least it may be cut to.
    const Titles three{{100, 10}, {100, 10}, {100, 10}};
    struct Case {
        const char* what;
        Titles titles;
        double room;
        std::vector<double> widths;
    };
    // The shortage is taken from the first title until it is at its least, then from the next.
    // With three of 100 in 150, 150 is missing: the first gives 90 and the second 60, leaving 10,
    // 40 and 100. In 100, 200 is missing: the first two give 90 each and the last 20, which leaves
    // it 80. In 10, even the leasts add up to 30, so the result is wider than the room. A title of
    // 5 with a least of 10 is neither cut nor widened.
    const Case cases[] = {
        {"room enough", three, 300, {100, 100, 100}},
        {"a little short: the first gives way", three, 250, {50, 100, 100}},
        {"shorter: the first down to its least, then the second", three, 150, {10, 40, 100}},
        {"the others at their least: the last gives way", three, 100, {10, 10, 80}},
        {"too short for every least", three, 10, {10, 10, 10}},
        {"a crumb shorter than its least stays whole", {{5, 10}, {100, 10}}, 50, {5, 45}},
        {"the displayed folder alone", {{100, 10}}, 60, {60}},
        {"no crumb", {}, 60, {}},
    };
    // Exact comparison of doubles works here because all inputs and results are small whole
    // numbers.
    for (const Case& c : cases)
        EXPECT_EQ(CrumbFit::widths(c.titles, c.room), c.widths) << c.what;
}

} // namespace
