#include "App/FileMenu.h"

#include "Model/Localization.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

FileMenu::FileMenu(QMenuBar& bar, QWidget& window, QObject* parent)
    : QObject(parent)
    , menu_(bar.addMenu(QString()))
    , close_(menu_->addAction(QString()))
    , quit_(menu_->addAction(QString()))
{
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
    menu_->setTitle(translated(QStringLiteral("Fichier")));
    close_->setText(translated(QStringLiteral("Fermer la fenêtre")));
    quit_->setText(translated(QStringLiteral("Quitter")));
}
