#pragma once

#include "UI/Sunburst/SunburstViewModel.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRegion>

#include <cstdint>
#include <vector>

// The white shapes over the chart (the selection's outline, the hovered segment with its
// ancestors, its wedge and its outline) in an image of their own that covers only them and
// is drawn again only when they change: hover and selection never touch the chart's sectors.
class HighlightLayer {
public:
    using Shapes = std::vector<SunburstViewModel::Highlight>;

    // The layer of `shapes` around `centre` (in points) at `pixelRatio`, drawn at
    // `area().topLeft()` and clipped to `cover()`, outside which it holds nothing meant to
    // show; null when there is none.
    const QImage& image(const Shapes& shapes, QPointF centre, double pixelRatio);
    QRectF area() const { return area_; }
    const QRegion& cover() const { return cover_; }
    // How many times the shapes were drawn.
    int64_t renders() const { return renders_; }

    // Where `shapes` around `centre` can draw, in points: what a change of them repaints.
    static QRegion region(const Shapes& shapes, QPointF centre);

private:
    Shapes shapes_;
    QPointF centre_;
    double pixelRatio_ = 0;
    // Memory kept from one layer to the next (fresh pages are slow to touch), which the
    // image views.
    std::vector<uint32_t> memory_;
    QImage image_;
    QRectF area_;
    QRegion cover_;
    int64_t renders_ = 0;
};
