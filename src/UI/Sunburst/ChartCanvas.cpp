#include "UI/Sunburst/ChartCanvas.h"

#include "Desktop/QtColor.h"
#include "Session/ScanModelBackground.h"
#include "UI/Sunburst/SectorPath.h"
#include "UI/Style/SoftShadow.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <utility>

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
// Every sector keeps this much of its ring's width free on both edges.
constexpr double radialInset = 0.7;
// Rows of a band: few enough that a band stays in the processor's cache while its rings are
// drawn over its shadow.
constexpr int bandRows = 32;
// Painting bands side by side pays off up to a few threads; beyond, the threads wait on
// memory more than they draw.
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

// The bands' work reaches the helpers through a mailbox under a standard mutex, which a
// thread-checked build sees; the pool carries only the wake-up. Never destroyed: a helper
// may take from it while statics are torn down.
ScanModelBackground::Mailbox& toHelpers()
{
    static auto* const mailbox = new ScanModelBackground::Mailbox;
    return *mailbox;
}

// Bands of rows taken in turn by whichever threads come. A helper that starts late finds no
// band left and touches nothing but this job, which it keeps alive.
struct BandJob {
    std::function<void(SectorRaster::Rows)> paint;
    int height;
    int count;
    std::atomic<int> next = 0;
    std::atomic<int> done = 0;

    void run()
    {
        for (int band = next++; band < count; band = next++) {
            paint({band * bandRows, std::min((band + 1) * bandRows, height)});
            if (++done == count)
                done.notify_all();
        }
    }
};

} // namespace

ChartCanvas::~ChartCanvas() = default;

std::vector<SectorRaster::Ring> ChartCanvas::ringsAt(const SunburstLayout& layout, QPointF centre, double radius,
                                                     double reveal, double pixelRatio)
{
    const int64_t rings = layout.ringCount();
    std::vector<SectorRaster::Ring> out;
    out.reserve(size_t(rings));
    const double inset = radialInset * pixelRatio;
    for (int64_t d = 1; d <= rings; ++d) {
        const SunburstLayout::Radii ring = SunburstLayout::radii(radius, d, rings);
        out.emplace_back(centre, std::max(ring.inner + inset, 0.0), std::max(ring.outer - inset, 0.0));
    }
    const double origin = SunburstLayout::startAngle;
    for (const Segment& s : layout.segments()) {
        const double a0 = origin + (s.start - origin) * reveal;
        const double a1 = origin + (s.end - origin) * reveal;
        if (a1 - a0 < 0.0006 || s.depth < 1 || s.depth > rings)
            continue;
        const double alpha = std::clamp((reveal - 0.05 * double(s.depth - 1)) * 5, 0.0, 1.0);
        if (alpha <= 0.01)
            continue;
        const double gap = std::min(0.0065, 0.1 * (a1 - a0)) * 0.5;
        QColor colour = toQColor(s.color);
        colour.setAlphaF(colour.alphaF() * float(alpha));
        out[size_t(s.depth - 1)].add(a0 + gap, a1 - gap, colour);
    }
    return out;
}

void ChartCanvas::paintSectors(QImage& image, const SunburstLayout& layout, QPointF centre, double radius,
                               double reveal)
{
    const double ratio = image.devicePixelRatio();
    const SectorRaster::Pixels pixels(image);
    for (const SectorRaster::Ring& ring : ringsAt(layout, centre * ratio, radius * ratio, reveal, ratio))
        ring.draw(pixels, {0, image.height()});
}

void ChartCanvas::inBands(const std::function<void(SectorRaster::Rows)>& paint)
{
    const int height = image_.height();
    const int count = (height + bandRows - 1) / bandRows;
    auto job = std::make_shared<BandJob>(paint, height, count);
    for (int i = 0; i < std::min(paintThreads(), count) - 1; ++i)
        toHelpers().post([job] { job->run(); }, [] { helpers().start([] { toHelpers().runOne(); }); });
    job->run();
    // Every band is taken by now; wait for those still being painted elsewhere.
    for (int finished = job->done; finished < count; finished = job->done)
        job->done.wait(finished);
}

