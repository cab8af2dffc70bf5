/*
 * Draws the highlight shapes into an image of their own and works out which part of the view they
 * can touch. The image is kept with the shapes, centre and pixel ratio it was drawn for, and a
 * call with equal values gets it back untouched. Otherwise the shapes' bounds set its place and
 * size, the pixels under their cover are cleared, and each shape is then drawn in turn. The bounds
 * and the cover share one margin.
 */
#include "UI/Sunburst/HighlightLayer.h"

#include "Desktop/QtColor.h"
#include "UI/Sunburst/SectorPath.h"
#include "UI/Sunburst/SectorRaster.h"

#include <algorithm>
#include <cmath>

namespace {

// How far past its shape a highlight can draw: half its line and a pixel of antialiasing.
double marginOf(const SunburstViewModel::Highlight& h)
{
    return h.lineWidth / 2 + 1;
}

} // namespace

QRegion HighlightLayer::region(const Shapes& shapes, QPointF centre)
{
    QRegion region;
    for (const SunburstViewModel::Highlight& h : shapes)
        region += SectorPath::cover(centre, h.innerRadius, h.outerRadius, h.start, h.end, marginOf(h));
    return region;
}

const QImage& HighlightLayer::image(const Shapes& shapes, QPointF centre, double pixelRatio)
{
    if (shapes == shapes_ && centre == centre_ && pixelRatio == pixelRatio_)
        return image_;
    shapes_ = shapes;
    centre_ = centre;
    pixelRatio_ = pixelRatio;
    // Dropped before the early returns, so that no shapes means a null image with empty area and
    // cover, and before memory_ may move, since the old image views it.
    image_ = QImage();
    area_ = QRectF();
    cover_ = QRegion();
    if (shapes.empty())
        return image_;

    QRectF box;
    for (const SunburstViewModel::Highlight& h : shapes) {
        const double margin = marginOf(h);
        box |= SectorPath::bounds(centre, h.innerRadius, h.outerRadius, h.start, h.end)
                   .adjusted(-margin, -margin, margin, margin);
    }
    // On whole device pixels, so that it is drawn without resampling.
    const QRect device(QPoint(int(std::floor(box.left() * pixelRatio)), int(std::floor(box.top() * pixelRatio))),
                       QPoint(int(std::ceil(box.right() * pixelRatio)) - 1, int(std::ceil(box.bottom() * pixelRatio)) - 1));
    if (device.isEmpty())
        return image_;
    // At ratio 2, a box from 10.3 to 20.2 takes pixels 20 to 40, so it starts at 10 points and is
    // 10.5 wide.
    area_ = QRectF(QPointF(device.topLeft()) / pixelRatio, QSizeF(device.size()) / pixelRatio);
    const size_t pixels = size_t(device.width()) * size_t(device.height());
    // Only ever grows; a smaller layer uses the front of it and finds old pixels there.
    if (memory_.size() < pixels)
        memory_.resize(pixels);
    image_ = QImage(reinterpret_cast<uchar*>(memory_.data()), device.width(), device.height(),
                    qsizetype(device.width()) * 4, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(pixelRatio);
    ++renders_;
    const SectorRaster::Pixels target(image_);
    // Only what the shapes cover is cleared and shown: the bounds of a hovered segment with
    // its ancestors and its wedge can be most of the chart, the shapes far less.
    cover_ = region(shapes, centre);
    // Cleared in full before any drawing, as rectangles rounded outwards can share pixels: at
    // ratio 1.5, points 3 to 5 clear pixels 4 to 8.
    for (const QRect& r : cover_) {
        const QRect rows = QRect(QPoint(int(std::floor(r.left() * pixelRatio)), int(std::floor(r.top() * pixelRatio))),
                                 QPoint(int(std::ceil((r.right() + 1) * pixelRatio)) - 1,
                                        int(std::ceil((r.bottom() + 1) * pixelRatio)) - 1))
                               .translated(-device.topLeft())
                               .intersected(QRect(QPoint(0, 0), device.size()));
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            std::fill_n(target.line(y) + rows.left(), rows.width(), 0u);
    }

    const QPointF origin = (centre - area_.topLeft()) * pixelRatio;
    const SectorRaster::Rows rows{0, device.height()};
    for (const SunburstViewModel::Highlight& h : shapes) {
        const SectorRaster::Sector sector{h.innerRadius * pixelRatio, h.outerRadius * pixelRatio, h.start, h.end};
        // A line width of zero marks a filled shape.
        if (h.lineWidth > 0)
            SectorRaster::stroke(target, origin, sector, h.lineWidth * pixelRatio, whiteAt(h.opacity), rows);
        else
            SectorRaster::fill(target, origin, sector, whiteAt(h.opacity), rows);
    }
    return image_;
}
