/*
 * Builds real application shells and drives them through menu actions, key presses and mouse
 * clicks, then checks the window, the shared settings and the values left in the defaults store.
 * The language, the display settings and the store are shared by the whole process, so the fixture
 * resets the language and the saved frame before a shell exists, and tests that save a frame
 * remove it at their end. Expected texts are French except where a test switches to English. The
 * last two tests start the built program as a separate process and judge it by its exit status and
 * output.
 */
#include "App/ApplicationShell.h"

#include "App/FileMenu.h"
#include "App/ViewMenu.h"
#include "App/WindowRecovery.h"
#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Platform/Defaults.h"
#include "Support/FixtureTree.h"
#include "Support/PreservedSettings.h"
#include "Support/ScanModelTesting.h"
#include "UI/Bars/PresentationButton.h"
#include "UI/Bars/TopBar.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/MainWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Flattens a menu to one string per action, so a single comparison catches a missing, extra or
// misplaced entry. A shortcut follows its text after a space, as in "Quitter Ctrl+Q"; an action
// without one gives its bare text. A submenu counts as one line, its title, and its own entries
// are not visited.
QStringList texts(const QMenu* menu)
{
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            lines << QStringLiteral("—");
        else
            lines << action->text() + (action->shortcut().isEmpty() ? QString() : " " + action->shortcut().toString());
    }
    return lines;
}

// The entries of a menu as the user meets them, separators left out.
std::vector<QAction*> entries(const QMenu* menu)
{
    // The menu keeps ownership of the actions. The list is a snapshot, so an index into it holds
    // as long as the menu's order does.
    std::vector<QAction*> shown;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            shown.push_back(action);
    return shown;
}

// "Affichage"'s own entries, in its order.
QAction* byPosition(const ViewMenu& menu) { return entries(menu.menu())[0]; }
QAction* byType(const ViewMenu& menu) { return entries(menu.menu())[1]; }
// Positions count without separators: this entry is fourth in the full menu, after two colour
// commands and a separator, but has index 2 here. A new entry placed above it shifts these
// indexes.
QAction* freeSpace(const ViewMenu& menu) { return entries(menu.menu())[2]; }
std::vector<QAction*> themeChoices(const ViewMenu& menu) { return entries(menu.appearanceMenu()); }
std::vector<QAction*> languageChoices(const ViewMenu& menu) { return entries(menu.languageMenu()); }

// Gives one mark per action in menu order, so a group of exclusive choices can be compared whole:
// "-", "-", "x" says that the third is chosen and also that the others are not.
QStringList checked(const std::vector<QAction*>& actions)
{
    QStringList marks;
    for (const QAction* action : actions)
        marks << (action->isChecked() ? QStringLiteral("x") : QStringLiteral("-"));
    return marks;
}

// Holds one shell at a time. A test calls make() itself, after it has prepared the settings the
// shell should find, and the shell is torn down before the fixture's other members.
class ApplicationShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts below are French, and an earlier test may have left another language
        // in force.
        Localizer::shared().setLanguage(Language::french);
        // A frame saved by an earlier window could otherwise be restored in place of the default
        // size.
        Defaults::store().remove(QString::fromLatin1(ApplicationShell::frameAutosaveName));
    }
    void TearDown() override
    {
        // Destroyed here and not with the fixture's members, so that settle() runs once the shell
        // is gone.
        shell.reset();
        settle();
    }

    // A shell that asks no desktop portal (no bus), with a short recovery delay.
    ApplicationShell& make(std::chrono::milliseconds recovery = 900ms)
    {
        // A second call replaces the shell. The new one is fully built before the assignment
        // destroys the old one, so both exist for a moment, and references taken from the first
        // call must not be used afterwards.
        ApplicationShell::Options options;
        options.arguments = {"korvex"};
        options.bus = QDBusConnection(QStringLiteral("none"));
        options.recoveryDelay = recovery;
        options.services = services.make();
        shell = std::make_unique<ApplicationShell>(std::move(options));
        return *shell;
    }

    // Members are destroyed in reverse order: the shell first, then the services it was made with,
    // and the preserved settings last. Keep the shell below the two others.
    PreservedSettings preserved;
    TestServices services;
    std::unique_ptr<ApplicationShell> shell;
};

