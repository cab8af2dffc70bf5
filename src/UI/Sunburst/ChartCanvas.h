#pragma once

#include "Chart/SunburstLayout.h"
#include "Model/Color.h"
#include "UI/Sunburst/ChartGeometry.h"
#include "UI/Sunburst/PainterPixels.h"
#include "UI/Sunburst/SectorRaster.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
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
// those rows are still in the processor's cache. Where the painter's pixels can be written
// straight, a band is laid over them at once, so the frames of the sweep-in, which are never
// kept, skip the canvas and the one long drawImage that would follow.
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
    // The chart as image() draws it, laid over `target` at area()'s top left, the rows shared
    // among the painting threads. A frame of the sweep-in goes there without being kept.
    void paint(const PainterPixels& target, const SunburstLayout& layout, const ChartGeometry& geometry,
               double pixelRatio, double reveal, ColorScheme scheme);
    // Where the canvas of a chart at `geometry` lies in its view, in points: on whole device
    // pixels, the chart's square plus what its shadow reaches.
    static QRectF areaOf(const ChartGeometry& geometry, double pixelRatio, ColorScheme scheme);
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

    // What a frame draws over each band of rows: the shadow at `shadowOpacity` (nothing at 0)
    // but where the sweep has not reached yet, then the rings.
    struct Frame {
        std::vector<SectorRaster::Ring> rings;
        double shadowOpacity = 0;
        std::optional<SectorRaster::Sector> unswept; // around the shadow's centre
        QPointF shadowCentre;
        SectorRaster::Rows unsweptRows;
    };
    // The frame at `reveal` of the canvas at area_, with the shadow once it is cast.
    Frame frameAt(const SunburstLayout& layout, const Key& key, double reveal);
    void paintRows(const Frame& frame, const SectorRaster::Pixels& pixels, SectorRaster::Rows rows) const;
    // The frame's `rows` laid over `straight`, the canvas's pixels in `target`.
    void paintStraight(const Frame& frame, const SectorRaster::Pixels& straight, const PainterPixels& target,
                       SectorRaster::Rows rows) const;
    // Sizes the canvas for `key` (and starts casting its shadow) without painting it.
    void place(const SunburstLayout& layout, const Key& key);

    void castShadow(const SunburstLayout& layout, const Key& key);
    // The shadow, once cast; waits for it only when `wait` is set.
    const QImage* shadow(bool wait);
    // Runs `paint` on every band of `rows`, on the painting threads and this one.
    static void inBands(SectorRaster::Rows rows, const std::function<void(SectorRaster::Rows)>& paint);
    // The canvas's rows that fall in what `target` may touch.
    SectorRaster::Rows rowsIn(const PainterPixels& target) const;
    // The canvas's pixels inside `target`, when the painter may touch the whole width of
    // each of the canvas's rows it may touch.
    std::optional<SectorRaster::Pixels> straightInto(const PainterPixels& target) const;
    // The canvas's `rows`, held in `pixels`, laid over what `target` holds there.
    void layOver(const PainterPixels& target, const SectorRaster::Pixels& pixels, SectorRaster::Rows rows) const;
    // The canvas's rows in `rows` take the shadow's at `opacity` (none while it is not cast).
    void copyShadow(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows, double opacity) const;
    // The shadow at `opacity` laid over what the rows hold.
    void shadeRows(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows, double opacity) const;
    // The shadow's alphas under the canvas's row `y`, or none.
    const uint8_t* shadowLine(int y) const;
    // The shadow goes under what the canvas's rows in `rows` hold.
    void shadowUnder(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows) const;

    Key key_;
    double reveal_ = -1;
    QRectF area_;
    QSize size_; // of the canvas, in device pixels
    QImage image_;
    Key shadowKey_;
    std::future<QImage> pendingShadow_;
    QImage shadow_; // its alpha alone
    int shadowDrop_ = 0; // downwards, in device pixels
    int64_t renders_ = 0;
};
