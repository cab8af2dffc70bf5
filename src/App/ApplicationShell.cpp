#include "App/ApplicationShell.h"

#include "App/FileMenu.h"
#include "App/QtTranslation.h"
#include "App/ViewMenu.h"
#include "App/WindowRecovery.h"
#include "Desktop/Symbols.h"
#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "Platform/Workspace.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenuBar>

ApplicationShell::ApplicationShell(Options options)
    : options_(std::move(options))
    , appearance_(options_.bus)
{
    Symbols::useIconTheme();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvex.svg")));
    Workspace::setShared(&workspace_);
    // The shared settings are read now, before any view observes them; Qt's own texts
    // follow the language from the start.
    DisplaySettings::shared();
    new QtTranslation(Localizer::shared(), this);

    ScanServices services = options_.services;
    // The window's model alone holds a head start, so that one it does not take is let go.
    options_.services.headStart.reset();
    if (!services.workspace)
        services.workspace = &workspace_;
    window_ = std::make_unique<MainWindow>(std::move(services), options_.arguments);
    QMenuBar& bar = *window_->menuBar();
    WindowActions& actions = window_->content().viewModel().actions();
    fileMenu_ = new FileMenu(bar, *window_, actions, this);
    viewMenu_ = new ViewMenu(bar, actions, this);
    // F10 opens the first menu, as on the Linux desktops.
    auto* menuKey = new QAction(window_.get());
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menuKey, &QAction::triggered, &bar, [&bar] { bar.setActiveAction(bar.actions().value(0)); });
    window_->addAction(menuKey);
    recovery_ = new WindowRecovery(window_.get(), this);
}

ApplicationShell::~ApplicationShell()
{
    window_.reset();
    if (&Workspace::shared() == &workspace_)
        Workspace::setShared(nullptr);
}

void ApplicationShell::finishLaunching()
{
    DisplaySettings& display = DisplaySettings::shared();
    display.applyAppearance();
    display.observeSystemAppearance();
    window_->raise();
    window_->activateWindow();
    recovery_->schedule(options_.recoveryDelay);
    window_->setFrameAutosaveName(QString::fromLatin1(frameAutosaveName));
}
