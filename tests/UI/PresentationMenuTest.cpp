/*
 * Checks the presentation menu at three levels: the actions the window offers, the way EntryMenu
 * draws them, and the button that opens the menu in a real window. The first tests change the
 * shared settings and read the actions back as text, or trigger an action and read the setting.
 * The drawing tests count pixels in the column left of a row, where the check mark goes. The last
 * test clicks through the whole path, so that a choice made in the popup reaches the settings, the
 * next popup and the button's label.
 */
#include "UI/WindowTesting.h"

#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "UI/Style/EntryMenu.h"
#include "UI/MenuProbe.h"
#include "UI/Bars/PresentationButton.h"
#include "UI/Bars/TopBar.h"
#include "UI/WindowModel/ContentViewModel.h"

#include <QImage>
#include <QTest>

namespace {

// What the popup shows: "—" for a separator, else "✓ " when checked, the text, and the
// symbol in brackets when there is one.
std::vector<std::string> shown(const std::vector<QAction*>& entries)
{
    std::vector<std::string> lines;
    for (const QAction* action : entries) {
        // A null entry stands for a separator, so it has to be handled before anything reads the
        // action.
        if (!action) {
            lines.push_back("—");
            continue;
        }
        std::string line = (action->isChecked() ? "✓ " : "") + action->text().toStdString();
        if (const QString symbol = WindowActions::symbolOf(action); !symbol.isEmpty())
            line += " [" + symbol.toStdString() + "]";
        lines.push_back(line);
    }
    return lines;
}

// The window's presentation actions; French, coloured by position, free space shown, the
// appearance of the system.
class PresentationMenuTest : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so each one the tests read is set here and not
    // left to a default or to an earlier test.
    void SetUp() override
    {
        localizer.setLanguage(Language::french);
        display.setColorMode(ColorMode::position);
        display.setShowFreeSpace(true);
        display.setThemeMode(ThemeMode::system);
    }
    void TearDown() override { settle(); }

    // Asked for again at each use, so a test sees the labels and checks as they are after its last
    // change.
    std::vector<QAction*> presentation() { return window.actions().presentation(); }

    // Built before SetUp changes the shared settings, and destroyed after the members below it.
    PreservedSettings preserved;
    DisplaySettings& display = DisplaySettings::shared();
    Localizer& localizer = Localizer::shared();
    TestServices services;
    ContentViewModel window{services.make()};
};

TEST_F(PresentationMenuTest, ShowsEverySettingWithTheOneInForceChecked)
{
    EXPECT_EQ(shown(presentation()),
              (std::vector<std::string>{"✓ Par position [circle.hexagongrid]", "Par type de fichier [doc.on.doc]", "—",
                                        "✓ Afficher l'espace libre du volume", "—",
                                        "✓ Comme le système [circle.lefthalf.filled]", "Clair [sun.max]",
                                        "Sombre [moon]", "—", "✓ Français", "English"}));

    // Changes all four settings at once: the labels must follow the language, and each check must
    // move to the new value while the order and the symbols stay.
    localizer.setLanguage(Language::english);
    display.setColorMode(ColorMode::type);
    display.setShowFreeSpace(false);
    display.setThemeMode(ThemeMode::dark);
    EXPECT_EQ(shown(presentation()),
              (std::vector<std::string>{"By position [circle.hexagongrid]", "✓ By file type [doc.on.doc]", "—",
                                        "Show the volume's free space", "—",
                                        "Match the system [circle.lefthalf.filled]", "Light [sun.max]",
                                        "✓ Dark [moon]", "—", "Français", "✓ English"}));
}

TEST_F(PresentationMenuTest, ChoosingAnEntrySetsItsSetting)
{
    // Positions count the separators, which are null and can't be triggered: 0 and 1 are the
    // colours, 3 the free space, 5 to 7 the appearance, 9 and 10 the languages.
    auto choose = [&](size_t index) { presentation().at(index)->trigger(); };
    choose(1);
    EXPECT_EQ(display.colorMode(), ColorMode::type);
    choose(3);
    EXPECT_FALSE(display.showFreeSpace());
    choose(3);
    EXPECT_TRUE(display.showFreeSpace()) << "the switch turns back on";
    choose(7);
    EXPECT_EQ(display.themeMode(), ThemeMode::dark);
    choose(10);
    EXPECT_EQ(localizer.language(), Language::english);
    // Goes back to the value SetUp chose, which the first choice had replaced, so the colour
    // options are shown to work in both directions.
    choose(0);
    EXPECT_EQ(display.colorMode(), ColorMode::position);
}

// How many pixels of the check column, beside `action`'s row, differ from the menu's
// background.
int markedPixels(EntryMenu& menu, QAction* action)
{
    const QImage picture = menu.grab().toImage();
    const QRect row = menu.actionGeometry(action);
    // Inside the menu's frame, on the row's first line, above any glyph.
    const int left = 3;
    const QColor background = picture.pixelColor(left, row.top());
    int marked = 0;
    // Stops at the row's left edge, so neither the symbol nor the text counts. A menu that
    // reserves no column gives 0.
    for (int y = row.top(); y < row.bottom(); ++y)
        for (int x = left; x < row.left(); ++x)
            marked += picture.pixelColor(x, y) != background;
    return marked;
}

