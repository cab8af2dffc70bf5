// Times the chart view drawing a scanned folder in a 1240 × 800 view: the full paint of the
// chart (the sweep-in's frames past 95 %, which paint every sector over the shadow cast
// meanwhile), the frames of the sweep-in, a new chart shown at rest at once (the shadow cast while waiting,
// as when the window is resized), a repaint after the pointer moved to another sector, and
// the hit test. Every paint is timed as the view really does it, inside its paint event.
// Usage: chart-paint FOLDER [RUNS] [--scale FACTOR] [--free]
//   --scale 2: a high-density screen; --free: the volume's free space closes the first ring
//   (a large free band squeezes the folder's sectors; without it they fill the circle).
#include "Statistics.h"

#include "Chart/SunburstLayout.h"
#include "Scan/DiskScanner.h"
#include "Scan/VolumeInfo.h"
#include "Session/ScanModel.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/WindowModel/ChartViewModel.h"
#include "UI/WindowModel/Hover.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Times each paint event of the view as a whole, with the reveal it was painted at.
class PaintClock : public QObject {
public:
    explicit PaintClock(SunburstView& view)
        : view_(view)
    {
        view.installEventFilter(this);
    }

    struct Paint {
        double milliseconds;
        double cpuMilliseconds; // of every thread of the process
        double reveal;
        bool sectorsPainted;
    };
    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &view_ || event->type() != QEvent::Paint)
            return false;
        const double reveal = view_.viewModel().reveal();
        const int64_t renders = view_.canvasRenders();
        QElapsedTimer timer;
        const double cpu = processCpuMilliseconds();
        timer.start();
        static_cast<QObject&>(view_).event(event);
        paints.push_back({double(timer.nsecsElapsed()) / 1e6, processCpuMilliseconds() - cpu, reveal,
                          view_.canvasRenders() > renders});
        return true;
    }

private:
    SunburstView& view_;
};

