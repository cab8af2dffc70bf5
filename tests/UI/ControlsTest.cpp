/*
 * Checks three pieces of the interface from outside: how a GhostButton looks, sizes itself and
 * answers pointer, focus and keys; how FolderPanel sets up its dialog; and how SearchResultsModel
 * words the place of a hit. The looks are tested first as a plain function of state, then on live
 * buttons in a window that showOnScreen must bring up before hover, focus or keys are tried. Tests
 * that touch the shared Localizer set its language before they read any text. Where a
 * PreservedSettings is used it is declared first, so it is destroyed last, after the window or
 * panel.
 */
#include "Support/PreservedSettings.h"
#include "UI/Window/FolderPanel.h"
#include "UI/Style/GhostButton.h"
#include "UI/WindowModel/SearchResultsModel.h"
#include "UI/UiFixtures.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "UI/Style/StyleColors.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QFileDialog>
#include <QEnterEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// ---- The button style ----

TEST(GhostButtonLook, GhostAndProminentLooksByHoverAndPress)
{
    struct Case {
        bool prominent;
        double hover;
        bool pressed;
        double fillAlpha;
        double borderAlpha;
        double opacity;
    };
    // Hover 0.5 pins the blend as linear: halfway between the ghost alphas 0.06 and 0.11 is 0.085.
    // The pressed rows keep the hovered fill and change only the opacity.
    const Case cases[] = {
        {false, 0, false, 0.06, 0.09, 1.0},
        {false, 1, false, 0.11, 0.09, 1.0},
        {false, 1, true, 0.11, 0.09, 0.7},
        {true, 0, false, 0.92, 0.0, 1.0},
        {true, 1, false, 1.0, 0.0, 1.0},
        {true, 1, true, 1.0, 0.0, 0.7}, // pressed while hovered: full accent, whole button at 0.7
        {false, 0.5, false, 0.085, 0.09, 1.0},
    };
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.prominent << " " << c.hover << " " << c.pressed << " " << int(scheme));
            const GhostButtonLook look = GhostButtonLook::of(c.prominent, c.hover, c.pressed, scheme);
            // Alphas may be stored in 8-bit steps of 1/255, about 0.0039, so rounding can shift a
            // value by up to 0.00196; 0.002 just covers that.
            EXPECT_NEAR(look.fill.alphaF(), c.fillAlpha, 0.002);
            EXPECT_NEAR(look.border.alphaF(), c.borderAlpha, 0.002);
            EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
            const QColor expectedFill = c.prominent ? toQColor(Theme::accent(), scheme) : QColor(Qt::white);
            // rgb() drops the alpha, which was checked above, so this compares the hue of the fill
            // alone.
            EXPECT_EQ(look.fill.rgb(), expectedFill.rgb());
            // Only the ghost label follows the palette; the prominent one is black.
            const QColor label = c.prominent ? QColor::fromRgbF(0, 0, 0, 0.85f) : toQColor(Theme::text(), scheme);
            EXPECT_EQ(look.label, label);
        }
    }
}

