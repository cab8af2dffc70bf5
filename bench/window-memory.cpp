// The window on a scanned tree, for its peak memory and its times: opens the main window
// (offscreen unless QT_QPA_PLATFORM names another platform) in a private home, scans FOLDER,
// waits for the chart at rest, paints the window, hovers a sector, then ends.
//
//   /usr/bin/time -v build/bench/window-memory [--no-free] FOLDER
//
// --no-free leaves the volume's free space out of the chart, so that the tree's own sectors
// fill the circle (a whole disk's free space can leave a small folder a thin wedge).
//
// Compare its "Maximum resident set size" with that of `korvex --bench FOLDER`.

#include "PrivateHome.h"

#include "App/ApplicationShell.h"
#include "Model/DisplaySettings.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/MainWindow.h"
#include "UI/Sunburst/SunburstView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    const bool noFree = argc == 3 && std::string_view(argv[1]) == "--no-free";
    if (argc != 2 && !noFree) {
        std::fputs("usage: window-memory [--no-free] FOLDER\n", stderr);
        return 2;
    }
    PrivateHome home;
    QApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    if (noFree)
        DisplaySettings::shared().setShowFreeSpace(false);

    ApplicationShell::Options options;
    options.arguments = {"korvex"};
    options.bus = QDBusConnection(QStringLiteral("none"));
    ApplicationShell shell(std::move(options));
    MainWindow& window = shell.window();
    ContentView& content = window.content();
    window.show();
    shell.finishLaunching();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("window-memory: the window never showed\n", stderr);
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    content.model().start(QFile::encodeName(folder).toStdString());
    const bool charted = QTest::qWaitFor(
        [&] { return content.viewModel().layout() && content.chart()->layout() == content.viewModel().layout(); },
        600000);
    if (!charted) {
        std::fputs("window-memory: no chart\n", stderr);
        return 1;
    }
    const double scanned = clock.elapsed() / 1000.0;
    content.chart()->finishSweep();
    content.finishTransitions();
    clock.restart();
    window.grab();
    const double painted = clock.elapsed() / 1000.0;

    // Over the largest sector of the first ring, halfway out.
    const SunburstView& chart = *content.chart();
    const QPoint inFirstRing = chart.mapTo(&window, QPoint(chart.width() / 2 + chart.height() / 5, chart.height() / 2));
    QTest::mouseMove(window.windowHandle(), inFirstRing);
    QTest::qWait(200);
    window.grab();

    std::printf("files %lld\nscan and chart %.2f s\nfirst window paint %.3f s\nsegments %zu\n",
                static_cast<long long>(content.model().stats().files), scanned, painted,
                content.viewModel().layout()->segments().size());
    return 0;
}
