#include "App/WindowRun.h"

#include "App/ApplicationShell.h"
#include "App/CommandLine.h"
#include "App/GraphicalSession.h"
#include "Session/LaunchFolder.h"
#include "Session/ScanHeadStart.h"
#include "Session/ScanModel.h"
#include "UI/Window/MainWindow.h"

#include "Platform/Defaults.h"

#include <QApplication>
#include <QClipboard>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace WindowRun {

int run(int argc, char** argv)
{
    // The launch folder is read first, while Qt, the desktop's answers and the window start;
    // the window's model takes the scan over when it starts that folder.
    ScanServices services;
    if (const auto folder = launchFolder(CommandLine::windowArguments({argv, argv + argc})))
        services.headStart = std::make_shared<ScanHeadStart>(*folder, services.makeScanner());

    const std::unique_ptr<QApplication> application = GraphicalSession::start(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvex"));
    QApplication::setDesktopFileName(QStringLiteral("korvex"));

    ApplicationShell::Options options;
    // Bytes as the system gave them (a folder's name need not be valid text), less Qt's own
    // options.
    options.arguments = CommandLine::windowArguments({argv, argv + argc});
    options.services = std::move(services);
    std::optional<ApplicationShell> shell(std::move(options));
    // The window exists and is shown before launching finishes, as a desktop application's
    // first window is.
    shell->window().show();
    shell->finishLaunching();
    const int status = QApplication::exec();

    // The window is gone. What outlives it is given a moment (a scan's digest being stored,
    // the Trash being emptied, the preferences' last changes); every file is written whole or
    // not at all. The rest the ending process does faster by not doing it: waiting for a
    // cancelled scan to wind down, freeing the tree arena by arena (the kernel takes it back
    // whole), Qt's teardown.
    ScanModel::waitForLastingWork(quitGrace);
    const bool settingsWritten = Defaults::store().sync(settingsGrace);
    // Except when a path the user copied is still ours to give: Qt's teardown hands it to
    // the desktop's clipboard manager, so that it can still be pasted. Not while the
    // preferences are still being written: the teardown would pull Qt from under that write.
    if (!settingsWritten || !QGuiApplication::clipboard()->ownsClipboard()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    shell.reset();
    if (!QThreadPool::globalInstance()->waitForDone(int(quitGrace.count())))
        std::_Exit(status);
    return status;
}

} // namespace WindowRun
