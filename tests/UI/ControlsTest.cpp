#include "Support/PreservedSettings.h"
#include "UI/Window/FolderPanel.h"
#include "UI/Style/GhostButton.h"
#include "UI/WindowModel/SearchResultsModel.h"
#include "UI/UiFixtures.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"

#include <QDir>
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
            EXPECT_NEAR(look.fill.alphaF(), c.fillAlpha, 0.002);
            EXPECT_NEAR(look.border.alphaF(), c.borderAlpha, 0.002);
            EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
            const QColor expectedFill = c.prominent ? toQColor(Theme::accent(), scheme) : QColor(Qt::white);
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
    EXPECT_NEAR(button->look().fill.alphaF(), 0.92, 0.002);

    // The pointer's entering and leaving, as the window system reports them to the button.
    const QPointF inside = QRectF(button->rect()).center();
    QEnterEvent enter(inside, button->mapTo(&window, inside), button->mapToGlobal(inside));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_LT(button->hoverProgress(), 1) << "the change animates";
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
    GhostButton symbol({}, QStringLiteral("magnifyingglass"));
    EXPECT_GT(both.sizeHint().width(), text.sizeHint().width());
    EXPECT_LT(symbol.sizeHint().width(), text.sizeHint().width());
    EXPECT_EQ(both.sizeHint().height(), text.sizeHint().height());
    EXPECT_GE(text.sizeHint().height(), 13 + 2 * 6);
}

// ---- The folder panel ----

TEST(FolderPanel, ChoosesOneFolderFromTheHomeFolderWithTheWindowsTexts)
{
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
    std::unique_ptr<QFileDialog> panel(FolderPanel::make(nullptr));
    EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(panel->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(panel->labelText(QFileDialog::Accept), QStringLiteral("Analyser"));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Choisissez le dossier ou le volume à analyser."));
    EXPECT_EQ(QDir(panel->directory()).canonicalPath(), QDir(QDir::homePath()).canonicalPath());

    Localizer::shared().setLanguage(Language::english);
    panel.reset(FolderPanel::make(nullptr));
    EXPECT_EQ(panel->labelText(QFileDialog::Accept), QStringLiteral("Scan"));
}

// ---- Where a search hit lies ----

TEST(SearchResultsModel, LocationIsTheRootTheRelativeFolderOrTheFolderWithATilde)
{
    PreservedSettings preserved;
    Localizer::shared().setLanguage(Language::french);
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
    for (const auto& c : cases)
        EXPECT_EQ(SearchResultsModel::location(c.hit, c.base).toStdString(), c.location) << c.hit;
}

} // namespace