TEST(GhostButton, HoverAnimatesAndTheProminentLookSwitchesAtOnce)
{
    PreservedSettings preserved;
    QWidget window;
    window.resize(300, 120);
    auto* button = new GhostButton(QStringLiteral("Choisir un dossier"), QStringLiteral("folder"), &window);
    button->move(40, 40);
    button->resize(button->sizeHint());
    ASSERT_TRUE(showOnScreen(window, 1));

    button->setProminent(true);
    EXPECT_TRUE(button->isProminent());
    // Read with no wait after setProminent, so a fade towards the prominent look would fail here.
    EXPECT_NEAR(button->look().fill.alphaF(), 0.92, 0.002);

    // The pointer's entering and leaving, as the window system reports them to the button.
    const QPointF inside = QRectF(button->rect()).center();
    // QEnterEvent wants the same point three times: in the button, in its window and on the
    // screen.
    QEnterEvent enter(inside, button->mapTo(&window, inside), button->mapToGlobal(inside));
    QCoreApplication::sendEvent(button, &enter);
    // No event loop has run since the enter event, so a hover that jumped straight to 1 would be
    // caught here.
    EXPECT_LT(button->hoverProgress(), 1) << "the change animates";
    // The comparison is exact, so the animation has to land on 1 itself and not merely near it.
    // The 5000 ms are a ceiling; the wait ends as soon as the value is reached.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hoverProgress() == 1; }, 5000));
    EXPECT_NEAR(button->look().fill.alphaF(), 1.0, 0.002);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hoverProgress() == 0; }, 5000));

    int clicks = 0;
    QObject::connect(button, &GhostButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(GhostButton, SizeFollowsTheLabel)
{
    GhostButton text(QStringLiteral("Réanalyser"));
    GhostButton both(QStringLiteral("Réanalyser"), QStringLiteral("arrow.clockwise"));
    // An empty label leaves only the symbol, which must take less width than the text.
    GhostButton symbol({}, QStringLiteral("magnifyingglass"));
    EXPECT_GT(both.sizeHint().width(), text.sizeHint().width());
    EXPECT_LT(symbol.sizeHint().width(), text.sizeHint().width());
    EXPECT_EQ(both.sizeHint().height(), text.sizeHint().height());
    EXPECT_GE(text.sizeHint().height(), 13 + 2 * 6);
}

// The ring shows while the keyboard holds the focus, around both looks, and never for a click.
TEST(GhostButton, ShowsAFocusRingOnlyWhenTheKeyboardGaveTheFocus)
{
    PreservedSettings preserved;
    QWidget window;
    window.resize(300, 120);
    auto* first = new GhostButton(QStringLiteral("Un"), {}, &window);
    auto* second = new GhostButton(QStringLiteral("Deux"), {}, &window);
    first->setGeometry(20, 40, 100, 30);
    second->setGeometry(160, 40, 100, 30);
    ASSERT_TRUE(showOnScreen(window, 1));
    // Middle of the left edge, where the ring runs and the label never reaches.
    const auto ringPixel = [](GhostButton* button) {
        // grab() renders the button into an image, so the test reads what is really painted. For
        // these 30-pixel-high buttons the sample is (1, 15). Image coordinates are device pixels
        // and match the widget's own only at a scale of 1.
        return button->grab().toImage().pixelColor(1, button->height() / 2);
    };
    const QColor accent = StyleColors::color(*first, Theme::accent());
    const auto isAccent = [&](const QColor& c) {
        // Each channel may differ by up to 39 to allow for antialiasing and blending, while the
        // alpha floor rejects a faint or transparent edge.
        return std::abs(c.red() - accent.red()) < 40 && std::abs(c.green() - accent.green()) < 40 &&
               std::abs(c.blue() - accent.blue()) < 40 && c.alpha() > 150;
    };

    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(second->hasFocus()) << "a click leaves the focus where it was";
    EXPECT_FALSE(isAccent(ringPixel(second)));

    // Focus starts on the window itself, so the first Tab reaches the button created first and the
    // next Tab the second.
    window.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(first->showsFocusRing());
    EXPECT_TRUE(isAccent(ringPixel(first)));
    EXPECT_FALSE(isAccent(ringPixel(second)));
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(isAccent(ringPixel(second)));
    EXPECT_FALSE(isAccent(ringPixel(first)));

    // On the accent's own fill the ring takes the label's colour, inside a band of the fill
    // that sets it off from a dark page.
    second->setProminent(true);
    EXPECT_EQ(second->look().focusRing, second->look().label);
    const QImage prominent = second->grab().toImage();
    const int middle = second->height() / 2;
    // Column 0 is still the band of fill and column 3 lies in the ring. Black at 0.85 lets through
    // at most 0.15 of what is below, about 38 of 255, hence a limit of 60 for the lightness.
    EXPECT_TRUE(isAccent(prominent.pixelColor(0, middle)));
    EXPECT_LT(prominent.pixelColor(3, middle).lightness(), 60);
}

TEST(GhostButton, SpaceReturnAndEnterPressTheButtonThatTheKeyboardFocused)
{
    PreservedSettings preserved;
    QWidget window;
    window.resize(200, 100);
    auto* button = new GhostButton(QStringLiteral("Réanalyser"), {}, &window);
    button->setGeometry(20, 20, 120, 30);
    // A window shortcut on Return, as the window's "enter the selected folder" is.
    int shortcutRuns = 0;
    auto* returnKey = new QAction(&window);
    returnKey->setShortcut(Qt::Key_Return);
    window.addAction(returnKey);
    QObject::connect(returnKey, &QAction::triggered, [&] { ++shortcutRuns; });
    ASSERT_TRUE(showOnScreen(window, 1));
    QSignalSpy clicks(button, &GhostButton::clicked);

    // The focus a window hands its first button when it opens shows no ring: keys pass it by.
    button->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(button->hasFocus());
    ASSERT_FALSE(button->showsFocusRing());
    // Keys go to the window handle, not to the button, so Qt itself decides between the focused
    // widget and the shortcut.
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    // Nor do the arrows move it on.
    QTest::keyClick(window.windowHandle(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_FALSE(button->showsFocusRing());
    EXPECT_EQ(clicks.count(), 0);
    // Of the keys sent so far only Return has a shortcut, so it ran once while the button counted
    // no click.
    EXPECT_EQ(shortcutRuns, 1);

    // The button already has the focus, so it must lose it first; Tab then gives it back with a
    // keyboard reason, which turns the ring on.
    button->clearFocus();
    window.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(button->showsFocusRing());
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    // Enter on the keypad is a different key code from Return, so it needs its own check.
    QTest::keyClick(window.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(shortcutRuns, 1) << "the focused button has Return first";
}

// ---- The folder panel ----

TEST(FolderPanel, ChoosesOneFolderFromTheHomeFolderWithTheWindowsTexts)
{
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
    // Made without a parent, the dialog has no other owner, so the unique_ptr deletes it.
    std::unique_ptr<QFileDialog> panel(FolderPanel::make(nullptr));
    EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(panel->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(panel->labelText(QFileDialog::Accept), QStringLiteral("Analyser"));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Choisissez le dossier ou le volume à analyser."));
    // Both sides are resolved to canonical paths, so a home folder reached through a symbolic link
    // still compares equal.
    EXPECT_EQ(QDir(panel->directory()).canonicalPath(), QDir(QDir::homePath()).canonicalPath());

    Localizer::shared().setLanguage(Language::english);
    // A new panel is built after the switch of language; nothing here asks an existing one to
    // change its texts.
    panel.reset(FolderPanel::make(nullptr));
    EXPECT_EQ(panel->labelText(QFileDialog::Accept), QStringLiteral("Scan"));
}

// ---- Where a search hit lies ----

TEST(SearchResultsModel, LocationIsTheRootTheRelativeFolderOrTheFolderWithATilde)
{
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
    // Read at run time, so the row that expects a tilde holds whatever the home folder is.
    const std::string home = QDir::homePath().toStdString();
    const struct {
        std::string hit;
        std::string base;
        std::string location;
    } cases[] = {
        {"/data/a.txt", "/data", "à la racine de l'analyse"},
        {"/data/x/y/a.txt", "/data", "x/y"},
        {"/usr", "/", "à la racine de l'analyse"},
        {"/usr/lib/a", "/", "/usr/lib"},
        {home + "/Music/a.mp3", "/", "~/Music"},
        {"/database/a.txt", "/data", "/database"}, // a sibling that merely begins alike
    };
    // The hit's own name is dropped first: /data/x/y/a.txt lies in /data/x/y, which under /data
    // reads x/y. A folder equal to the base gives the root text. Under the base / the path stays
    // absolute, so /usr/lib is not cut to usr/lib. A base counts only up to a whole path
    // component, so /database is not inside /data.
    for (const auto& c : cases)
        EXPECT_EQ(SearchResultsModel::location(c.hit, c.base).toStdString(), c.location) << c.hit;
}

} // namespace
