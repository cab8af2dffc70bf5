// The main thread's time per progress tick while the window scans a folder: opens the main
// window (offscreen unless QT_QPA_PLATFORM names another platform) in a private home, scans
// FOLDER RUNS times (3 by default) and times every event the main thread handles meanwhile.
//
//   build/bench/tick-cost [--no-ornament] FOLDER [RUNS]
//
// A tick is the progress timer's event: the model copies the scanner's counts and every view
// that shows them sets its texts (the top bar's figures, the scanning panel). The window's
// repaints are timed apart: the bars' and panel's changed texts, the spinner and the turning
// ornament are drawn in them, at most once a frame whatever the ticks. --no-ornament hides
// the scanning panel's turning ornament, to time the repaints of the texts alone.

#include "PrivateHome.h"
#include "ShownWindow.h"
#include "Statistics.h"

#include "App/ApplicationShell.h"
#include "Session/ScanModel.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/MainWindow.h"
#include "UI/Bars/ScanningPanel.h"
#include "UI/Style/DecorativeSunburst.h"
#include "UI/Sunburst/SunburstView.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times each event the main thread handles from its event loop, by what it turned out to be.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_ > 0 || !model || model->phase() != ScanModel::Phase::scanning)
            return QApplication::notify(receiver, event);
        ++depth_;
        ticked = false;
        const auto start = Clock::now();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        --depth_;
        // The scan's end publishes its last counts too, with the tree: not a tick.
        if (ticked && model->phase() == ScanModel::Phase::scanning)
            ticks.push_back(ms);
        else if (event->type() == QEvent::UpdateRequest)
            repaints.push_back(ms);
        return handled;
    }

    ScanModel* model = nullptr;
    bool ticked = false;
    std::vector<double> ticks;
    std::vector<double> repaints;

private:
    int depth_ = 0;
};

void report(const char* what, const std::vector<double>& values)
{
    std::printf("%s: %zu, median %.3f ms, 95th percentile %.3f ms, max %.3f ms\n", what, values.size(),
                percentile(values, 0.5), percentile(values, 0.95), percentile(values, 1.0));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool noOrnament = !arguments.empty() && arguments.front() == "--no-ornament";
    if (noOrnament)
        arguments.erase(arguments.begin());
    if (arguments.empty() || arguments.size() > 2) {
        std::fputs("usage: tick-cost [--no-ornament] FOLDER [RUNS]\n", stderr);
        return 2;
    }
    const int runs = arguments.size() == 2 ? std::max(1, std::stoi(arguments[1])) : 3;
    PrivateHome home;
    TimedApplication application(argc, argv);
    const std::string folder = QFile::encodeName(QString::fromLocal8Bit(arguments[0].c_str())).toStdString();

    const auto shell = openShownWindow("tick-cost");
    if (!shell)
        return 1;
    ContentView& content = shell->window().content();
    ScanModel& model = content.model();
    if (noOrnament)
        content.scanningPanel()->ornament()->hide();
    application.model = &model;
    QObject::connect(&model, &ScanModel::statsChanged, [&] { application.ticked = true; });

    for (int run = 0; run < runs; ++run) {
        model.start(folder);
        const bool charted = QTest::qWaitFor(
            [&] {
                return model.phase() == ScanModel::Phase::ready && content.viewModel().layout() &&
                       content.chart()->layout() == content.viewModel().layout();
            },
            600000);
        if (!charted) {
            std::fputs("tick-cost: the scan never ended\n", stderr);
            return 1;
        }
        std::printf("run %d: %lld files, %.2f s\n", run + 1, static_cast<long long>(model.stats().files),
                    model.lastScanDuration());
    }
    report("ticks", application.ticks);
    report("repaints during the scans", application.repaints);
    return 0;
}