TEST(EntryMenu, CheckedOptionsCarryAMarkBeforeTheirSymbolAndNoStyleCheck)
{
    const MenuEntries entries = {
        MenuEntry::option(QStringLiteral("Par position"), true, [] {}, QStringLiteral("circle.hexagongrid")),
        MenuEntry::option(QStringLiteral("Par type de fichier"), false, [] {}, QStringLiteral("doc.on.doc")),
        MenuEntry::separator(),
        MenuEntry::option(QStringLiteral("Afficher l'espace libre du volume"), false, [] {}),
    };
    MenuProbe menu(entries);
    // Lays the menu out without showing it; the row geometry and the grabbed picture depend on its
    // size.
    menu.adjustSize();
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isChecked());
    EXPECT_FALSE(actions[0]->icon().isNull());
    EXPECT_TRUE(actions[3]->icon().isNull());
    // The style's own check would take the symbol's place.
    EXPECT_EQ(menu.option(actions[0]).checkType, QStyleOptionMenuItem::NotCheckable);
    EXPECT_GE(menu.actionGeometry(actions[0]).left(), 18) << "room for the mark";
    // A lower bound and not an exact count, since the mark's pixels depend on how its edges are
    // smoothed. Unchecked rows must give exactly 0.
    EXPECT_GT(markedPixels(menu, actions[0]), 10);
    EXPECT_EQ(markedPixels(menu, actions[1]), 0);
    EXPECT_EQ(markedPixels(menu, actions[3]), 0);
}

TEST(EntryMenu, ASharedActionShowsItsSymbolAndCheckThereWithoutAnIconOfItsOwn)
{
    // The actions belong to the test and are declared before the menu, so they outlive it.
    QAction shared(QStringLiteral("Sombre"));
    shared.setCheckable(true);
    shared.setChecked(true);
    QAction plain(QStringLiteral("English"));
    plain.setCheckable(true);
    MenuProbe menu;
    menu.addShared(&shared, QStringLiteral("moon"));
    menu.addShared(&plain);
    menu.adjustSize();
    EXPECT_TRUE(shared.icon().isNull()) << "another menu showing it would draw the symbol too";
    // The symbol reaches the drawing through the menu's style option for this action, while the
    // action's own icon stays null.
    EXPECT_FALSE(menu.option(&shared).icon.isNull());
    EXPECT_TRUE(menu.option(&plain).icon.isNull());
    EXPECT_GE(menu.actionGeometry(&shared).left(), 18) << "room for the mark";
    EXPECT_GT(markedPixels(menu, &shared), 10);
    EXPECT_EQ(markedPixels(menu, &plain), 0);
    // Checked elsewhere, it shows checked here.
    plain.setChecked(true);
    // Only the action changed, with no call on the menu: the next grab must read the check from
    // the action itself.
    EXPECT_GT(markedPixels(menu, &plain), 10);
}

TEST(EntryMenu, AMenuWithoutOptionsKeepsNoCheckColumn)
{
    EntryMenu menu({MenuEntry::command(QStringLiteral("Copier le chemin"), [] {})});
    // Commands can't be checked, so the left margin that leaves at least 18 points for a mark in
    // the menus above must be absent.
    EXPECT_EQ(menu.contentsMargins().left(), 0);
}

// ---- The button in the window ----

TEST_F(WindowTest, ThePresentationButtonShowsWithAChartAndOpensTheMenuBeneathIt)
{
    // Set before the window opens, because the labels below are compared in French.
    Localizer::shared().setLanguage(Language::french);
    ContentView& content = open();
    PresentationButton* button = content.topBar()->presentationButton();
    EXPECT_FALSE(button->isVisible()) << "no chart yet";
    ASSERT_TRUE(scan());
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("Affichage"));
    EXPECT_EQ(button->symbol(), QStringLiteral("paintpalette"));

    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EntryMenu* menu = button->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The menu's top left corner goes to the button's bottom left one, compared in screen
    // coordinates since a popup is a window of its own. QRect::bottomLeft() is the last line
    // inside the button, so the two overlap by one line.
    EXPECT_EQ(menu->pos(), button->mapToGlobal(button->rect().bottomLeft()));
    const QList<QAction*> actions = menu->actions();
    // Eight entries and three separators, in the order of the window's presentation actions; index
    // 7 is the dark appearance.
    ASSERT_EQ(actions.size(), 11);
    EXPECT_EQ(actions[7]->text(), QStringLiteral("Sombre"));

    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[7]).center());
    EXPECT_EQ(DisplaySettings::shared().themeMode(), ThemeMode::dark);
    // The popup goes away through the event loop and not within the click, hence the wait. From
    // then on the pointer held in `menu` must not be used.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->openMenu() == nullptr; }, 5000)) << "closed and gone";

    // Opened again, it shows what is now in force.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Fetched again, because the second click opens another menu.
    menu = button->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QList<QAction*> again = menu->actions();
    // The check has moved from the system's appearance, at 5, to the dark one chosen in the first
    // popup, at 7.
    EXPECT_TRUE(again[7]->isChecked());
    EXPECT_FALSE(again[5]->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(again[10]).center());
    EXPECT_EQ(Localizer::shared().language(), Language::english);
    // The label changes along with the language, on the same button and without reopening the
    // window.
    EXPECT_EQ(button->text(), QStringLiteral("View"));
}

} // namespace
