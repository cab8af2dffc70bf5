#include "App/WindowRun.h"

#include "App/ApplicationShell.h"
#include "App/CommandLine.h"
#include "App/GraphicalSession.h"
#include "UI/Window/MainWindow.h"

#include "Platform/Defaults.h"

#include <QApplication>
#include <QThreadPool>

#include <cstdlib>
#include <memory>
#include <optional>

namespace WindowRun {

int run(int argc, char** argv)
{
    const std::unique_ptr<QApplication> application = GraphicalSession::start(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvex"));
    QApplication::setDesktopFileName(QStringLiteral("korvex"));

    ApplicationShell::Options options;
    // Bytes as the system gave them: a folder's name need not be valid text.
    options.arguments = CommandLine::windowArguments({argv, argv + argc});
    std::optional<ApplicationShell> shell(std::move(options));
    // The window exists and is shown before launching finishes, as a desktop application's
    // first window is.
    shell->window().show();
    shell->finishLaunching();
    const int status = QApplication::exec();

    // Gone with the window, its model cancels a running scan. Background work (a scan
    // winding down, a digest being written) gets a moment to end; past it the process ends
    // without waiting: preferences are stored here, and every file is written whole or not
    // at all, so quitting in the middle of a scan of "/" stays quick.
    shell.reset();
    if (!QThreadPool::globalInstance()->waitForDone(int(quitGrace.count()))) {
        Defaults::store().sync();
        std::_Exit(status);
    }
    return status;
}

} // namespace WindowRun