// The default of 1240 by 800 belongs to the content, not to the window: with a menu bar 22 pixels
// high, the window would be 1240 by 822.
TEST_F(ApplicationShellTest, TheWindowIsKorvexWithItsContentAtItsDefaultSizeAndItsMinimum)
{
    ApplicationShell& app = make();
    MainWindow& window = app.window();
    window.show();
    // Positions and sizes are read once the window is exposed, when its layout has placed the menu
    // bar and the content.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Korvex"));
    // The menu bar comes on top of the content's size.
    EXPECT_EQ(window.content().size(), QSize(1240, 800));
    // QRect::bottom() is the last row inside the rectangle, hence the added 1: a bar covering rows
    // 0 to 21 has its bottom at 21, and the content starts at row 22.
    EXPECT_EQ(window.content().geometry().top(), window.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(window.size(), QSize(1240, 800 + window.menuBar()->height()));
    EXPECT_EQ(window.content().minimumSize(), QSize(980, 660));
    const QList<QAction*> menus = window.menuBar()->actions();
    // An assertion and not an expectation, because the lines after it index the list.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Fichier"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Affichage"));
}

// The icon is the program's own (a resource drawn by the SVG engine), not the desktop's.
TEST_F(ApplicationShellTest, TheWindowShowsTheApplicationsIcon)
{
    // The ratio of 1.0 asks for 64 real pixels whatever the screen's scale, so the coordinates
    // sampled below keep their meaning. The centre is near (32, 32), and (35, 18) lies 3 pixels
    // right of it and 14 above.
    const QImage icon = make().window().windowIcon().pixmap(QSize(64, 64), 1.0).toImage();
    ASSERT_FALSE(icon.isNull());
    // The first ring's green sector, right of twelve o'clock.
    const QColor sector = icon.pixelColor(35, 18);
    // Compares channels instead of an exact colour, which leaves room for small differences in
    // rendering: a green of 180 passes with red and blue up to 89.
    EXPECT_GT(sector.green(), 2 * sector.red()) << sector.name().toStdString();
    EXPECT_GT(sector.green(), 2 * sector.blue()) << sector.name().toStdString();
}

// Reads the menus without showing the window, so their texts, order and shortcuts must be complete
// as soon as the shell is built.
TEST_F(ApplicationShellTest, MenusHoldTheirItemsInOrderWithTheirShortcuts)
{
    ApplicationShell& app = make();
    EXPECT_EQ(texts(app.fileMenu().menu()),
              (QStringList{QStringLiteral("Choisir un dossier… Ctrl+O"), QStringLiteral("—"),
                           QStringLiteral("Fermer la fenêtre Ctrl+W"), QStringLiteral("Quitter Ctrl+Q")}));
    EXPECT_EQ(texts(app.viewMenu().menu()),
              (QStringList{QStringLiteral("Couleurs par position Ctrl+1"), QStringLiteral("Couleurs par type de fichier Ctrl+2"),
                           QStringLiteral("—"), QStringLiteral("Afficher l'espace libre du volume Ctrl+L"),
                           QStringLiteral("—"), QStringLiteral("Apparence"), QStringLiteral("Langue")}));
    EXPECT_EQ(texts(app.viewMenu().appearanceMenu()),
              (QStringList{QStringLiteral("Comme le système"), QStringLiteral("Clair"), QStringLiteral("Sombre")}));
    EXPECT_EQ(texts(app.viewMenu().languageMenu()), (QStringList{QStringLiteral("Français"), QStringLiteral("English")}));
    for (QAction* action : app.viewMenu().menu()->actions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    // The two colour entries are commands, not choices: they carry no check mark, and the menu
    // does not show which mode is in force.
    EXPECT_FALSE(byPosition(app.viewMenu())->isCheckable());
    EXPECT_FALSE(byType(app.viewMenu())->isCheckable());
}

// Goes both ways: first the settings change and the marks must follow, then the entries are
// triggered and both the setting and its stored value must change.
TEST_F(ApplicationShellTest, ChecksFollowTheSettingsAndChoosingWritesThemThroughTheirSetters)
{
    ApplicationShell& app = make();
    ViewMenu& menu = app.viewMenu();
    DisplaySettings& display = DisplaySettings::shared();

    // Set from code with no action involved, so the marks checked below can be right only if the
    // menu follows the settings.
    display.setShowFreeSpace(true);
    display.setThemeMode(ThemeMode::dark);
    EXPECT_TRUE(freeSpace(menu)->isChecked());
    EXPECT_EQ(checked(themeChoices(menu)), (QStringList{"-", "-", "x"}));
    EXPECT_EQ(checked(languageChoices(menu)), (QStringList{"x", "-"}));

    // Triggering a checkable action flips its mark, so from the true set above this must lead to
    // false.
    freeSpace(menu)->trigger();
    EXPECT_FALSE(display.showFreeSpace());
    // Compared as text because a settings file may give a boolean back as a string; toString()
    // yields "false" for both forms.
    EXPECT_EQ(Defaults::store().value(DisplaySettings::showFreeSpaceKey).toString(), QStringLiteral("false"));
    themeChoices(menu)[1]->trigger();
    EXPECT_EQ(display.themeMode(), ThemeMode::light);
    EXPECT_EQ(Defaults::store().value(DisplaySettings::themeModeKey), QStringLiteral("light"));
    EXPECT_EQ(checked(themeChoices(menu)), (QStringList{"-", "x", "-"}));

    // Colour commands set the mode even when it is already in force, and store it again.
    QSignalSpy modes(&display, &DisplaySettings::colorModeChanged);
    display.setColorMode(ColorMode::position);
    // With the key removed, it can come back only through a new write. The mode is already
    // position at this point, so a setter that skipped equal values would leave the key missing
    // and the signal count at 1 instead of 2.
    Defaults::store().remove(DisplaySettings::colorModeKey);
    byPosition(menu)->trigger();
    EXPECT_EQ(modes.count(), 2);
    EXPECT_EQ(Defaults::store().value(DisplaySettings::colorModeKey), QStringLiteral("position"));
    byType(menu)->trigger();
    EXPECT_EQ(display.colorMode(), ColorMode::type);
}

// Sends the keys to the window itself, with no menu open, so the shortcuts must work from the
// closed menu bar.
TEST_F(ApplicationShellTest, TheKeyboardShortcutsOfTheMenusWorkOnTheWindow)
{
    ApplicationShell& app = make();
    MainWindow& window = app.window();
    window.show();
    window.activateWindow();
    // Shortcuts of a window's menus apply while that window is active; being visible is not
    // enough.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    DisplaySettings& display = DisplaySettings::shared();
    // A known start for the two Ctrl+L presses: true, then false, then true again.
    display.setShowFreeSpace(true);

    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(display.colorMode(), ColorMode::type);
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(display.colorMode(), ColorMode::position);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(display.showFreeSpace());
    EXPECT_FALSE(freeSpace(app.viewMenu())->isChecked());
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(display.showFreeSpace());

    // Comes last because it closes the window that the other keys need.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
}

// The letters come from the ampersands in the French titles, "&Fichier" and "&Affichage", so the
// table depends on the fixture's language. F10 has no letter and opens the first menu.
TEST_F(ApplicationShellTest, AltAndTheFirstLetterOrF10OpenTheMenus)
{
    ApplicationShell& app = make();
    MainWindow& window = app.window();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenu* file = app.fileMenu().menu();
    QMenu* view = app.viewMenu().menu();
    const struct {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QMenu* opened;
    } cases[] = {
        {"Alt+F", Qt::Key_F, Qt::AltModifier, file},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, view},
        {"F10", Qt::Key_F10, Qt::NoModifier, file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Sent to the window's handle and not to a widget, so the key enters as a window event and
        // Qt decides who receives it.
        QTest::keyClick(window.windowHandle(), c.key, c.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.opened->isVisible(); }, 5000));
        // An open menu takes the keyboard, so each case closes its own and waits until it is gone
        // before the next key is sent.
        c.opened->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c.opened->isVisible(); }, 5000));
    }
}

