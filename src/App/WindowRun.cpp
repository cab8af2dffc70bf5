#include "App/WindowRun.h"

#include "App/ApplicationShell.h"
#include "UI/MainWindow.h"

#include <QApplication>

namespace WindowRun {

int run(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvex"));
    QApplication::setDesktopFileName(QStringLiteral("korvex"));

    ApplicationShell::Options options;
    // As the system gave them: a folder's name need not be valid text.
    options.arguments.assign(argv, argv + argc);
    ApplicationShell shell(std::move(options));
    // The window exists and is shown before launching finishes, as a desktop application's
    // first window is.
    shell.window().show();
    shell.finishLaunching();
    return application.exec();
}

} // namespace WindowRun
