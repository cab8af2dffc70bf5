// Times the sidebar's smaller items on a folder with a great many children too small to draw:
// unfolding their summary (the rows added, laid out and drawn, up to the end of the list's
// first paint) and scrolling the unfolded list by a page (the scroll and its paint). The sidebar
// runs as the window runs it, on the offscreen platform, in a private home.
//
//   small-items [FOLDER] [RUNS]
//
// Without FOLDER it makes one: 100,000 empty files beside a file of 1 MB, which alone is drawn.

#include "PrivateHome.h"
#include "Statistics.h"

#include "Session/ScanModel.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/WindowModel/ContentViewModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int childCount = 100'000;

bool makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    const QByteArray root = QFile::encodeName(folder);
    for (int i = 0; i < childCount; ++i) {
        const QByteArray path = root + "/item-" + QByteArray::number(i) + ".txt";
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    const int fd = ::open((root + "/large.bin").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool filled = ::posix_fallocate(fd, 0, 1'000'000) == 0;
    ::close(fd);
    return filled;
}

// Counts the paints of a widget and times its own paint events (not what lies under it, not
// the copy to the screen).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget)
        : widget_(widget)
    {
        widget.installEventFilter(this);
    }
    int paints = 0;
    double lastPaint = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &widget_ || event->type() != QEvent::Paint || inside_)
            return false;
        // Sent again past this filter, to the list's own handler.
        inside_ = true;
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::sendEvent(&widget_, event);
        lastPaint = double(clock.nsecsElapsed()) / 1e6;
        inside_ = false;
        ++paints;
        return true;
    }

private:
    QWidget& widget_;
    bool inside_ = false;
};

void report(const char* what, const std::vector<double>& ms, double target)
{
    std::printf("%-34s median %7.3f ms  p90 %7.3f ms  max %7.3f ms  (%zu runs, target < %g ms)\n", what,
                median(ms), percentile(ms, 0.9), percentile(ms, 1), ms.size(), target);
}

} // namespace

int main(int argc, char** argv)
{
    PrivateHome home;
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : home.path(QStringLiteral("many"));
    const int runs = argc > 2 ? std::max(3, std::atoi(argv[2])) : 21;
    if (argc < 2 && !makeFolder(folder)) {
        std::fprintf(stderr, "small-items: cannot make %s\n", qPrintable(folder));
        return 1;
    }

    ContentViewModel window;
    window.model().start(QFile::encodeName(folder).toStdString());
    if (!QTest::qWaitFor([&] { return window.layout() != nullptr; }, 600000)) {
        std::fputs("small-items: no chart\n", stderr);
        return 1;
    }
    SidebarView sidebar(window.sidebar());
    sidebar.resize(SidebarView::fixedWidth, 760);
    sidebar.show();
    if (!QTest::qWaitForWindowExposed(&sidebar)) {
        std::fputs("small-items: the sidebar never showed\n", stderr);
        return 1;
    }
    SidebarRowsModel& rows = window.sidebar().contents();
    SidebarRowsView& list = *sidebar.rowsView();
    std::printf("%s: %zu smaller items, %d rows of the first ring\n", qPrintable(folder), rows.smallItemCount(),
                rows.sectorRows());

    PaintCounter painted(*list.viewport());
    const auto timedUntilPainted = [&](const auto& change) {
        QCoreApplication::processEvents();
        const int before = painted.paints;
        QElapsedTimer clock;
        clock.start();
        change();
        while (painted.paints == before)
            QCoreApplication::processEvents();
        return double(clock.nsecsElapsed()) / 1e6;
    };

    std::vector<double> unfold;
    std::vector<double> fold;
    for (int i = 0; i < runs; ++i) {
        list.verticalScrollBar()->setValue(0);
        unfold.push_back(timedUntilPainted([&] { rows.toggleSmallItems(); }));
        fold.push_back(timedUntilPainted([&] { rows.toggleSmallItems(); }));
    }

    rows.toggleSmallItems();
    QCoreApplication::processEvents();
    QScrollBar& bar = *list.verticalScrollBar();
    std::vector<double> scroll;
    std::vector<double> scrollPaint;
    std::vector<double> scrollCpu;
    for (int i = 0; i < runs * 5; ++i) {
        if (bar.value() + bar.pageStep() > bar.maximum())
            bar.setValue(0);
        scroll.push_back(timedUntilPainted([&] {
            const double cpu = threadCpuMilliseconds();
            bar.setValue(bar.value() + bar.pageStep());
            list.viewport()->repaint();
            scrollCpu.push_back(threadCpuMilliseconds() - cpu);
        }));
        scrollPaint.push_back(painted.lastPaint);
    }

    report("unfold 100,000 smaller items", unfold, 50);
    report("fold them again", fold, 50);
    report("scroll a page", scroll, 4);
    report("  its processor time", scrollCpu, 4);
    report("  the list's own paint", scrollPaint, 4);
    return 0;
}
