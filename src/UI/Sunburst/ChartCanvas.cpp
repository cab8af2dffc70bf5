#include "UI/Sunburst/ChartCanvas.h"

#include "Desktop/QtColor.h"
#include "Platform/WorkMailbox.h"
#include "UI/Sunburst/SectorPath.h"
#include "UI/Style/SoftShadow.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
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
// Painting bands side by side pays off up to about six threads (a sixth off a frame at two
// device pixels per point, against four); beyond, the threads wait on memory more than they
// draw.
constexpr int maxPaintThreads = 6;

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
WorkMailbox& toHelpers()
{
    static auto* const mailbox = new WorkMailbox;
    return *mailbox;
}

// Memory for the canvas's `rows` (of a canvas of `size`) on their own, kept by each painting
// thread from frame to frame.
SectorRaster::Pixels bandOf(QSize size, SectorRaster::Rows rows)
{
    thread_local std::vector<uint32_t> memory;
    memory.resize(size_t(size.width()) * size_t(rows.bottom - rows.top));
    return {reinterpret_cast<uchar*>(memory.data()), size.width(), size.height(),
            qsizetype(size.width()) * qsizetype(sizeof(uint32_t)), rows.top};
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

void ChartCanvas::inBands(SectorRaster::Rows rows, const std::function<void(SectorRaster::Rows)>& paint)
{
    const int height = rows.bottom - rows.top;
    if (height <= 0)
        return;
    const int count = (height + bandRows - 1) / bandRows;
    auto job = std::make_shared<BandJob>(
        [&paint, rows](SectorRaster::Rows band) {
            paint({rows.top + band.top, rows.top + band.bottom});
        },
        height, count);
    for (int i = 0; i < std::min(paintThreads(), count) - 1; ++i)
        toHelpers().post([job] { job->run(); }, [] { helpers().start([] { toHelpers().runOne(); }); });
    job->run();
    // Every band is taken by now; wait for those still being painted elsewhere.
    for (int finished = job->done; finished < count; finished = job->done)
        job->done.wait(finished);
}

SectorRaster::Rows ChartCanvas::rowsIn(const PainterPixels& target) const
{
    SectorRaster::Rows rows{INT_MAX, INT_MIN};
    for (const QRect& r : target.clip) {
        rows.top = std::min(rows.top, r.top() - target.at.y());
        rows.bottom = std::max(rows.bottom, r.bottom() + 1 - target.at.y());
    }
    return {std::max(rows.top, 0), std::min(rows.bottom, size_.height())};
}

std::optional<SectorRaster::Pixels> ChartCanvas::straightInto(const PainterPixels& target) const
{
    if (target.clip.size() != 1 || target.clip.front().left() > target.at.x() ||
        target.clip.front().right() < target.at.x() + size_.width() - 1)
        return std::nullopt;
    return SectorRaster::Pixels(reinterpret_cast<uchar*>(target.pixels.line(target.at.y()) + target.at.x()),
                                size_.width(), size_.height(), target.pixels.bytesPerLine, 0);
}

void ChartCanvas::layOver(const PainterPixels& target, const SectorRaster::Pixels& pixels,
                          SectorRaster::Rows rows) const
{
    for (int y = rows.top; y < rows.bottom; ++y) {
        const int deviceY = y + target.at.y();
        const uint32_t* source = pixels.line(y);
        uint32_t* line = target.pixels.line(deviceY);
        for (const QRect& r : target.clip) {
            if (deviceY < r.top() || deviceY > r.bottom())
                continue;
            const int from = std::max(r.left() - target.at.x(), 0);
            const int to = std::min(r.right() - target.at.x(), pixels.width - 1);
            if (from <= to)
                SectorRaster::over(line + target.at.x() + from, source + from, to - from + 1);
        }
    }
}

void ChartCanvas::copyShadow(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows, double opacity) const
{
    const int width = pixels.width;
    const auto alpha = uint32_t(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    for (int y = rows.top; y < rows.bottom; ++y) {
        uint32_t* line = pixels.line(y);
        const uint8_t* source = shadowLine(y);
        if (!source || alpha == 0) {
            std::fill_n(line, width, 0u);
            continue;
        }
        // The shadow is black: only its alpha is set.
        if (alpha == 255) {
            for (int x = 0; x < width; ++x)
                line[x] = uint32_t(source[x]) << 24;
            continue;
        }
        for (int x = 0; x < width; ++x)
            line[x] = (source[x] * alpha + 127) / 255 << 24;
    }
}

void ChartCanvas::shadeRows(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows, double opacity) const
{
    const auto alpha = uint32_t(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    for (int y = rows.top; y < rows.bottom; ++y) {
        if (const uint8_t* source = shadowLine(y))
            SectorRaster::shade(pixels.line(y), source, alpha, pixels.width);
    }
}

void ChartCanvas::shadowUnder(const SectorRaster::Pixels& pixels, SectorRaster::Rows rows) const
{
    const int width = pixels.width;
    for (int y = rows.top; y < rows.bottom; ++y) {
        const uint8_t* source = shadowLine(y);
        if (!source)
            continue;
        uint32_t* line = pixels.line(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t covered = line[x] >> 24;
            if (covered == 255)
                continue;
            // Rounded as the sectors' blending rounds, so that the shadow laid under them
            // gives what laying them over it gives.
            const uint32_t share = source[x] * (255 - covered);
            line[x] += ((share + (share >> 8) + 0x80) >> 8) << 24;
        }
    }
}

const uint8_t* ChartCanvas::shadowLine(int y) const
{
    const int from = y - shadowDrop_;
    return shadow_.isNull() || from < 0 || from >= shadow_.height() ? nullptr : shadow_.constScanLine(from);
}

void ChartCanvas::castShadow(const SunburstLayout& layout, const Key& key)
{
    const ChartShadow look = chartShadow(key.scheme);
    // On whole device pixels, so that it is drawn without resampling.
    const QRectF area = areaOf(key.geometry, key.pixelRatio, key.scheme);
    const QPointF centre = key.geometry.centre - area.topLeft();
    // The worker gets values only: the layout and its tree stay on this thread. The shadow is
    // kept as its alpha alone, a quarter of the memory that every frame reads.
    pendingShadow_ = std::async(std::launch::async, [area, centre, look, key,
                                                     shape = silhouetteOf(layout, key.geometry.outerRadius)] {
        QImage buffer;
        SoftShadow::cast(buffer, area.size(), key.pixelRatio, look.style, [&](QPainter& painter) {
            QPolygonF outline;
            for (const Silhouette::Span& span : shape.spans) {
                SectorPath::annular(outline, centre, span.inner, span.outer, span.start, span.end, 1);
                painter.drawPolygon(outline);
            }
        });
        return buffer.convertToFormat(QImage::Format_Alpha8);
    });
    // The last shadow is another chart's: none shows until this one is cast.
    shadow_ = QImage();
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

QRectF ChartCanvas::areaOf(const ChartGeometry& geometry, double pixelRatio, ColorScheme scheme)
{
    const QRect device = devicePixels(shadedArea(geometry, scheme), pixelRatio);
    return {QPointF(device.topLeft()) / pixelRatio, QSizeF(device.size()) / pixelRatio};
}

void ChartCanvas::place(const SunburstLayout& layout, const Key& key)
{
    if (!(shadowKey_ == key))
        castShadow(layout, key);
    area_ = areaOf(key.geometry, key.pixelRatio, key.scheme);
    size_ = (area_.size() * key.pixelRatio).toSize();
}

ChartCanvas::Frame ChartCanvas::frameAt(const SunburstLayout& layout, const Key& key, double reveal)
{
    Frame frame;
    const QPointF centre = (key.geometry.centre - area_.topLeft()) * key.pixelRatio;
    const double radius = key.geometry.outerRadius * key.pixelRatio;
    if (reveal > 0)
        frame.rings = ringsAt(layout, centre, radius, reveal, key.pixelRatio);
    if (reveal >= 1) {
        frame.shadowOpacity = shadow(false) ? 1 : 0;
        return frame;
    }
    // The cast shadow is that of the chart at rest, which the sweep's squeezed sectors do not
    // match: it fades in over the sweep's last fifth, under the swept part only, once cast.
    const double opacity = std::clamp((reveal - 0.8) / 0.2, 0.0, 1.0);
    if (opacity > 0 && shadow(false)) {
        frame.shadowOpacity = opacity;
        frame.shadowCentre = centre + QPointF(0, shadowDrop_);
        frame.unswept = SectorRaster::Sector{0, 2 * radius, SunburstLayout::startAngle + fullTurn * reveal,
                                             SunburstLayout::startAngle + fullTurn};
        frame.unsweptRows = SectorRaster::rowsOf(frame.shadowCentre, *frame.unswept);
    }
    return frame;
}

void ChartCanvas::paintRows(const Frame& frame, const SectorRaster::Pixels& pixels, SectorRaster::Rows rows) const
{
    copyShadow(pixels, rows, frame.shadowOpacity);
    if (frame.unswept)
        SectorRaster::erase(pixels, frame.shadowCentre, *frame.unswept, rows);
    for (const SectorRaster::Ring& ring : frame.rings)
        ring.draw(pixels, rows);
}

const QImage& ChartCanvas::image(const SunburstLayout& layout, const ChartGeometry& geometry, double pixelRatio,
                                 double reveal, ColorScheme scheme)
{
    const Key key{layout.id(), scheme, geometry, pixelRatio};
    if (key == key_ && std::abs(reveal - reveal_) < 0.001) {
        // A frame painted straight elsewhere since may have placed another canvas.
        area_ = areaOf(geometry, pixelRatio, scheme);
        size_ = image_.size();
        return image_;
    }
    place(layout, key);
    key_ = key;
    reveal_ = reveal;
    if (image_.size() != size_ || image_.devicePixelRatio() != pixelRatio) {
        image_ = QImage(size_, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(pixelRatio);
    }
    ++renders_;
    if (image_.isNull())
        return image_;
    // Detached here, once: a copy someone kept keeps the old pixels.
    const SectorRaster::Pixels pixels(image_);
    const SectorRaster::Rows all{0, size_.height()};
    const Frame frame = frameAt(layout, key, reveal);
    inBands(all, [&](SectorRaster::Rows rows) { paintRows(frame, pixels, rows); });
    // At rest, the sectors were drawn while the shadow may still be cast: it goes under them.
    if (reveal >= 1 && frame.shadowOpacity == 0 && shadow(true))
        inBands(all, [&](SectorRaster::Rows rows) { shadowUnder(pixels, rows); });
    return image_;
}

void ChartCanvas::paint(const PainterPixels& target, const SunburstLayout& layout, const ChartGeometry& geometry,
                        double pixelRatio, double reveal, ColorScheme scheme)
{
    if (reveal >= 1) {
        image(layout, geometry, pixelRatio, reveal, scheme);
        if (image_.isNull())
            return;
        const SectorRaster::Pixels pixels(image_);
        inBands(rowsIn(target), [&](SectorRaster::Rows rows) { layOver(target, pixels, rows); });
        return;
    }
    // The image keeps the last frame it drew, which its key and reveal still describe.
    const Key key{layout.id(), scheme, geometry, pixelRatio};
    place(layout, key);
    ++renders_;
    const Frame frame = frameAt(layout, key, reveal);
    const std::optional<SectorRaster::Pixels> straight = straightInto(target);
    inBands(rowsIn(target), [&](SectorRaster::Rows rows) {
        if (straight) {
            paintStraight(frame, *straight, target, rows);
            return;
        }
        const SectorRaster::Pixels band = bandOf(size_, rows);
        paintRows(frame, band, rows);
        layOver(target, band, rows);
    });
}

void ChartCanvas::paintStraight(const Frame& frame, const SectorRaster::Pixels& straight, const PainterPixels& target,
                                SectorRaster::Rows rows) const
{
    // Laying the shadow and then the rings over the target gives what laying the canvas (the
    // rings over the shadow) over it gives.
    if (frame.shadowOpacity > 0) {
        if (frame.unswept && frame.unsweptRows.top < rows.bottom && frame.unsweptRows.bottom > rows.top) {
            const SectorRaster::Pixels band = bandOf(size_, rows);
            copyShadow(band, rows, frame.shadowOpacity);
            SectorRaster::erase(band, frame.shadowCentre, *frame.unswept, rows);
            layOver(target, band, rows);
        } else {
            shadeRows(straight, rows, frame.shadowOpacity);
        }
    }
    for (const SectorRaster::Ring& ring : frame.rings)
        ring.draw(straight, rows);
}
