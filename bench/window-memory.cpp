// The window on a scanned tree, for its peak memory and its times: opens the main window
// (offscreen unless QT_QPA_PLATFORM names another platform) in a private home, scans FOLDER,
// waits for the chart at rest, paints the window, hovers a sector, then ends.
//
//   /usr/bin/time -v build/bench/window-memory [--no-free] [--rescans N] FOLDER
//
// --no-free leaves the volume's free space out of the chart, so that the tree's own sectors
// fill the circle (a whole disk's free space can leave a small folder a thin wedge).
// --rescans N then rescans the folder N times, as Ctrl+R does, each time until its chart is
// drawn, and prints the memory the process holds after the first, every tenth and the last.
//
// Compare its "Maximum resident set size" with that of `korvex --bench FOLDER`.

#include "PrivateHome.h"
#include "ShownWindow.h"

#include "App/ApplicationShell.h"
#include "Model/DisplaySettings.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/MainWindow.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/Window/PhaseStage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <malloc.h>
#include <unistd.h>

namespace {

// What the process holds now (not its peak), in MB.
double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    bool noFree = false;
    int rescans = 0;
    int at = 1;
    for (; at < argc - 1; ++at) {
        const std::string_view option = argv[at];
        if (option == "--no-free")
            noFree = true;
        else if (option == "--rescans" && at + 1 < argc - 1)
            rescans = std::atoi(argv[++at]);
        else
            break;
    }
    if (at != argc - 1 || rescans < 0) {
        std::fputs("usage: window-memory [--no-free] [--rescans N] FOLDER\n", stderr);
        return 2;
    }
    PrivateHome home;
    QApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    if (noFree)
        DisplaySettings::shared().setShowFreeSpace(false);

    const auto shell = openShownWindow("window-memory");
    if (!shell)
        return 1;
    MainWindow& window = shell->window();
    ContentView& content = window.content();

    QElapsedTimer clock;
    clock.start();
    content.model().start(QFile::encodeName(folder).toStdString());
    // The chart of a scan that finished after the model's `version` is drawn.
    const auto charted = [&](int64_t version) {
        return QTest::qWaitFor(
            [&] {
                const auto& layout = content.viewModel().layout();
                return layout && content.model().version() > version &&
                       content.model().phase() == ScanModel::Phase::ready && content.chart()->layout() == layout;
            },
            600000);
    };
    if (!charted(content.model().version())) {
        std::fputs("window-memory: no chart\n", stderr);
        return 1;
    }
    const double scanned = clock.elapsed() / 1000.0;
    content.chart()->finishSweep();
    content.phases().finishFade();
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

    for (int rescan = 1; rescan <= rescans; ++rescan) {
        const int64_t version = content.model().version();
        content.model().rescan();
        if (!charted(version)) {
            std::fputs("window-memory: no chart after a rescan\n", stderr);
            return 1;
        }
        content.chart()->finishSweep();
        content.phases().finishFade();
        if (rescan == 1 || rescan % 10 == 0 || rescan == rescans) {
            // What the allocator hands out against what it keeps unused: a leak grows the first.
            const struct mallinfo2 heap = ::mallinfo2();
            std::printf("held after rescan %d: %.1f MB (allocated %.1f MB, kept free by the allocator %.1f MB)\n",
                        rescan, residentMegabytes(), double(heap.uordblks + heap.hblkhd) / 1e6,
                        double(heap.fordblks) / 1e6);
        }
    }
    return 0;
}
