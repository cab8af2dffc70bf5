/*
 * Builds one menu of the window's bar from an action WindowActions supplies and two of its own.
 * The menu and its own two actions start without text; retranslate fills them in at construction
 * and again on each language change.
 */
#include "App/FileMenu.h"

#include "App/MenuTitle.h"
#include "Model/Localization.h"
#include "UI/WindowModel/WindowActions.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

// menu_ is initialised first because it becomes the parent of both actions, which are then
// destroyed with it.
FileMenu::FileMenu(QMenuBar& bar, QWidget& window, WindowActions& actions, QObject* parent)
    : QObject(parent)
    , menu_(bar.addMenu(QString()))
    , close_(new QAction(menu_))
    , quit_(new QAction(menu_))
{
    menu_->addAction(actions.pickFolder());
    menu_->addSeparator();
    menu_->addAction(close_);
    menu_->addAction(quit_);
    close_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close_, &QAction::triggered, &window, &QWidget::close);
    quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit_->setMenuRole(QAction::QuitRole);
    // Closing every window first lets each one store its frame; the last one ends the run.
    connect(quit_, &QAction::triggered, qApp, [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &FileMenu::retranslate);
    retranslate();
}

void FileMenu::retranslate()
{
    menu_->setTitle(MenuTitle::withMnemonic(translated(QStringLiteral("Fichier"))));
    close_->setText(translated(QStringLiteral("Fermer la fenêtre")));
    quit_->setText(translated(QStringLiteral("Quitter")));
}
