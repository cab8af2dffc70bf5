#include "UI/Sunburst/ChartCanvas.h"

#include "Desktop/QtColor.h"
#include "UI/Sunburst/SectorPath.h"
#include "UI/Style/SoftShadow.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
// Every sector keeps this much of its ring's width free on both edges.
constexpr double radialInset = 0.7;
// Painting bands of the chart side by side pays off up to a few threads; beyond, the
// sectors that cross several bands cost more than the split saves.
constexpr int maxPaintThreads = 4;

struct ChartShadow {
    SoftShadow::Style style;
    double drop = 0; // downwards, in points
};

// Stronger in the dark, where a faint shadow would not show.
ChartShadow chartShadow(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? ChartShadow{{26, 0.45}, 10} : ChartShadow{{14, 0.1}, 5};
}

// The chart's square plus what its shadow reaches, inside the view.
QRectF shadedArea(const ChartGeometry& geometry, ColorScheme scheme)
{
    const double radius = geometry.outerRadius;
    const ChartShadow shadow = chartShadow(scheme);
    const double reach = SoftShadow::reach(shadow.style.blurRadius);
    const QPointF centre = geometry.centre;
    const QRectF chart(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    return chart.adjusted(-reach, -reach, reach, reach + shadow.drop)
        .intersected(QRectF(QPointF(0, 0), geometry.view));
}

// `area` grown to whole device pixels.
QRect devicePixels(const QRectF& area, double pixelRatio)
{
    return QRect(QPoint(int(std::floor(area.left() * pixelRatio)), int(std::floor(area.top() * pixelRatio))),
                 QPoint(int(std::ceil(area.right() * pixelRatio)) - 1, int(std::ceil(area.bottom() * pixelRatio)) - 1));
}

// What casts the chart's shadow: each ring's sectors merged where they touch.
struct Silhouette {
    struct Span {
        double inner, outer, start, end;
    };
    std::vector<Span> spans;
};

Silhouette silhouetteOf(const SunburstLayout& layout, double radius)
{
    Silhouette shape;
    const int64_t rings = layout.ringCount();
    for (int64_t d = 1; d <= rings; ++d) {
        const SunburstLayout::Radii ring = SunburstLayout::radii(radius, d, rings);
        for (const Segment& s : layout.rings(d)) {
            auto& spans = shape.spans;
            if (!spans.empty() && spans.back().outer == ring.outer && s.start - spans.back().end < 1e-9)
                spans.back().end = std::max(spans.back().end, s.end);
            else
                spans.push_back({ring.inner, ring.outer, s.start, s.end});
        }
    }
    return shape;
}

// How many threads paint a frame, this one included.
int paintThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, maxPaintThreads);
}

// The threads that help this one paint bands of the canvas, apart from the application's
// shared pool, so that no long task there ever holds up a frame. Made on first use, kept for
// the process.
QThreadPool& helpers()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(paintThreads() - 1, 1));
        return p;
    }();
    return *pool;
}

} // namespace

ChartCanvas::~ChartCanvas() = default;

std::vector<ChartCanvas::Sector> ChartCanvas::sectorsAt(const SunburstLayout& layout, QPointF centre, double radius,
                                                       double reveal)
{
    const int64_t rings = layout.ringCount();
    std::vector<SunburstLayout::Radii> radii(size_t(rings + 1));
    for (int64_t d = 1; d <= rings; ++d)
        radii[size_t(d)] = SunburstLayout::radii(radius, d, rings);
    const double origin = SunburstLayout::startAngle;

    std::vector<Sector> sectors;
    sectors.reserve(layout.segments().size());
    for (const Segment& s : layout.segments()) {
        const double a0 = origin + (s.start - origin) * reveal;
        const double a1 = origin + (s.end - origin) * reveal;
        if (a1 - a0 < 0.0006 || s.depth > rings)
            continue;
        const double alpha = std::clamp((reveal - 0.05 * double(s.depth - 1)) * 5, 0.0, 1.0);
        if (alpha <= 0.01)
            continue;
        const SunburstLayout::Radii ring = radii[size_t(s.depth)];
        const double gap = std::min(0.0065, 0.1 * (a1 - a0)) * 0.5;
        Sector sector{a0 + gap, a1 - gap, std::max(ring.inner + radialInset, 0.0),
                      std::max(ring.outer - radialInset, 0.0), 0, 0, toQColor(s.color)};
        sector.color.setAlphaF(sector.color.alphaF() * float(alpha));
        const QRectF bounds = SectorPath::bounds(centre, sector.inner, sector.outer, sector.start, sector.end);
        sector.top = bounds.top();
        sector.bottom = bounds.bottom();
        sectors.push_back(sector);
    }
    return sectors;
}