void ChartCanvas::copyShadow(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows, double opacity) const
{
    const int width = pixels.width;
    const auto alpha = uint32_t(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    for (int y = rows.top; y < rows.bottom; ++y) {
        uint32_t* line = pixels.line(y);
        const int from = y - shadowDrop_;
        if (shadow_.isNull() || alpha == 0 || from < 0 || from >= shadow_.height()) {
            std::fill_n(line, width, 0u);
            continue;
        }
        const auto* source = reinterpret_cast<const uint32_t*>(shadow_.constScanLine(from));
        if (alpha == 255) {
            std::memcpy(line, source, size_t(width) * sizeof(uint32_t));
            continue;
        }
        // The shadow is black: only its alpha scales.
        for (int x = 0; x < width; ++x)
            line[x] = ((source[x] >> 24) * alpha + 127) / 255 << 24;
    }
}

void ChartCanvas::shadowUnder(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows) const
{
    const int width = pixels.width;
    for (int y = rows.top; y < rows.bottom; ++y) {
        const int from = y - shadowDrop_;
        if (from < 0 || from >= shadow_.height())
            continue;
        uint32_t* line = pixels.line(y);
        const auto* source = reinterpret_cast<const uint32_t*>(shadow_.constScanLine(from));
        for (int x = 0; x < width; ++x) {
            const uint32_t covered = line[x] >> 24;
            if (covered == 255)
                continue;
            // Rounded as the sectors' blending rounds, so that the shadow laid under them
            // gives what laying them over it gives.
            const uint32_t share = (source[x] >> 24) * (255 - covered);
            line[x] += ((share + (share >> 8) + 0x80) >> 8) << 24;
        }
    }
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
    shadowDrop_ = int(std::lround(look.drop * key.pixelRatio));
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
    if (image_.size() != device.size() || image_.devicePixelRatio() != pixelRatio) {
        image_ = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(pixelRatio);
    }
    ++renders_;
    if (image_.isNull())
        return image_;
    // Detached here, once: a copy someone kept keeps the old pixels.
    const SectorRaster::Pixels pixels(image_);

    const QPointF centre = (geometry.centre - area_.topLeft()) * pixelRatio;
    const double radius = geometry.outerRadius * pixelRatio;
    const std::vector<SectorRaster::Ring> rings =
        reveal > 0 ? ringsAt(layout, centre, radius, reveal, pixelRatio) : std::vector<SectorRaster::Ring>();
    const auto drawRings = [&](SectorRaster::Rows rows) {
        for (const SectorRaster::Ring& ring : rings)
            ring.draw(pixels, rows);
    };

    if (reveal >= 1) {
        if (shadow(false)) {
            inBands([&](SectorRaster::Rows rows) {
                copyShadow(pixels, rows, 1);
                drawRings(rows);
            });
            return image_;
        }
        // The sectors are drawn while the shadow may still be cast, then it goes under them.
        inBands([&](SectorRaster::Rows rows) {
            copyShadow(pixels, rows, 0);
            drawRings(rows);
        });
        if (shadow(true))
            inBands([&](SectorRaster::Rows rows) { shadowUnder(pixels, rows); });
        return image_;
    }
    // The cast shadow is that of the chart at rest, which the sweep's squeezed sectors do not
    // match: it fades in over the sweep's last fifth, under the swept part only, once cast.
    const double shadowOpacity = std::clamp((reveal - 0.8) / 0.2, 0.0, 1.0);
    const bool shaded = shadowOpacity > 0 && shadow(false);
    const QPointF shadowCentre = centre + QPointF(0, shadowDrop_);
    const SectorRaster::Sector unswept{0, 2 * radius, SunburstLayout::startAngle + fullTurn * reveal,
                                       SunburstLayout::startAngle + fullTurn};
    inBands([&](SectorRaster::Rows rows) {
        copyShadow(pixels, rows, shaded ? shadowOpacity : 0);
        if (shaded)
            SectorRaster::erase(pixels, shadowCentre, unswept, rows);
        drawRings(rows);
    });
    return image_;
}
