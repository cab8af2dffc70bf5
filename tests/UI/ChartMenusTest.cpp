/*
 * Checks which lines the chart's context menus offer, how they look and what they do when chosen.
 * The first tests build a segment's entries directly from a chart fixture and run them against
 * test services; the colour test puts hand-made entries into a menu widget and reads its style
 * options. The window tests scan real folders, open the popup by right click or directly, compare
 * its lines as text, then choose entries with the pointer and read the outcome from the scan
 * model. Menus are fetched anew after each change of chart, once the chart is at rest.
 */
#include "UI/WindowTesting.h"

#include "Access/UserTrash.h"
#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Desktop/WindowPalette.h"
#include "Support/TreeBuilder.h"
#include "UI/Style/EntryMenu.h"
#include "UI/MenuLines.h"
#include "UI/MenuProbe.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/UiFixtures.h"
#include "UI/WindowModel/SegmentMenu.h"

#include <QTest>

namespace {

// Matches the whole text, without the marks such as "(off)" that the expected lists carry. A
// missing entry throws, so a test stops there with the text it looked for rather than running some
// other entry.
const MenuEntry& entry(const MenuEntries& entries, const char* text)
{
    for (const MenuEntry& e : entries) {
        if (e.text == QString::fromUtf8(text))
            return e;
    }
    throw std::logic_error(std::string("no entry ") + text);
}

class SegmentMenuTest : public ::testing::Test {
protected:
    // Stands first because members are built in declaration order and destroyed in reverse: it
    // exists before the next member changes the shared language and goes after all the others.
    PreservedSettings preserved;
    // Before the chart, whose grouped segment is named in the interface language.
    bool french = (Localizer::shared().setLanguage(Language::french), true);
    // Must precede the model, whose initializer calls make() on it.
    TestServices services;
    ScanModel model{services.make()};
    ChartFixture chart;
    int opened = 0;
    // Captures this, so the entries made with it may only run while the fixture lives; each run
    // adds one to the count.
    std::function<void()> onOpen = [this] { ++opened; };
};

TEST_F(SegmentMenuTest, EntriesFollowWhatTheSegmentStandsFor)
{
    // Two folders with the same name, one holding a 5000-byte file and one holding nothing, so
    // that only the content can decide whether emptying is enabled.
    TreeBuilder b;
    FileNode* trash = b.folder("files", {b.file("old.txt", 5000)});
    FileNode* emptyTrash = b.folder("files", {});
    // An ordinary folder's segment is borrowed and given the Trash's node and path; the rest stays
    // as it was for Films. What makes the menu offer emptying instead of moving to the Trash must
    // therefore come from those two fields.
    Segment inTrash = chart.segment("/data/Films");
    inTrash.node = trash;
    inTrash.path = UserTrash::folder() + "/files";
    // Copied after the path was set, so it differs from the full Trash by its node alone.
    Segment emptied = inTrash;
    emptied.node = emptyTrash;

    // Lines are compared in order, with "—" for a separator. "(off)" marks a disabled entry,
    // "(text)" a plain line and "(red)" a destructive entry, even a disabled one, though the
    // colour test below expects that one not to be painted red.
    const struct {
        const char* what;
        Segment segment;
        std::vector<std::string> lines;
    } cases[] = {
        {"a file", chart.segment("/data/big.iso"),
         {"Afficher dans le gestionnaire de fichiers", "Copier le chemin", "—", "Mettre à la corbeille… (red)"}},
        {"a folder", chart.segment("/data/Films"),
         {"Afficher dans le gestionnaire de fichiers", "Copier le chemin", "—", "Entrer dans le dossier", "—",
          "Mettre à la corbeille… (red)"}},
        {"the user's Trash", inTrash,
         {"Afficher dans le gestionnaire de fichiers", "Copier le chemin", "—", "Entrer dans le dossier", "—",
          "Vider la corbeille… (red)"}},
        {"an empty Trash", emptied,
         {"Afficher dans le gestionnaire de fichiers", "Copier le chemin", "—", "Entrer dans le dossier", "—",
          "Vider la corbeille… (off) (red)"}},
        {"the free space", chart.segment("/data", Segment::Kind::free), {"Espace libre du volume : 300\u00a0Mo (text)"}},
        {"the grouped small items", chart.segment("/data", Segment::Kind::other),
         {"200 éléments plus petits : 60\u00a0Mo (text)", "—", "Entrer dans le dossier parent (off)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(SegmentMenu::entries(c.segment, model, onOpen)), c.lines) << c.what;
}

TEST_F(SegmentMenuTest, EntriesActOnTheModelAndItsWorkspace)
{
    const Segment films = chart.segment("/data/Films");
    const MenuEntries menu = SegmentMenu::entries(films, model, onOpen);
    entry(menu, "Afficher dans le gestionnaire de fichiers").run();
    entry(menu, "Copier le chemin").run();
    entry(menu, "Entrer dans le dossier").run();
    // Comparing whole lists also proves that each entry acted once: a second call would leave two
    // paths.
    EXPECT_EQ(services.workspace.revealed, std::vector<std::string>{"/data/Films"});
    EXPECT_EQ(services.workspace.copied, std::vector<std::string>{"/data/Films"});
    EXPECT_EQ(opened, 1);

    // "/data" lies outside the home: the guard refuses, and no request is made.
    entry(menu, "Mettre à la corbeille…").run();
    EXPECT_FALSE(model.trashRequest());
    ASSERT_TRUE(model.errorMessage());
    EXPECT_FALSE(model.errorMessage()->isEmpty());
}

TEST_F(SegmentMenuTest, EnglishShowsTheLinuxWordingsToo)
{
    // The fixture has already set French, so the language is switched before the entries are made,
    // which is when their wording is chosen.
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(shown(SegmentMenu::entries(chart.segment("/data/big.iso"), model, onOpen)),
              (std::vector<std::string>{"Show in File Manager", "Copy the path", "—", "Move to the Trash… (red)"}));
}

TEST(EntryMenu, DestructiveEntriesAreWrittenInTheDestructiveColourUnlessDisabled)
{
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const MenuEntries entries = {MenuEntry::command(QStringLiteral("Copier"), [] {}),
                                     MenuEntry::separator(),
                                     MenuEntry::destroying(QStringLiteral("Vider"), [] {}),
                                     MenuEntry::destroying(QStringLiteral("Vider, éteint"), [] {}, false),
                                     MenuEntry::line(QStringLiteral("Une ligne"))};
        // The menu is built before it gets the palette, so the colours read below have to follow a
        // palette set later.
        MenuProbe menu(entries);
        // The application's palette of that scheme, as the window's appearance applies it.
        menu.setPalette(WindowPalette::make(scheme));
        const QList<QAction*> actions = menu.actions();
        // Guards the indexing below: the separator takes an action too, so action 2 is the enabled
        // destructive entry and 3 the disabled one.
        ASSERT_EQ(actions.size(), 5);
        const QColor red = toQColor(Theme::destructive(), scheme);
        EXPECT_EQ(menu.destructiveColor(), red);
        EXPECT_NE(menu.option(actions[0]).palette.color(QPalette::Active, QPalette::Text), red);
        EXPECT_EQ(menu.option(actions[2]).palette.color(QPalette::Active, QPalette::Text), red);
        EXPECT_EQ(menu.option(actions[2]).palette.color(QPalette::Active, QPalette::ButtonText), red);
        EXPECT_NE(menu.option(actions[3]).palette.color(QPalette::Active, QPalette::Text), red);
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_FALSE(actions[3]->isEnabled());
        EXPECT_FALSE(actions[4]->isEnabled()) << "a line of text cannot be chosen";
    }
}

// ---- The chart area's menu in the window ----

using Lines = std::vector<std::string>;

// The popup the right button opens over the empty space of the chart area, once shown.
EntryMenu* popupAt(ContentView& content, QWindow* window, const QPoint& at)
{
    // Gives null both when the click opened no menu and when the popup was not exposed in time, so
    // callers assert on the result before using it.
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    EntryMenu* menu = content.contextMenu().menu();
    return menu && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

// Chooses the popup's entry that reads `text` with the pointer.
void choose(EntryMenu& menu, const char* text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == QString::fromUtf8(text)) {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            return;
        }
    }
    // Records a failure without leaving the calling test, which goes on to its next check.
    ADD_FAILURE() << "no entry " << text;
}

TEST_F(WindowTest, TheMenuOverEmptySpaceGoesUpAndScansAgain)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    ASSERT_TRUE(scan());
    EntryMenu* menu = popupAt(content, window(), inMargin());
    ASSERT_TRUE(menu);
    EXPECT_EQ(shown(*menu), (Lines{"Remonter d'un niveau (off)", "Réanalyser"}));
    menu->close();

    // Goes one level down from the scanned root, which enables the way up; choosing it must bring
    // the stack of nodes back to the root alone.
    model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
    ASSERT_TRUE(chartAtRest());
    menu = popupAt(content, window(), inMargin());
    ASSERT_TRUE(menu);
    EXPECT_EQ(shown(*menu), (Lines{"Remonter d'un niveau", "Réanalyser"}));
    choose(*menu, "Remonter d'un niveau");
    EXPECT_EQ(model.nodeStack().size(), 1u);

    ASSERT_TRUE(chartAtRest());
    menu = popupAt(content, window(), inMargin());
    ASSERT_TRUE(menu);
    choose(*menu, "Réanalyser");
    // Read right after the click, since waiting first could let the scan finish and miss this
    // phase.
    EXPECT_EQ(model.phase(), ScanModel::Phase::scanning) << "the window's own rescan";
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.phase() == ScanModel::Phase::ready; }, 10000));
}