TEST_F(ApplicationShellTest, ChoosingAFolderFromTheFileMenuRunsTheWindowsFolderPanel)
{
    ApplicationShell& app = make();
    MainWindow& window = app.window();
    int asked = 0;
    // Replaces the folder chooser with a counter. The empty optional means that no folder was
    // chosen, so the test can ask repeatedly without a dialog waiting for an answer.
    window.content().setFolderPicker([&] {
        ++asked;
        return std::optional<QString>();
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenu* file = app.fileMenu().menu();
    QTest::keyClick(window.windowHandle(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 5000));
    QAction* choose = file->actions().front();
    // Compares pointers, not texts: the menu holds the very action that the window's view model
    // owns, so the entry and Ctrl+O cannot drift apart.
    EXPECT_EQ(choose, window.content().viewModel().actions().pickFolder()) << "the shortcut's own action";
    // The action's rectangle is in the menu's own coordinates, as the click needs, and is
    // meaningful because the menu has been shown and laid out.
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(choose).center());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(file->isVisible());
    QTest::keyClick(window.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
}

// The popup and the menu bar share one QAction, so there is one mark to keep right. The setting
// goes from on, to off through the action, to on again through a click in the popup.
TEST_F(ApplicationShellTest, OneActionTogglesTheMenuBarsEntryAndThePopupsCheckAlike)
{
    ApplicationShell& app = make();
    MainWindow& window = app.window();
    ContentView& content = window.content();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DisplaySettings::shared().setShowFreeSpace(true);
    FixtureTree tree;
    tree.file("a.bin", 5000);
    // The presentation button is awaited after a scan has finished, so a small tree with one file
    // is scanned first.
    ASSERT_TRUE(scanToReady(content.model(), tree.root()));
    PresentationButton* button = content.topBar()->presentationButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }, 5000));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EntryMenu* popup = button->openMenu();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QAction* inMenuBar = freeSpace(app.viewMenu());
    // Must hold before the click further down, which asks the popup for this action's rectangle;
    // an action it did not contain would have none.
    ASSERT_TRUE(popup->actions().contains(inMenuBar)) << "the popup shows the menu bar's own entry";
    EXPECT_TRUE(inMenuBar->isChecked());

    // Ctrl+L, the menu bar's shortcut, while the popup is open.
    inMenuBar->trigger();
    EXPECT_FALSE(DisplaySettings::shared().showFreeSpace());
    EXPECT_FALSE(inMenuBar->isChecked());
    popup->update();
    // Chosen in the popup: the menu bar's entry follows.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(inMenuBar).center());
    // The click starts from off, so ending at on proves that it toggled the setting once and not
    // twice.
    EXPECT_TRUE(DisplaySettings::shared().showFreeSpace());
    EXPECT_TRUE(inMenuBar->isChecked());
}

