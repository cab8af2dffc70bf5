// The idle welcome screen's processor time: the main window on its welcome screen, first with
// the decorative sunburst turning, then minimised and then hidden (the sunburst stopped), each
// for SECONDS seconds (5 by default). Prints the whole process's processor time (user and
// system, every thread) as a share of one core, and the frames the sunburst painted a second.
//
//   build/bench/welcome-idle [SECONDS]
//   xvfb-run -a build/bench/welcome-idle 10     # painting through a real X server
//
// Offscreen unless QT_QPA_PLATFORM names another platform. The X server's own work for the
// frames is not counted.

#include "PrivateHome.h"
#include "ShownWindow.h"
#include "Statistics.h"

#include "App/ApplicationShell.h"
#include "UI/Style/DecorativeSunburst.h"
#include "UI/Welcome/WelcomeView.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Times the window's repaints: the main thread's share of each frame, whatever the threads
// the painting hands work to.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        repaintNanoseconds += clock.nsecsElapsed();
        ++repaints;
        return handled;
    }

    qint64 repaintNanoseconds = 0;
    long repaints = 0;
};

struct Share {
    double core;  // processor time over wall time
    double framesPerSecond;
    double milliseconds; // the main thread's time per repaint of the window
};

// Lets the event loop run for `seconds` and measures what it cost.
Share idle(double seconds, const DecorativeSunburst& ornament, TimedApplication& application)
{
    const double startCpu = processCpuMilliseconds();
    const long startFrames = ornament.framesPainted();
    const qint64 startRepaint = application.repaintNanoseconds;
    const long startRepaints = application.repaints;
    QElapsedTimer wall;
    wall.start();
    // An event loop of its own: QTest::qWait would wake every 10 ms to look around.
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpuSeconds = (processCpuMilliseconds() - startCpu) / 1e3;
    const long repaints = application.repaints - startRepaints;
    return {cpuSeconds / elapsed, double(ornament.framesPainted() - startFrames) / elapsed,
            repaints ? double(application.repaintNanoseconds - startRepaint) / 1e6 / double(repaints) : 0.0};
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    if (seconds <= 0) {
        std::fputs("usage: welcome-idle [SECONDS]\n", stderr);
        return 2;
    }
    PrivateHome home;
    TimedApplication application(argc, argv);
    const auto shell = openShownWindow("welcome-idle");
    if (!shell)
        return 1;
    MainWindow& window = shell->window();
    const DecorativeSunburst& ornament = *window.content().welcome()->ornament();
    // The window's first paints and fades settle first.
    QTest::qWait(1000);

    const auto report = [&](const char* what, const std::function<void()>& change) {
        change();
        QTest::qWait(300);
        const Share share = idle(seconds, ornament, application);
        std::printf("%-20s %5.2f %% of a core, %4.1f frames/s, %.2f ms a repaint\n", what, share.core * 100,
                    share.framesPerSecond, share.milliseconds);
    };
    report("sunburst turning", [] {});
    report("window minimised", [&] { window.showMinimized(); });
    report("window hidden", [&] {
        window.showNormal();
        window.hide();
    });
    return 0;
}
