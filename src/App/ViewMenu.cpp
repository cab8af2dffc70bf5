/*
 * Arranges actions supplied by WindowActions into one menu and two submenus, connecting no handler
 * to them here. The menus start untitled, and retranslate names all three at construction and on
 * each language change.
 */
#include "App/ViewMenu.h"

#include "App/MenuTitle.h"
#include "Model/Localization.h"
#include "UI/WindowModel/WindowActions.h"

#include <QMenu>
#include <QMenuBar>

ViewMenu::ViewMenu(QMenuBar& bar, WindowActions& actions, QObject* parent)
    : QObject(parent)
    , menu_(bar.addMenu(QString()))
{
    menu_->addAction(actions.colorByPosition());
    menu_->addAction(actions.colorByType());
    menu_->addSeparator();
    menu_->addAction(actions.freeSpace());
    menu_->addSeparator();
    appearance_ = menu_->addMenu(QString());
    for (QAction* action : actions.themeChoices())
        appearance_->addAction(action);
    language_ = menu_->addMenu(QString());
    for (QAction* action : actions.languageChoices())
        language_->addAction(action);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &ViewMenu::retranslate);
    // Must follow both addMenu calls above: retranslate uses appearance_ and language_, which hold
    // no value until then.
    retranslate();
}

void ViewMenu::retranslate()
{
    menu_->setTitle(MenuTitle::withMnemonic(translated(QStringLiteral("Affichage"))));
    appearance_->setTitle(translated(QStringLiteral("Apparence")));
    language_->setTitle(translated(QStringLiteral("Langue")));
}