void report(const char* what, const std::vector<double>& ms, double target, const std::vector<double>& cpu = {})
{
    std::printf("%-40s median %7.3f ms  p90 %7.3f ms", what, median(ms), percentile(ms, 0.9));
    if (!cpu.empty())
        std::printf("  cpu %7.3f ms", median(cpu));
    std::printf("  (%zu samples, target < %g ms)\n", ms.size(), target);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [RUNS] [--scale FACTOR] [--free]\n", argv[0]);
        return 2;
    }
    int runs = 15;
    bool withFree = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            qputenv("QT_SCALE_FACTOR", argv[++i]);
        else if (std::strcmp(argv[i], "--free") == 0)
            withFree = true;
        else
            runs = std::max(3, std::atoi(argv[i]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::string path = QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toStdString();
    DiskScanner scanner;
    const NodeRef root = scanner.scan(path);
    if (!root) {
        std::fprintf(stderr, "cannot scan %s\n", path.c_str());
        return 1;
    }
    const int64_t free = withFree ? VolumeInfo::forPath(path).value_or(VolumeInfo{}).free : 0;
    const std::vector<DiskBand> bands = trailingDiskBands(0, 0, free, ColorScheme::dark);
    const auto build = [&] {
        return std::make_shared<const SunburstLayout>(*root, path, ColorMode::position, bands, std::nullopt,
                                                      ColorScheme::dark);
    };
    QElapsedTimer buildTimer;
    buildTimer.start();
    auto layout = build();
    const double buildMs = double(buildTimer.nsecsElapsed()) / 1e6;
    std::printf("%s: %d files, %zu segments on %lld rings; layout built in %.2f ms\n", path.c_str(), root->fileCount,
                layout->segments().size(), static_cast<long long>(layout->ringCount()), buildMs);

    // The chart's state as the window keeps it: the selection in a scan model, the hover
    // shared; the layout shown is the one built here.
    ScanModel model;
    Hover hovered;
    ChartViewModel chart(model, hovered);
    const QString name = QString::fromStdString(path);
    SunburstView view(chart);
    view.resize(1240, 800);
    chart.show(layout, name, false);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        std::fprintf(stderr, "the view never showed\n");
        return 1;
    }
    std::printf("view %d × %d points at %.0f device pixels per point\n", view.width(), view.height(),
                view.devicePixelRatioF());
    PaintClock clock(view);

    // A new chart shown at rest at once: its shadow is cast while the sectors are painted.
    std::vector<double> atOnce;
    std::vector<double> atOnceCpu;
    for (int i = 0; i < runs; ++i) {
        chart.show(build(), name, false);
        view.finishSweep();
        clock.paints.clear();
        view.repaint();
        atOnce.push_back(clock.paints.back().milliseconds);
        atOnceCpu.push_back(clock.paints.back().cpuMilliseconds);
    }

    // The sweep-in as the animation runs it: its first frame, at reveal 0, starts casting the
    // shadow; those past 95 % paint the whole chart (its last ones often fall within 0.001 of
    // each other and reuse the canvas).
    std::vector<double> sweep;
    std::vector<double> sweepCpu;
    std::vector<double> full;
    std::vector<double> fullCpu;
    std::vector<double> firstFrames;
    for (int i = 0; i < runs; ++i) {
        clock.paints.clear();
        chart.show(build(), name, false);
        while (view.viewModel().reveal() < 1)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        for (size_t k = 0; k < clock.paints.size(); ++k) {
            const auto& p = clock.paints[k];
            if (k == 0) {
                firstFrames.push_back(p.milliseconds);
                continue;
            }
            if (!p.sectorsPainted)
                continue;
            if (p.reveal > 0 && p.reveal < 1) {
                sweep.push_back(p.milliseconds);
                sweepCpu.push_back(p.cpuMilliseconds);
            }
            if (p.reveal >= 0.95) {
                full.push_back(p.milliseconds);
                fullCpu.push_back(p.cpuMilliseconds);
            }
        }
    }

    // Hover: the pointer moves from sector to sector; only the highlights and the hub repaint.
    layout = view.layout();
    const QSizeF size = view.size();
    const double radius = std::min(size.width(), size.height()) / 2;
    std::vector<QPointF> points;
    for (const Segment& s : layout->segments()) {
        if (s.end - s.start < 0.01)
            continue;
        const auto ring = SunburstLayout::radii(radius, s.depth, layout->ringCount());
        const double r = (ring.inner + ring.outer) / 2;
        const double a = (s.start + s.end) / 2;
        points.emplace_back(size.width() / 2 + r * std::cos(a), size.height() / 2 + r * std::sin(a));
    }
    std::vector<double> hover;
    std::vector<double> hoverCpu;
    std::vector<double> hoverEvent;
    const int64_t rendersBefore = view.canvasRenders();
    for (int round = 0; round < 3; ++round) {
        for (const QPointF& at : points) {
            QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QElapsedTimer timer;
            timer.start();
            QCoreApplication::sendEvent(&view, &move);
            hoverEvent.push_back(double(timer.nsecsElapsed()) / 1e6);
            clock.paints.clear();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
            for (const auto& p : clock.paints) {
                hover.push_back(p.milliseconds);
                hoverCpu.push_back(p.cpuMilliseconds);
            }
        }
    }
    if (view.canvasRenders() != rendersBefore)
        std::printf("warning: hovering painted the sectors again\n");

    // The hit test alone, at random points over the whole chart.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> distance(0, radius);
    std::vector<std::pair<double, double>> probes;
    for (int i = 0; i < 100'000; ++i) {
        const double a = angle(random);
        const double d = distance(random);
        probes.emplace_back(d * std::cos(a), d * std::sin(a));
    }
    std::vector<double> hits;
    int64_t found = 0;
    for (int batch = 0; batch < 20; ++batch) {
        QElapsedTimer timer;
        timer.start();
        for (const auto& [dx, dy] : probes)
            found += layout->hitTest(dx, dy, radius) != nullptr;
        hits.push_back(double(timer.nsecsElapsed()) / 1e6 / double(probes.size()));
    }

    report("full chart paint (sweep past 95 %)", full, 8, fullCpu);
    report("sweep-in frame", sweep, 8, sweepCpu);
    report("first sweep frame (starts the shadow)", firstFrames, 8);
    report("new chart at rest at once (casts shadow)", atOnce, 8, atOnceCpu);
    report("hover repaint (highlights and hub)", hover, 2, hoverCpu);
    report("hover event (hit test, damaged region)", hoverEvent, 2);
    std::printf("%-40s median %7.3f µs  p90 %7.3f µs  (%zu batches of %zu points, target < 50 µs)\n", "hit test",
                median(hits) * 1000, percentile(hits, 0.9) * 1000, hits.size(), probes.size());
    std::printf("(%lld of %zu hit-test probes found a segment)\n", static_cast<long long>(found / 20), probes.size());
    return 0;
}
