/*
 * Builds a fixed tree and its sunburst layout for the UI tests, and turns segments into points
 * that a test can aim at. ChartFixture makes the layout, ChartState puts it in a chart view model,
 * and middleOf() combines a segment's ring and angles into a position through pointAt().
 * showOnScreen() brings a widget up on a screen of a chosen pixel ratio.
 */
#include "UI/UiFixtures.h"

#include "Support/TreeBuilder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include <stdexcept>
#include <vector>

namespace {

constexpr int64_t MB = 1'000'000;

} // namespace

ChartFixture::ChartFixture(ColorScheme scheme, ColorMode mode)
{
    TreeBuilder b;
    std::vector<FileNode*> tiny;
    // At 300 kB out of 1,210 MB in the tree, each of these spans less than a tenth of a degree of
    // a full turn.
    for (int i = 0; i < 200; ++i)
        tiny.push_back(b.file("note" + std::to_string(i) + ".txt", 300'000, FileCategory::document));
    std::vector<FileNode*> top = {
        b.folder("Films", {b.file("a.mkv", 400 * MB, FileCategory::video), b.file("b.mp4", 200 * MB, FileCategory::video)}),
        b.file("big.iso", 250 * MB, FileCategory::archive),
        b.folder("Photos", {b.folder("Vacances", {b.file("x.jpg", 150 * MB, FileCategory::image),
                                                  b.file("y.png", 50 * MB, FileCategory::image)}),
                            b.file("z.jpg", 100 * MB, FileCategory::image)}),
    };
    top.insert(top.end(), tiny.begin(), tiny.end());
    FileNode* root = b.folder("data", top);
    // Shares the builder's tree so that it outlives `b`.
    tree = b.tree;
    const std::vector<DiskBand> bands = trailingDiskBands(0, 0, 300 * MB, scheme);
    layout = std::make_shared<const SunburstLayout>(*root, "/data", mode, bands, std::nullopt, scheme);
}

const Segment& ChartFixture::segment(const std::string& path, Segment::Kind kind) const
{
    for (const Segment& s : layout->segments()) {
        if (s.path == path && s.kind == kind)
            return s;
    }
    // Throwing makes a mistyped path fail with its name instead of handing back a dangling
    // reference.
    throw std::logic_error("no segment at " + path);
}

ChartState::ChartState(const ChartFixture& fixture, bool canGoUp)
{
    chart.show(fixture.layout, QStringLiteral("data"), canGoUp);
}

// Angles are in radians and y grows downwards, so they turn clockwise: in a 200 by 200 view,
// radius 50 and angle π/2 give (100, 150), below the centre.
QPointF pointAt(QSizeF viewSize, double radius, double angle)
{
    return {viewSize.width() / 2 + radius * std::cos(angle), viewSize.height() / 2 + radius * std::sin(angle)};
}

QPointF middleOf(const Segment& segment, const SunburstLayout& layout, QSizeF viewSize)
{
    const double outer = std::min(viewSize.width(), viewSize.height()) / 2;
    const SunburstLayout::Radii ring = SunburstLayout::radii(outer, segment.depth, layout.ringCount());
    return pointAt(viewSize, (ring.inner + ring.outer) / 2, (segment.start + segment.end) / 2);
}

bool showOnScreen(QWidget& widget, double pixelRatio)
{
    QScreen* target = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == pixelRatio)
            target = screen;
    }
    if (!target)
        return false;
    widget.setAttribute(Qt::WA_NativeWindow);
    // Asking for the id creates the native window, without which there is no handle to assign to a
    // screen before showing.
    widget.winId();
    widget.windowHandle()->setScreen(target);
    widget.move(target->geometry().topLeft() + QPoint(40, 40));
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget) || widget.devicePixelRatioF() != pixelRatio)
        return false;
    // The application drops a move to where the pointer already is, and an earlier test may
    // have left it anywhere: park it in the corner, so that the next move always arrives.
    QTest::mouseMove(widget.windowHandle(), QPoint(1, 1));
    return true;
}
