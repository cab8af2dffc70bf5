#pragma once

#include "Chart/SunburstLayout.h"
#include "Session/ScanModel.h"
#include "Support/ScanModelTesting.h"
#include "UI/WindowModel/ChartViewModel.h"
#include "UI/WindowModel/Hover.h"

#include <QPointF>
#include <QSizeF>

#include <memory>
#include <string>

class FileTree;
class QWidget;

// A small scanned folder "/data" in memory and its chart:
//   Films/      a.mkv 400 MB, b.mp4 200 MB
//   big.iso     250 MB
//   Photos/     Vacances/ (x.jpg 150 MB, y.png 50 MB), z.jpg 100 MB
//   200 files of 300 kB, each too thin to draw: grouped into one "other" sector
// and a free-space band of 300 MB closing the first ring.
struct ChartFixture {
    explicit ChartFixture(ColorScheme scheme = ColorScheme::dark, ColorMode mode = ColorMode::position);

    // The first segment with this path and kind.
    const Segment& segment(const std::string& path, Segment::Kind kind = Segment::Kind::normal) const;

    std::shared_ptr<FileTree> tree;
    std::shared_ptr<const SunburstLayout> layout;
};

// The chart's state as the window keeps it, around a fixture's layout: the selection in a
// scan model with fakes, the shared hover, and the chart view model showing the layout under
// the name "data".
struct ChartState {
    explicit ChartState(const ChartFixture& fixture, bool canGoUp = false);

    TestServices services;
    ScanModel model{services.make()};
    Hover hover;
    ChartViewModel chart{model, hover};
};

// The middle of a segment (its middle angle, halfway across its ring) in the coordinates of a
// view of `viewSize` points that draws `layout`.
QPointF middleOf(const Segment& segment, const SunburstLayout& layout, QSizeF viewSize);
// The point at `radius` from the centre of a view of `viewSize` in the direction `angle`.
QPointF pointAt(QSizeF viewSize, double radius, double angle);

// Shows `widget` as a window on the offscreen screen with `pixelRatio` device pixels per
// point (the test main provides one at 1 and one at 2), waits until it is exposed and parks
// the pointer in its top-left corner. False when no such screen exists or the window never
// showed.
bool showOnScreen(QWidget& widget, double pixelRatio);
