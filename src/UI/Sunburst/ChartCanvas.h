#pragma once

#include "Chart/SunburstLayout.h"
#include "Model/Color.h"
#include "UI/Sunburst/ChartGeometry.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <future>
#include <vector>

class QPainter;

// The chart's sectors with their soft shadow, kept as one image: it is painted again only
// for another layout, scheme, size or pixel ratio, or a reveal that moved by 0.001 or more,
// so hover and selection repaint nothing of it.
//
// The shadow of the whole chart at rest is cast once per layout, scheme and size, on a worker
// thread while the sectors are painted. It fades in at the end of the sweep-in, whose frames
// never wait for it; the chart at rest always has it.
class ChartCanvas {
public:
    ChartCanvas() = default;
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;
    ~ChartCanvas();

    // The canvas of `layout` for the chart at `geometry` in its view, painted at `pixelRatio`
    // device pixels per point. Draw it at `area().topLeft()`.
    const QImage& image(const SunburstLayout& layout, const ChartGeometry& geometry, double pixelRatio, double reveal,
                        ColorScheme scheme);
    // Where the last image lies in the view, in points.
    QRectF area() const { return area_; }
    // How many times the sectors were painted: hover must not add to it.
    int64_t renders() const { return renders_; }

    // The sectors of `layout` at `reveal` in a chart of `radius` around `centre`: the
    // sweep-in scales every angle from twelve o'clock and fades each ring in after the one
    // inside it.
    static void paintSectors(QPainter& painter, const SunburstLayout& layout, QPointF centre, double radius,
                             double reveal);

private:
    struct BandJob;
    // One sector as a frame draws it, with the rows it spans.
    struct Sector {
        double start, end, inner, outer;
        double top, bottom;
        QColor color;
    };
    static std::vector<Sector> sectorsAt(const SunburstLayout& layout, QPointF centre, double radius, double reveal);
    // Those of `sectors` that reach the rows from `top` to `bottom` (in points).
    static void paintSectors(QPainter& painter, const std::vector<Sector>& sectors, QPointF centre, double top,
                             double bottom);

    struct Key {
        int64_t layoutId = -1;
        ColorScheme scheme = ColorScheme::dark;
        ChartGeometry geometry;
        double pixelRatio = 0;
        bool operator==(const Key&) const = default;
    };

    void castShadow(const SunburstLayout& layout, const Key& key);
    // Makes the canvas image for `device` pixels, unless it has that size already, and the
    // bands of rows it is painted in.
    void prepareImage(QSize device, double pixelRatio);
    // The sectors into the canvas: its bands of rows are painted side by side on the painting
    // threads (antialiased filling is the costly part of a frame), this thread taking its share.
    void paintSectorBands(const SunburstLayout& layout, QPointF centre, double radius, double reveal);
    // The shadow, once cast; waits for it only when `wait` is set.
    const QImage* shadow(bool wait);

    Key key_;
    double reveal_ = -1;
    QRectF area_;
    QImage image_;
    // Views of the canvas's own rows, kept from frame to frame so that each keeps its paint
    // engine; painting one paints the canvas.
    std::vector<QImage> bands_;
    std::vector<int> bandTops_; // in device pixels, one more than there are bands
    const uchar* bandBits_ = nullptr; // the memory the bands view
    Key shadowKey_;
    std::future<QImage> pendingShadow_;
    QImage shadow_;
    QPointF shadowOrigin_; // where the shadow image goes in the view
    double shadowDrop_ = 0;
    int64_t renders_ = 0;
};