TEST_F(WindowTest, TheMenuOverASectorIsThatSegmentsMenu)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    const Segment big = segment("big");
    QTest::mouseMove(window(), on(big));
    QTest::mouseClick(window(), Qt::RightButton, {}, on(big));
    EntryMenu* menu = content.contextMenu().menu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(shown(*menu), (Lines{"Afficher dans le gestionnaire de fichiers", "Copier le chemin", "—",
                                   "Entrer dans le dossier", "—", "Mettre à la corbeille… (red)"}));
    choose(*menu, "Entrer dans le dossier");
    EXPECT_EQ(content.model().currentPath(), folder.path("big"));
}

TEST_F(WindowTest, TheTrashOffersToBeEmptiedFromTheMenuUnlessItIsEmptyOrBeingEmptied)
{
    // Kept in a local for the whole test, because the scan and the emptying both work on the
    // folder it fills.
    const FilledTrash filled({{"inside/old.txt", 5000}});
    const std::string trash = FilledTrash::folder();
    ContentView& content = open();
    ScanModel& model = content.model();
    ASSERT_TRUE(scan(trash + "/files"));
    EntryMenu* menu = popupAt(content, window(), inMargin());
    ASSERT_TRUE(menu);
    EXPECT_EQ(shown(*menu), (Lines{"Remonter d'un niveau (off)", "Réanalyser", "—", "Vider la corbeille… (red)"}));
    menu->close();

    // A folder inside the Trash is no Trash.
    model.open(nodeAt(model.root().get(), "inside"), trash + "/files/inside");
    ASSERT_TRUE(chartAtRest());
    menu = popupAt(content, window(), inMargin());
    ASSERT_TRUE(menu);
    EXPECT_EQ(shown(*menu), (Lines{"Remonter d'un niveau", "Réanalyser"}));
    menu->close();
    // Back to the Trash itself, the only level here whose menu offers the emptying.
    model.goUp();
    ASSERT_TRUE(chartAtRest());

    menu = popupAt(content, window(), inMargin());
    ASSERT_TRUE(menu);
    choose(*menu, "Vider la corbeille…");
    ASSERT_TRUE(model.emptyTrashRequest());
    // One file lies in the Trash, inside a folder; the folder itself is not counted.
    EXPECT_EQ(model.emptyTrashRequest()->fileCount, 1);
    model.confirmEmptyTrash();
    // While it is emptied, read before the event loop runs: the emptying's end is delivered
    // through it, and a new chart closes the menu.
    menu = content.contextMenu().open(window()->mapToGlobal(inMargin()));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(model.isEmptyingTrash());
    EXPECT_EQ(shown(*menu).back(), "Vider la corbeille… (off) (red)");
    menu->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isEmptyingTrash(); }, 10000));
    ASSERT_TRUE(chartAtRest());
    // Emptied: size 0.
    menu = popupAt(content, window(), inMargin());
    ASSERT_TRUE(menu);
    EXPECT_EQ(shown(*menu).back(), "Vider la corbeille… (off) (red)");
    menu->close();
}

} // namespace

namespace {

TEST_F(WindowTest, AMenuMadeForAChartClosesWhenTheChartIsRebuilt)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    const Segment big = segment("big");
    QTest::mouseMove(window(), on(big));
    // A QPointer becomes null when the menu is destroyed, so the wait below sees its deletion and
    // not just its hiding, and never touches a dangling pointer.
    QPointer<EntryMenu> menu = content.contextMenu().open(view->mapToGlobal(on(big)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Its entries hold the old chart's segments: they must not outlive it.
    DisplaySettings::shared().setColorMode(ColorMode::type);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu; }, 5000));
    EXPECT_FALSE(content.contextMenu().menu());
}

} // namespace
