#pragma once

#include "UI/Sunburst/SectorRaster.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <optional>
#include <vector>

class QPainter;

// The pixels a painter draws into, where they may be written straight: an image in memory
// (a window's backing store, or an image a widget renders into), drawn at `pixelRatio`, with
// nothing between the painter and it (no transform but that ratio and a whole-pixel shift,
// no clip of its own, full opacity, source over). Millions of pixels at two device pixels
// per point cost milliseconds to draw through QPainter on one thread; written straight, they
// are shared among the painting threads.
struct PainterPixels {
    // The painter's pixels, with `at` (in the painter's coordinates) on a whole device pixel,
    // or nothing when they must be drawn through the painter.
    static std::optional<PainterPixels> of(QPainter& painter, QPointF at, double pixelRatio);

    SectorRaster::Pixels pixels;
    QPoint at;                // `at` in device pixels
    std::vector<QRect> clip;  // the device pixels the painter may touch, none overlapping
};