// Switches the language through the menu entry, not the localizer, and reads every text straight
// afterwards without letting events run: the menus must be retranslated before trigger() returns.
TEST_F(ApplicationShellTest, ChoosingEnglishRetranslatesEveryMenuAtOnce)
{
    ApplicationShell& app = make();
    languageChoices(app.viewMenu())[1]->trigger();
    EXPECT_EQ(Localizer::shared().language(), Language::english);
    EXPECT_EQ(Defaults::store().value(Localizer::key), QStringLiteral("en"));
    const QList<QAction*> menus = app.window().menuBar()->actions();
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&View"));
    EXPECT_EQ(texts(app.fileMenu().menu()),
              (QStringList{QStringLiteral("Choose a Folder… Ctrl+O"), QStringLiteral("—"),
                           QStringLiteral("Close Window Ctrl+W"), QStringLiteral("Quit Ctrl+Q")}));
    // The free space entry is compared with its own text here, which checks its place and
    // shortcut; the check after this list makes sure that its words are no longer the French ones.
    EXPECT_EQ(texts(app.viewMenu().menu()),
              (QStringList{QStringLiteral("Colour by position Ctrl+1"), QStringLiteral("Colour by file type Ctrl+2"),
                           QStringLiteral("—"), freeSpace(app.viewMenu())->text() + " Ctrl+L", QStringLiteral("—"),
                           QStringLiteral("Appearance"), QStringLiteral("Language")}));
    EXPECT_NE(freeSpace(app.viewMenu())->text(), QStringLiteral("Afficher l'espace libre du volume"));
    EXPECT_EQ(texts(app.viewMenu().appearanceMenu()),
              (QStringList{QStringLiteral("Match the system"), QStringLiteral("Light"), QStringLiteral("Dark")}));
    // Language names stay in their own language, so this list is the same in French and in
    // English.
    EXPECT_EQ(texts(app.viewMenu().languageMenu()), (QStringList{QStringLiteral("Français"), QStringLiteral("English")}));
    EXPECT_EQ(checked(languageChoices(app.viewMenu())), (QStringList{"-", "x"}));

    // The title is read through the action fetched before this switch, so retranslating must
    // change the existing actions and not replace them.
    languageChoices(app.viewMenu())[0]->trigger();
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Affichage"));
}