void ChartCanvas::paintSectors(QPainter& painter, const std::vector<Sector>& sectors, QPointF centre, double top,
                               double bottom)
{
    // Chords stray at most a fifth of a device pixel from the arcs.
    const double tolerance = 0.2 / std::max(painter.device()->devicePixelRatioF(), 1.0);
    painter.setPen(Qt::NoPen);
    QPolygonF outline;
    outline.reserve(256);
    for (const Sector& s : sectors) {
        if (s.bottom < top || s.top > bottom)
            continue;
        painter.setBrush(s.color);
        SectorPath::annular(outline, centre, s.inner, s.outer, s.start, s.end, tolerance);
        painter.drawPolygon(outline);
    }
}

void ChartCanvas::paintSectors(QPainter& painter, const SunburstLayout& layout, QPointF centre, double radius,
                               double reveal)
{
    const std::vector<Sector> sectors = sectorsAt(layout, centre, radius, reveal);
    paintSectors(painter, sectors, centre, -std::numeric_limits<double>::infinity(),
                 std::numeric_limits<double>::infinity());
}

// Bands of rows of one canvas, painted by whichever threads take them. A helper that starts
// late finds no band left and touches nothing but this job, which it keeps alive.
struct ChartCanvas::BandJob {
    std::vector<QImage>* bands;
    const std::vector<int>* tops;
    double pixelRatio;
    QPointF origin;
    QPointF centre;
    const std::vector<Sector>* sectors;
    int count;
    std::atomic<int> next = 0;
    std::atomic<int> done = 0;

    void run()
    {
        for (int band = next++; band < count; band = next++) {
            {
                QPainter painter(&(*bands)[size_t(band)]);
                painter.setRenderHint(QPainter::Antialiasing);
                const double top = origin.y() + (*tops)[size_t(band)] / pixelRatio;
                const double bottom = origin.y() + (*tops)[size_t(band) + 1] / pixelRatio;
                painter.translate(-QPointF(origin.x(), top));
                // A pixel of margin: antialiasing reaches past a shape's exact bounds.
                paintSectors(painter, *sectors, centre, top - 1, bottom + 1);
            }
            if (++done == count)
                done.notify_all();
        }
    }
};

void ChartCanvas::prepareImage(QSize device, double pixelRatio)
{
    if (image_.size() != device || image_.devicePixelRatio() != pixelRatio) {
        image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(pixelRatio);
    }
    // bits() gives the image memory of its own (a copy someone kept keeps the old memory):
    // the bands must view that memory.
    uchar* bits = image_.isNull() ? nullptr : image_.bits();
    if (bits == bandBits_ && !bands_.empty())
        return;
    bandBits_ = bits;
    bands_.clear();
    bandTops_.clear();
    if (!bits)
        return;
    // A few bands per thread, taken in turn, even out the rows that cross more sectors.
    const int threads = paintThreads();
    const int count = std::min(threads == 1 ? 1 : threads * 3, std::max(1, device.height() / 16));
    for (int band = 0; band <= count; ++band)
        bandTops_.push_back(device.height() * band / count);
    for (int band = 0; band < count; ++band) {
        const int top = bandTops_[size_t(band)];
        QImage& rows = bands_.emplace_back(bits + top * image_.bytesPerLine(), device.width(),
                                           bandTops_[size_t(band) + 1] - top, image_.bytesPerLine(), image_.format());
        rows.setDevicePixelRatio(pixelRatio);
    }
}

void ChartCanvas::paintSectorBands(const SunburstLayout& layout, QPointF centre, double radius, double reveal)
{
    if (bands_.empty())
        return;
    const std::vector<Sector> sectors = sectorsAt(layout, centre, radius, reveal);
    const int count = int(bands_.size());
    auto job = std::make_shared<BandJob>(&bands_, &bandTops_, image_.devicePixelRatio(), area_.topLeft(), centre,
                                         &sectors, count);
    for (int i = 0; i < std::min(paintThreads(), count) - 1; ++i)
        helpers().start([job] { job->run(); });
    job->run();
    // Every band is taken by now; wait for those still being painted elsewhere.
    for (int finished = job->done; finished < count; finished = job->done)
        job->done.wait(finished);
}

