#pragma once

#include "Chart/SunburstLayout.h"
#include "Model/Color.h"
#include "UI/Sunburst/ChartGeometry.h"
#include "UI/Sunburst/SectorRaster.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <future>
#include <vector>

// The chart's sectors with their soft shadow, kept as one image: it is painted again only
// for another layout, scheme, size or pixel ratio, or a reveal that moved by 0.001 or more,
// so hover and selection repaint nothing of it.
//
// The shadow of the whole chart at rest is cast once per layout, scheme and size, on a worker
// thread while the sweep-in runs. It fades in at the end of the sweep-in, whose frames never
// wait for it; the chart at rest always has it.
//
// A frame is drawn in bands of rows, side by side on the painting threads: each band first
// takes its rows of the shadow (or of nothing), then every ring's sectors over them, while
// those rows are still in the processor's cache.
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

    // The sectors of `layout` at `reveal` in a chart of `radius` points around `centre`, over
    // what `image` holds (at its own pixel ratio): the sweep-in scales every angle from
    // twelve o'clock and fades each ring in after the one inside it.
    static void paintSectors(QImage& image, const SunburstLayout& layout, QPointF centre, double radius,
                             double reveal);

private:
    // Every ring's sectors at `reveal`, in device pixels of an image whose chart is centred
    // on `centre` with `radius`.
    static std::vector<SectorRaster::Ring> ringsAt(const SunburstLayout& layout, QPointF centre, double radius,
                                                   double reveal, double pixelRatio);

    struct Key {
        int64_t layoutId = -1;
        ColorScheme scheme = ColorScheme::dark;
        ChartGeometry geometry;
        double pixelRatio = 0;
        bool operator==(const Key&) const = default;
    };

    void castShadow(const SunburstLayout& layout, const Key& key);
    // The shadow, once cast; waits for it only when `wait` is set.
    const QImage* shadow(bool wait);
    // Runs `paint` on every band of the canvas's rows, on the painting threads and this one.
    void inBands(const std::function<void(SectorRaster::Rows)>& paint);
    // The canvas's rows in `rows` take the shadow's at `opacity` (none while it is not cast).
    void copyShadow(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows, double opacity) const;
    // The shadow goes under what the canvas's rows in `rows` hold.
    void shadowUnder(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows) const;

    Key key_;
    double reveal_ = -1;
    QRectF area_;
    QImage image_;
    Key shadowKey_;
    std::future<QImage> pendingShadow_;
    QImage shadow_;
    int shadowDrop_ = 0; // downwards, in device pixels
    int64_t renders_ = 0;
};