// Qt's folder chooser speaks the window's language, and switches with it.
TEST_F(ApplicationShellTest, QtsOwnDialogsFollowTheInterfaceLanguage)
{
    make();
    QFileDialog chooser(&shell->window());
    // A native dialog would have no Qt widgets to look up, and the label and the button box are
    // searched for below.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::Directory);
    const auto* lookIn = chooser.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    const auto* buttons = chooser.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(lookIn && buttons);
    // As the user sees it: once the language change has reached the dialog.
    const auto shown = [&] {
        settle();
        return QStringList{lookIn->text(), buttons->button(QDialogButtonBox::Cancel)->text()};
    };

    // The same dialog object is read three times, so its texts must change while it exists, and
    // must also return to French.
    EXPECT_EQ(shown(), (QStringList{"Voir dans :", "Annuler"}));
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(shown(), (QStringList{"Look in:", "Cancel"}));
    Localizer::shared().setLanguage(Language::french);
    EXPECT_EQ(shown(), (QStringList{"Voir dans :", "Annuler"}));
}

// The chooser's Type column, whose words Qt's French file leaves out, as each chooser
// opened in that language shows them: a folder, a link to one, the root as a drive.
TEST_F(ApplicationShellTest, TheChoosersTypeColumnFollowsTheInterfaceLanguage)
{
    make();
    FixtureTree tree;
    tree.dir("photos");
    tree.symlink("photos", "raccourci");
    const QString root = QString::fromStdString(tree.root());
    // Builds a new chooser on each call and destroys it on return, so each reading comes from a
    // dialog created after the language switch.
    const auto typesShown = [&] {
        QFileDialog chooser(&shell->window());
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
        chooser.setDirectory(root);
        const auto* files = chooser.findChild<QFileSystemModel*>();
        EXPECT_TRUE(files);
        // A fatal assertion cannot be used in a lambda that returns a value, so the missing model
        // is reported above and the null pointer is avoided here by hand.
        if (!files)
            return QStringList{};
        // Column 2 of QFileSystemModel is the type, after the name (0) and the size (1).
        const auto type = [&](const QString& path) { return files->index(path, 2).data().toString(); };
        // The model reads folders in the background, and an entry has no type text until it has
        // been loaded.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !type(root + "/photos").isEmpty() && !type(root + "/raccourci").isEmpty(); }));
        return QStringList{type(root + "/photos"), type(root + "/raccourci"), type(QStringLiteral("/"))};
    };

    EXPECT_EQ(typesShown(), (QStringList{"Dossier", "Dossier", "Lecteur"}));
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(typesShown(), (QStringList{"Folder", "Folder", "Drive"}));
}