void ChartCanvas::castShadow(const SunburstLayout& layout, const Key& key)
{
    const ChartShadow look = chartShadow(key.scheme);
    // On whole device pixels, so that it is drawn without resampling.
    const QRect device = devicePixels(shadedArea(key.geometry, key.scheme), key.pixelRatio);
    const QRectF area(QPointF(device.topLeft()) / key.pixelRatio, QSizeF(device.size()) / key.pixelRatio);
    const QPointF centre = key.geometry.centre - area.topLeft();
    // The worker gets values only (the layout and its tree stay on this thread) and the last
    // shadow's memory to draw into.
    pendingShadow_ = std::async(std::launch::async, [area, centre, look, key, buffer = std::move(shadow_),
                                                     shape = silhouetteOf(layout, key.geometry.outerRadius)]() mutable {
        SoftShadow::cast(buffer, area.size(), key.pixelRatio, look.style, [&](QPainter& painter) {
            QPolygonF outline;
            for (const Silhouette::Span& span : shape.spans) {
                SectorPath::annular(outline, centre, span.inner, span.outer, span.start, span.end, 1);
                painter.drawPolygon(outline);
            }
        });
        return buffer;
    });
    shadowDrop_ = std::round(look.drop * key.pixelRatio) / key.pixelRatio;
    shadowOrigin_ = area.topLeft() + QPointF(0, shadowDrop_);
    shadowKey_ = key;
}

const QImage* ChartCanvas::shadow(bool wait)
{
    if (pendingShadow_.valid() &&
        (wait || pendingShadow_.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        shadow_ = pendingShadow_.get();
    return shadow_.isNull() ? nullptr : &shadow_;
}

const QImage& ChartCanvas::image(const SunburstLayout& layout, const ChartGeometry& geometry, double pixelRatio,
                                 double reveal, ColorScheme scheme)
{
    const Key key{layout.id(), scheme, geometry, pixelRatio};
    if (key == key_ && std::abs(reveal - reveal_) < 0.001)
        return image_;
    if (!(shadowKey_ == key))
        castShadow(layout, key);

    key_ = key;
    reveal_ = reveal;
    const QRect device = devicePixels(shadedArea(geometry, scheme), pixelRatio);
    area_ = QRectF(QPointF(device.topLeft()) / pixelRatio, QSizeF(device.size()) / pixelRatio);
    prepareImage(device.size(), pixelRatio);
    image_.fill(Qt::transparent);
    ++renders_;
    if (image_.isNull())
        return image_;

    const double radius = geometry.outerRadius;
    const QPointF centre = geometry.centre;
    if (reveal <= 0)
        return image_;
    if (reveal >= 1) {
        // At rest the sectors are painted while the shadow may still be cast, then the
        // shadow goes under them.
        paintSectorBands(layout, centre, radius, reveal);
        if (const QImage* cast = shadow(true)) {
            QPainter painter(&image_);
            painter.translate(-area_.topLeft());
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
            painter.drawImage(shadowOrigin_, *cast);
        }
        return image_;
    }
    // The cast shadow is that of the chart at rest, which the sweep's squeezed sectors do not
    // match: it fades in over the sweep's last fifth, under the swept part only, once cast.
    const double shadowOpacity = std::clamp((reveal - 0.8) / 0.2, 0.0, 1.0);
    const QImage* cast = shadowOpacity > 0 ? shadow(false) : nullptr;
    if (cast) {
        QPainter painter(&image_);
        painter.translate(-area_.topLeft());
        painter.setOpacity(shadowOpacity);
        painter.drawImage(shadowOrigin_, *cast);
        painter.setOpacity(1);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const double swept = SunburstLayout::startAngle + fullTurn * reveal;
        painter.drawPolygon(SectorPath::annular(centre + QPointF(0, shadowDrop_), 0, 2 * radius, swept,
                                                SunburstLayout::startAngle + fullTurn, 1));
    }
    paintSectorBands(layout, centre, radius, reveal);
    return image_;
}
