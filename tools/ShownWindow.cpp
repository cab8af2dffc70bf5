/*
 * Builds the shell, shows its window, finishes launching, then waits for exposure before handing
 * ownership to the caller.
 */
#include "ShownWindow.h"

#include "App/ApplicationShell.h"
#include "UI/Window/MainWindow.h"

#include <QTest>

#include <cstdio>

std::unique_ptr<ApplicationShell> openShownWindow(const char* program)
{
    ApplicationShell::Options options;
    options.arguments = {"korvex"};
    // Naming a connection that was not opened yields a disconnected one.
    options.bus = QDBusConnection(QStringLiteral("none"));
    auto shell = std::make_unique<ApplicationShell>(std::move(options));
    shell->window().show();
    shell->finishLaunching();
    if (!QTest::qWaitForWindowExposed(&shell->window())) {
        std::fprintf(stderr, "%s: the window never showed\n", program);
        return nullptr;
    }
    return shell;
}