// Uses two shells in turn to stand for two runs of the program: the first saves its frame on
// closing, the second must find it in the store.
TEST_F(ApplicationShellTest, LaunchingAppliesTheStoredAppearanceAndRestoresTheFrame)
{
    DisplaySettings::shared().setThemeMode(ThemeMode::light);
    {
        // The inner block ends this reference's life before the next make(), which destroys the
        // shell it refers to.
        ApplicationShell& first = make();
        first.window().show();
        first.finishLaunching();
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), toQColor(Theme::bg(), ColorScheme::light));
        EXPECT_EQ(first.window().frameAutosaveName(), QStringLiteral("KorvexMainWindow"));
        first.window().resize(1100, 700);
        first.window().close();
        EXPECT_FALSE(Defaults::store().value(QStringLiteral("KorvexMainWindow")).toByteArray().isEmpty());
    }
    DisplaySettings::shared().setThemeMode(ThemeMode::dark);
    ApplicationShell& second = make();
    second.finishLaunching();
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), toQColor(Theme::bg(), ColorScheme::dark));
    // Differs from the default of 1240 by 800 plus the menu bar, so this size can only come from
    // the saved frame.
    EXPECT_EQ(second.window().size(), QSize(1100, 700));
    Defaults::store().remove(QStringLiteral("KorvexMainWindow"));
}

// Writing the preferences file waits for the disk, which a busy disk makes slow: the frame
// is written again only when it changed.
TEST_F(ApplicationShellTest, ClosingAnUnmovedWindowLeavesThePreferencesFileAsItWas)
{
    // Identifies one writing of the file: replacing it gives a new inode, and rewriting it in
    // place changes the modification time, so either kind of write makes the pairs differ.
    const auto fileIdentity = [] {
        // Brings pending values to the disk first; otherwise a write still held in memory would go
        // unnoticed.
        Defaults::store().sync();
        // The keyword is needed because stat names both a type and a function.
        struct stat info {};
        EXPECT_EQ(::stat(Defaults::store().fileName().toLocal8Bit().constData(), &info), 0);
        return std::pair(info.st_ino, info.st_mtim.tv_nsec);
    };
    ApplicationShell& app = make();
    app.window().show();
    app.finishLaunching();
    app.window().resize(1100, 700);
    app.window().close();
    // Taken after the first close, which stores the frame of 1100 by 700 that the later closes are
    // measured against.
    const auto written = fileIdentity();

    app.window().show();
    app.window().close();
    EXPECT_EQ(fileIdentity(), written);

    app.window().show();
    // The counterpart of the check above: 1000 instead of 1100 must cause a write, which shows
    // that the comparison can detect one.
    app.window().resize(1000, 700);
    app.window().close();
    EXPECT_NE(fileIdentity(), written);
    Defaults::store().remove(QStringLiteral("KorvexMainWindow"));
}

