#include "App/ViewMenu.h"

#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "UI/Menus/PresentationMenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* choice(QMenu* menu, QActionGroup* group)
{
    QAction* action = menu->addAction(QString());
    action->setCheckable(true);
    group->addAction(action);
    return action;
}

} // namespace

ViewMenu::ViewMenu(QMenuBar& bar, QObject* parent)
    : QObject(parent)
    , menu_(bar.addMenu(QString()))
{
    DisplaySettings& display = DisplaySettings::shared();
    Localizer& localizer = Localizer::shared();

    byPosition_ = menu_->addAction(QString());
    byPosition_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    // Set even when already in force, as an assignment would.
    connect(byPosition_, &QAction::triggered, &display, [&display] { display.setColorMode(ColorMode::position); });
    byType_ = menu_->addAction(QString());
    byType_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    connect(byType_, &QAction::triggered, &display, [&display] { display.setColorMode(ColorMode::type); });
    menu_->addSeparator();

    freeSpace_ = menu_->addAction(QString());
    freeSpace_->setCheckable(true);
    freeSpace_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(freeSpace_, &QAction::triggered, &display, [&display](bool checked) { display.setShowFreeSpace(checked); });
    menu_->addSeparator();

    appearance_ = menu_->addMenu(QString());
    auto* themeGroup = new QActionGroup(this);
    for (ThemeMode mode : ThemeModes::allCases) {
        QAction* action = choice(appearance_, themeGroup);
        connect(action, &QAction::triggered, &display, [&display, mode] { display.setThemeMode(mode); });
        themes_.push_back(action);
    }
    language_ = menu_->addMenu(QString());
    auto* languageGroup = new QActionGroup(this);
    for (Language language : Languages::allCases) {
        QAction* action = choice(language_, languageGroup);
        connect(action, &QAction::triggered, &localizer, [&localizer, language] { localizer.setLanguage(language); });
        languages_.push_back(action);
    }
    for (size_t i = 0; i < languages_.size(); ++i)
        languages_[i]->setText(PresentationMenu::languageName(Languages::allCases[i]));

    connect(&display, &DisplaySettings::showFreeSpaceChanged, this, &ViewMenu::showSettings);
    connect(&display, &DisplaySettings::themeModeChanged, this, &ViewMenu::showSettings);
    connect(&localizer, &Localizer::languageChanged, this, &ViewMenu::showSettings);
    connect(&localizer, &Localizer::languageChanged, this, &ViewMenu::retranslate);
    retranslate();
    showSettings();
}

void ViewMenu::retranslate()
{
    menu_->setTitle(translated(QStringLiteral("Affichage")));
    byPosition_->setText(translated(QStringLiteral("Couleurs par position")));
    byType_->setText(translated(QStringLiteral("Couleurs par type de fichier")));
    freeSpace_->setText(translated(QString::fromUtf8(PresentationMenu::freeSpaceText)));
    appearance_->setTitle(translated(QStringLiteral("Apparence")));
    for (size_t i = 0; i < themes_.size(); ++i)
        themes_[i]->setText(translated(QString::fromUtf8(PresentationMenu::themeText(ThemeModes::allCases[i]))));
    language_->setTitle(translated(QStringLiteral("Langue")));
}

void ViewMenu::showSettings()
{
    const DisplaySettings& display = DisplaySettings::shared();
    freeSpace_->setChecked(display.showFreeSpace());
    themes_[size_t(display.themeMode())]->setChecked(true);
    languages_[size_t(Localizer::shared().language())]->setChecked(true);
}
