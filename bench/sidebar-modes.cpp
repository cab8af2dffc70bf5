// Times switching the sidebar's modes on a scanned tree, each switch from the request to the
// end of the sidebar's repaint with its new page laid out: the first switch to each insight
// mode after a scan, once the scan model has walked the lists on its idle turns (the
// window's ordinary case: a person reads the chart first); the same switches asked at once, as
// the chart appears, while the walks are under way; and switching back and forth once every
// list is built. The sidebar runs as the window runs it, on the offscreen platform, in a
// private home.
//
//   sidebar-modes FOLDER [SCANS] [RUNS]

#include "PrivateHome.h"
#include "Statistics.h"

#include "Session/ScanModel.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/WindowModel/ContentViewModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::array insightModes{SidebarMode::largest, SidebarMode::cleanup, SidebarMode::changes};

// A few runs are written out one by one; many, as their median, 90th percentile and maximum.
void report(const char* what, const std::vector<double>& ms, double target)
{
    if (ms.empty())
        return;
    if (ms.size() < 5) {
        std::printf("%-46s", what);
        for (const double run : ms)
            std::printf(" %8.3f ms", run);
        std::printf("  (target < %g ms)\n", target);
        return;
    }
    std::printf("%-46s median %8.3f ms  p90 %8.3f ms  max %8.3f ms  (%zu runs, target < %g ms)\n", what,
                median(ms), percentile(ms, 0.9), percentile(ms, 1), ms.size(), target);
}

struct Switch {
    double wall = 0;
    double cpu = 0;
};

// One switch: the request, the page's layout, the sidebar's repaint.
Switch switchTo(ScanModel& model, SidebarView& sidebar, SidebarMode mode)
{
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMilliseconds();
    model.setSidebarMode(mode);
    QCoreApplication::processEvents();
    sidebar.repaint();
    return {double(clock.nsecsElapsed()) / 1e6, threadCpuMilliseconds() - cpu};
}

bool waitForChart(ContentViewModel& window, int64_t pastVersion)
{
    return QTest::qWaitFor(
        [&] { return window.layout() != nullptr && window.model().version() != pastVersion && window.model().phase() == ScanModel::Phase::ready; },
        3'600'000);
}

const char* name(SidebarMode mode)
{
    switch (mode) {
    case SidebarMode::contents:
        return "contents";
    case SidebarMode::largest:
        return "largest files";
    case SidebarMode::cleanup:
        return "cleanup";
    case SidebarMode::changes:
        return "changes";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    PrivateHome home;
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fputs("usage: sidebar-modes FOLDER [SCANS] [RUNS]\n", stderr);
        return 2;
    }
    const std::string folder = QFile::encodeName(QString::fromLocal8Bit(argv[1])).toStdString();
    const int scans = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int runs = argc > 3 ? std::max(3, std::atoi(argv[3])) : 30;

    ContentViewModel window;
    ScanModel& model = window.model();
    SidebarView sidebar(window.sidebar());
    sidebar.resize(SidebarView::fixedWidth, 760);
    sidebar.show();

    std::vector<double> firstWall[insightModes.size()];
    std::vector<double> firstCpu[insightModes.size()];
    std::vector<double> earlyWall[insightModes.size()];
    std::vector<double> walks;
    int64_t version = 0;
    for (int scan = 0; scan < 2 * scans; ++scan) {
        // Even scans wait for the idle walks; odd ones ask at once.
        const bool early = scan % 2 == 1;
        model.setSidebarMode(SidebarMode::contents);
        if (scan == 0)
            model.start(folder);
        else
            model.rescan();
        if (!waitForChart(window, version)) {
            std::fputs("sidebar-modes: no chart\n", stderr);
            return 1;
        }
        version = model.version();
        if (!early) {
            QElapsedTimer walk;
            walk.start();
            if (!QTest::qWaitFor([&] { return model.insightsReady(); }, 600'000)) {
                std::fputs("sidebar-modes: the insight walks never ended\n", stderr);
                return 1;
            }
            walks.push_back(double(walk.nsecsElapsed()) / 1e6);
        }
        for (size_t i = 0; i < insightModes.size(); ++i) {
            const Switch s = switchTo(model, sidebar, insightModes[i]);
            (early ? earlyWall : firstWall)[i].push_back(s.wall);
            if (!early)
                firstCpu[i].push_back(s.cpu);
        }
        if (scan == 0) {
            const ConstNodeRef root = model.root();
            std::printf("%s: %lld files; %d largest files, %d cleanup rows, %s\n", folder.c_str(),
                        root ? (long long)root->fileCount : 0LL, window.sidebar().largest().rowCount(),
                        window.sidebar().cleanup().rowCount(),
                        window.sidebar().changes().hasComparison() ? "compared" : "first scan");
        }
    }

    std::vector<double> backAndForth[insightModes.size() + 1];
    std::vector<double> backAndForthCpu[insightModes.size() + 1];
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i <= insightModes.size(); ++i) {
            const Switch s = switchTo(model, sidebar, i < insightModes.size() ? insightModes[i] : SidebarMode::contents);
            backAndForth[i].push_back(s.wall);
            backAndForthCpu[i].push_back(s.cpu);
        }
    }

    report("idle walks, from the chart to both lists ready", walks, 300);
    char label[96];
    for (size_t i = 0; i < insightModes.size(); ++i) {
        std::snprintf(label, sizeof label, "first switch to %s", name(insightModes[i]));
        report(label, firstWall[i], 16);
        std::snprintf(label, sizeof label, "  its processor time");
        report(label, firstCpu[i], 16);
    }
    for (size_t i = 0; i < insightModes.size(); ++i) {
        std::snprintf(label, sizeof label, "as the chart appears, to %s", name(insightModes[i]));
        report(label, earlyWall[i], 16);
    }
    for (size_t i = 0; i <= insightModes.size(); ++i) {
        const SidebarMode mode = i < insightModes.size() ? insightModes[i] : SidebarMode::contents;
        std::snprintf(label, sizeof label, "again, to %s", name(mode));
        report(label, backAndForth[i], 16);
        report("  its processor time", backAndForthCpu[i], 16);
    }
    return 0;
}