TEST_F(ApplicationShellTest, AWindowMissingAfterLaunchIsShownAgainExactlyOnce)
{
    ApplicationShell& app = make(50ms);
    MainWindow& window = app.window();
    // The spy is connected before launching finishes, so a recovery after the short delay of 50 ms
    // cannot be missed.
    QSignalSpy recovered(&app.recovery(), &WindowRecovery::windowRecovered);
    // The window never showed: launching went on without it.
    app.finishLaunching();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(recovered.wait(5000));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(app.recovery().didRecoverWindow());

    // Missing again later: the recovery has run its one time.
    window.hide();
    app.recovery().schedule(10ms); // does nothing: the one check has run
    // Far longer than the 10 ms asked for, so a second check would have had time to show the
    // window.
    QTest::qWait(200);
    EXPECT_EQ(recovered.count(), 1);
    EXPECT_FALSE(window.isVisible());
    Defaults::store().remove(QStringLiteral("KorvexMainWindow"));
}

TEST_F(ApplicationShellTest, AVisibleWindowIsLeftAlone)
{
    ApplicationShell& app = make(20ms);
    QSignalSpy recovered(&app.recovery(), &WindowRecovery::windowRecovered);
    app.window().show();
    app.finishLaunching();
    // Waits for the check itself and not for a fixed time: a count of zero would prove nothing if
    // the check had not yet run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.recovery().hasChecked(); }, 5000));
    EXPECT_EQ(recovered.count(), 0);
    EXPECT_FALSE(app.recovery().didRecoverWindow());
    app.window().hide();
    Defaults::store().remove(QStringLiteral("KorvexMainWindow"));
}

// ---- The headless modes ----

TEST(HeadlessModes, NeedNoDisplay)
{
    // Runs the benchmark mode in a separate process, because the platform plugin is chosen at
    // start and this process already has one.
    FixtureTree tree;
    tree.file("a.txt", 1000);
    QProcess process;
    // The program is expected one directory above the test's own executable.
    process.setProgram(QCoreApplication::applicationDirPath() + "/../korvex");
    process.setArguments({QStringLiteral("--bench"), QString::fromStdString(tree.root())});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A window run would need this display and abort without it.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start();
    ASSERT_TRUE(process.waitForFinished(60000));
    // Checked apart from the exit code: an abort counts as a crash, not as a normal exit with some
    // status.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_FALSE(process.readAllStandardOutput().isEmpty());
}

// Started where no display answers, the window says so in the interface language and
// ends with status 1 instead of Qt's abort.
TEST(HeadlessModes, TheWindowWithoutADisplaySaysSoInOneSentence)
{
    // These tests have no fixture, and this one changes the stored language, so it keeps its own
    // guard for the settings.
    PreservedSettings preserved;
    const QString french = QStringLiteral("La fenêtre de Korvex a besoin d'une session graphique (X11 ou Wayland) ; "
                                          "--bench et --export fonctionnent sans.\n");
    const QString english = QStringLiteral("Korvex's window needs a graphical session (X11 or Wayland); --bench and "
                                           "--export work without one.\n");
    // Three ways to have no display: none named, a display number with no server expected behind
    // it, and a socket path that does not exist. Neighbouring cases differ in language, so a
    // sentence left over from the case before would fail.
    const struct {
        QString display; // empty: none named
        Language language;
        QString sentence;
    } cases[] = {
        {{}, Language::french, french},
        {QStringLiteral(":7391"), Language::english, english},
        {QStringLiteral("unix:/nonexistent/display"), Language::french, french},
    };
    for (const auto& c : cases) {
        Localizer::shared().setLanguage(c.language);
        // The program is another process and reads the language from the file, so the change must
        // reach the disk before it starts.
        Defaults::store().sync();
        QProcess process;
        process.setProgram(QCoreApplication::applicationDirPath() + "/../korvex");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removes what could steer the program to another platform or a working display, so that
        // each case is decided by the display set below.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(name));
        // For the first case the variable stays absent, which is not the same as being present and
        // empty.
        if (!c.display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), c.display);
        process.setProcessEnvironment(environment);
        process.start();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.display.toStdString();
        EXPECT_EQ(process.exitCode(), 1) << c.display.toStdString();
        // Compares the whole error output, final newline included, so an additional warning from
        // Qt would fail the test as well.
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), c.sentence) << c.display.toStdString();
    }
}

} // namespace
