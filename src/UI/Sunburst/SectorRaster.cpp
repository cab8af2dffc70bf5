#include "UI/Sunburst/SectorRaster.h"

#include "UI/Sunburst/SectorPath.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace SectorRaster {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double halfTurn = std::numbers::pi;

double clamp01(double v)
{
    return std::min(std::max(v, 0.0), 1.0);
}

struct PixelRange {
    int first, last; // both included

    bool empty() const { return first > last; }
};

PixelRange operator&(PixelRange a, PixelRange b)
{
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// Up to two disjoint ranges of pixels of one row, in order.
struct PixelRanges {
    std::array<PixelRange, 2> range; // the first `count` only
    int count = 0;

    void add(PixelRange r)
    {
        if (!r.empty() && count < int(range.size()))
            range[size_t(count++)] = r;
    }
    bool contains(int x) const
    {
        return (count > 0 && x >= range[0].first && x <= range[0].last) ||
               (count > 1 && x >= range[1].first && x <= range[1].last);
    }
};

// The pixels of a row of `width` whose centres lie from `from` to `to`, offsets from `cx`.
PixelRange pixelsOf(double from, double to, double cx, int width)
{
    const double first = std::clamp(cx + from - 0.5, -1.0, double(width));
    const double last = std::clamp(cx + to - 0.5, -1.0, double(width));
    // Both lie in -1 … width, where truncation needs a step only below zero.
    const int up = int(first) + (first > int(first) ? 1 : 0);
    const int down = int(last) - (last < int(last) ? 1 : 0);
    return {std::max(0, up), std::min(width - 1, down)};
}

// The arcs of a ring: how much of a pixel lies between its radii.
struct Radii {
    double inner;
    double outer;

    double coverage(double rho) const
    {
        return clamp01(outer - rho + 0.5) - (inner > 0 ? clamp01(inner - rho + 0.5) : 0);
    }

    // The pixels of the row at `dy` whose centres lie between the radii at all (`whole`
    // false) or with the whole pixel between them (`whole` true).
    PixelRanges pixels(double dy, bool whole, double cx, int width) const
    {
        const double margin = whole ? 0.5 : -0.5;
        const double far = outer - margin;
        const double near = inner + margin;
        PixelRanges out;
        if (far <= std::abs(dy) || far < near)
            return out;
        const double outerHalf = std::sqrt(far * far - dy * dy);
        if (inner > 0 && near > std::abs(dy)) {
            const double innerHalf = std::sqrt(near * near - dy * dy);
            out.add(pixelsOf(-outerHalf, -innerHalf, cx, width));
            out.add(pixelsOf(innerHalf, outerHalf, cx, width));
        } else {
            out.add(pixelsOf(-outerHalf, outerHalf, cx, width));
        }
        return out;
    }
};

// Offsets along a row, from one to the other, both included; empty when `from` > `to`.
struct Interval {
    double from = -infinity;
    double to = infinity;

    Interval operator&(Interval other) const { return {std::max(from, other.from), std::min(to, other.to)}; }
};

// A line across the plane, as the distance `x` × dx + `y` × dy from it (towards its inside).
struct Normal {
    Normal(double x, double y)
        : x(x)
        , y(y)
        , inverseX(x != 0 ? 1 / x : 0)
        , slope(-y * inverseX)
        , halfPixel(0.5 * std::abs(inverseX))
    {
    }
    double across(double dx, double dy) const { return x * dx + y * dy; }
    // The offsets on the row at `dy` where the distance plus `offset` is at least 0 (or at
    // most 0, for `below`).
    Interval where(double dy, double offset, bool below = false) const
    {
        if (x == 0)
            return (below ? y * dy + offset <= 0 : y * dy + offset >= 0) ? Interval{} : Interval{infinity, -infinity};
        const double at = slope * dy - offset * inverseX;
        return (below ? x < 0 : x > 0) ? Interval{at, infinity} : Interval{-infinity, at};
    }
    double x, y;
    double inverseX; // 0 for a line along the rows
    double slope;    // how far along a row the line moves from one row to the next
    double halfPixel; // half a pixel across the line, along a row
};

// What the edges of a sector let through on one row.
struct AngularRow {
    PixelRanges reach; // pixels inside at all
    PixelRanges whole; // pixels wholly inside
};

// The straight edges of a sector, moved outwards by `shift` (inwards when negative).
//
// Within half a turn the sector lies inside both edges; beyond it, everywhere but inside the
// gap between them. Each edge is a whole line, though, which runs on through the centre: when
// the edges (or the gap's) are close, moving them apart or together makes their lines meet
// far from the centre, and the strip between them would reach across it. Only the side of
// the centre where the sector (or its gap) opens holds the inside then.
class Edges {
public:
    Edges(double start, double end, double shift = 0)
        : start_(-std::sin(start), std::cos(start))
        , end_(std::sin(end), -std::cos(end))
        , opening_(std::cos((start + end) / 2), std::sin((start + end) / 2))
        , shift_(shift)
        , wide_(end - start > halfTurn)
        , slender_(wide_ ? 2 * halfTurn - (end - start) < halfTurn / 2 : end - start < halfTurn / 2)
        , crossing_(start_.x != 0 && end_.x != 0)
    {
    }

    // How much of the pixel at (dx, dy) lies inside the edges.
    double coverage(double dx, double dy) const
    {
        const double side = opening_.across(dx, dy);
        const double d0 = start_.across(dx, dy) + shift_;
        const double d1 = end_.across(dx, dy) + shift_;
        if (wide_)
            return slender_ && side > 0 ? 1 : 1 - within(clamp01(0.5 - d0), clamp01(0.5 - d1));
        return slender_ && side < 0 ? 0 : within(clamp01(d0 + 0.5), clamp01(d1 + 0.5));
    }

    AngularRow row(double dy, double cx, int width) const
    {
        if (!wide_ && crossing_)
            return narrowRow(dy, cx, width);
        AngularRow out;
        for (const bool whole : {false, true}) {
            // Inside an edge at all within half a pixel beyond it; wholly, from half a pixel in.
            const double margin = shift_ + (whole ? -0.5 : 0.5);
            PixelRanges& ranges = whole ? out.whole : out.reach;
            const Interval side = slender_ ? opening_.where(dy, 0, wide_) : Interval{};
            if (!wide_) {
                const Interval inside = start_.where(dy, margin) & end_.where(dy, margin) & side;
                if (inside.from <= inside.to)
                    ranges.add(pixelsOf(inside.from, inside.to, cx, width));
                continue;
            }
            const Interval gap = start_.where(dy, margin, true) & end_.where(dy, margin, true) & side;
            if (gap.from > gap.to) {
                ranges.add(pixelsOf(-infinity, infinity, cx, width));
            } else {
                ranges.add(pixelsOf(-infinity, gap.from, cx, width));
                ranges.add(pixelsOf(gap.to, infinity, cx, width));
            }
        }
        return out;
    }

private:
    // Most sectors, spelt out: within half a turn, each edge crossing the rows bounds them on
    // one side, half a pixel further out for reach than for whole pixels.
    AngularRow narrowRow(double dy, double cx, int width) const
    {
        Interval reach;
        Interval whole;
        for (const Normal* n : {&start_, &end_}) {
            const double at = n->slope * dy - shift_ * n->inverseX;
            if (n->x > 0) {
                reach.from = std::max(reach.from, at - n->halfPixel);
                whole.from = std::max(whole.from, at + n->halfPixel);
            } else {
                reach.to = std::min(reach.to, at + n->halfPixel);
                whole.to = std::min(whole.to, at - n->halfPixel);
            }
        }
        if (slender_) {
            const Interval side = opening_.where(dy, 0);
            reach = reach & side;
            whole = whole & side;
        }
        AngularRow out;
        if (reach.from <= reach.to)
            out.reach.add(pixelsOf(reach.from, reach.to, cx, width));
        if (whole.from <= whole.to)
            out.whole.add(pixelsOf(whole.from, whole.to, cx, width));
        return out;
    }

    // Two edges' coverages of a pixel. Where they meet at a narrow angle a pixel can lie
    // across both, and what each leaves out adds up; where they meet at a wide one, a pixel
    // near one edge may lie near the other's line beyond the centre, which bounds nothing.
    double within(double a, double b) const { return slender_ ? std::max(0.0, a + b - 1) : std::min(a, b); }

    Normal start_; // towards the inside across the start edge
    Normal end_;   // and across the end edge
    Normal opening_; // along the middle of the sector
    double shift_;
    bool wide_;    // over half a turn
    bool slender_; // the edges (or, when wide, the gap's) meet at under a quarter turn
    bool crossing_; // neither edge runs along the rows
};

// `pixel` × `alpha` ÷ 255 on each of its four premultiplied channels.
uint32_t scaled(uint32_t pixel, uint32_t alpha)
{
    uint32_t redBlue = (pixel & 0x00ff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00ff00ff) + 0x00800080) >> 8) & 0x00ff00ff;
    uint32_t alphaGreen = ((pixel >> 8) & 0x00ff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00ff00ff) + 0x00800080) & 0xff00ff00;
    return redBlue | alphaGreen;
}

uint32_t coverageAlpha(double coverage)
{
    return uint32_t(clamp01(coverage) * 255 + 0.5);
}

// Source over: a premultiplied colour laid on the pixels, partly or wholly.
struct Paint {
    uint32_t colour;

    void whole(uint32_t* pixels, int count) const
    {
        const uint32_t keep = 255 - (colour >> 24);
        if (keep != 0) {
            for (int i = 0; i < count; ++i)
                pixels[i] = colour + scaled(pixels[i], keep);
            return;
        }
        // Two pixels per store: opaque runs are most of a chart's pixels.
        const uint64_t pair = uint64_t(colour) << 32 | colour;
        int i = 0;
        for (; i + 1 < count; i += 2)
            std::memcpy(pixels + i, &pair, sizeof pair);
        if (i < count)
            pixels[i] = colour;
    }
    void part(uint32_t& pixel, double coverage) const
    {
        const uint32_t alpha = coverageAlpha(coverage);
        if (alpha == 0)
            return;
        const uint32_t source = scaled(colour, alpha);
        pixel = source + scaled(pixel, 255 - (source >> 24));
    }
};

// Destination out: what the pixels hold goes where the shape covers them.
struct Erase {
    void whole(uint32_t* pixels, int count) const { std::fill_n(pixels, count, 0u); }
    void part(uint32_t& pixel, double coverage) const { pixel = scaled(pixel, 255 - coverageAlpha(coverage)); }
};

// What a ring's radii make of one row, shared by all its sectors.
struct RadialRow {
    RadialRow(const Radii& radii, double dy, double cx, int width)
        : dy(dy)
        , reach(radii.pixels(dy, false, cx, width))
        , whole(radii.pixels(dy, true, cx, width))
    {
    }
    double dy;
    PixelRanges reach; // pixels the radii cover at all
    PixelRanges whole; // pixels they cover whole
};

// One sector's pixels on one row: whole where both the radii and the edges hold the whole
// pixel, in proportion elsewhere, the arcs' share worked out only near them.
template <class Op>
void drawRow(uint32_t* line, int width, double cx, const Radii& radii, const RadialRow& radial, const Edges& edges,
             const Op& op)
{
    const AngularRow angular = edges.row(radial.dy, cx, width);
    const double dy = radial.dy;
    const PixelRanges& arcs = radial.whole;
    const double dy2 = dy * dy;
    // `sides` when the edges hold the whole of these pixels.
    const auto partly = [&](int from, int to, bool sides) {
        double dx = from + 0.5 - cx;
        for (int x = from; x <= to; ++x, dx += 1) {
            double coverage = arcs.contains(x) ? 1 : radii.coverage(std::sqrt(dx * dx + dy2));
            if (!sides)
                coverage *= edges.coverage(dx, dy);
            if (coverage > 0)
                op.part(line[x], coverage);
        }
    };
    for (int i = 0; i < radial.reach.count; ++i) {
        for (int j = 0; j < angular.reach.count; ++j) {
            const PixelRange range = radial.reach.range[size_t(i)] & angular.reach.range[size_t(j)];
            int x = range.first;
            for (int k = 0; k < angular.whole.count && x <= range.last; ++k) {
                const PixelRange sides = angular.whole.range[size_t(k)] & PixelRange{x, range.last};
                if (sides.empty())
                    continue;
                partly(x, sides.first - 1, false);
                int from = sides.first;
                for (int a = 0; a < arcs.count && from <= sides.last; ++a) {
                    const PixelRange both = arcs.range[size_t(a)] & PixelRange{from, sides.last};
                    if (both.empty())
                        continue;
                    partly(from, both.first - 1, true);
                    op.whole(line + both.first, both.last - both.first + 1);
                    from = both.last + 1;
                }
                partly(from, sides.last, true);
                x = sides.last + 1;
            }
            partly(x, range.last, false);
        }
    }
}

Rows clipped(Rows rows, Rows reach, const Pixels& pixels)
{
    return {std::max({rows.top, reach.top, 0}), std::min({rows.bottom, reach.bottom, pixels.height})};
}

bool isEmpty(const Sector& s)
{
    return !(s.end > s.start) || !(s.outer > s.inner);
}

} // namespace

Pixels::Pixels(QImage& image)
    : bits(image.bits())
    , width(image.width())
    , height(image.height())
    , bytesPerLine(image.bytesPerLine())
{
    // An opaque RGB32 image takes premultiplied pixels laid over it as well: they leave it opaque.
    Q_ASSERT(image.isNull() || image.format() == QImage::Format_ARGB32_Premultiplied ||
             image.format() == QImage::Format_RGB32);
}

Pixels::Pixels(uchar* bits, int width, int height, qsizetype bytesPerLine, int firstRow)
    : bits(bits)
    , width(width)
    , height(height)
    , bytesPerLine(bytesPerLine)
    , firstRow(firstRow)
{
}

struct Ring::Wedge {
    Edges edges;
    uint32_t colour; // premultiplied
    Rows rows;
};

Ring::Ring(QPointF centre, double inner, double outer)
    : centre_(centre)
    , inner_(inner)
    , outer_(outer)
    , rows_{INT_MAX, INT_MIN}
{
}

Ring::Ring(Ring&&) noexcept = default;
Ring& Ring::operator=(Ring&&) noexcept = default;
Ring::~Ring() = default;

void Ring::add(double start, double end, const QColor& colour)
{
    const Sector sector{inner_, outer_, start, end};
    if (isEmpty(sector) || colour.alpha() == 0)
        return;
    const Rows rows = rowsOf(centre_, sector);
    wedges_.push_back({Edges(start, end), qPremultiply(colour.rgba()), rows});
    rows_ = {std::min(rows_.top, rows.top), std::max(rows_.bottom, rows.bottom)};
}

void Ring::draw(const Pixels& pixels, Rows rows) const
{
    rows = clipped(rows, rows_, pixels);
    std::vector<const Wedge*> here;
    for (const Wedge& w : wedges_) {
        if (w.rows.top < rows.bottom && w.rows.bottom > rows.top)
            here.push_back(&w);
    }
    if (here.empty())
        return;
    const int width = pixels.width;
    const Radii radii{inner_, outer_};
    for (int y = rows.top; y < rows.bottom; ++y) {
        const RadialRow row(radii, y + 0.5 - centre_.y(), centre_.x(), width);
        if (row.reach.count == 0)
            continue;
        uint32_t* line = pixels.line(y);
        for (const Wedge* w : here) {
            if (y >= w->rows.top && y < w->rows.bottom)
                drawRow(line, width, centre_.x(), radii, row, w->edges, Paint{w->colour});
        }
    }
}

void over(uint32_t* target, const uint32_t* source, int count)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane, rounded as scaled() rounds (the
    // compiler would multiply whole 32-bit words, which SSE2 lacks).
    const __m128i redBlue = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i opaque = _mm_set1_epi16(255);
    for (; x + 4 <= count; x += 4) {
        const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
        const __m128i alpha = _mm_srli_epi32(above, 24);
        const __m128i keep = _mm_sub_epi16(opaque, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(below, redBlue), keep);
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(below, 8), keep);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        ag = _mm_andnot_si128(redBlue, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
        const __m128i kept = _mm_or_si128(rb, ag);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_add_epi8(above, kept));
    }
#endif
    // scaled() by 255 keeps a pixel as it is, by 0 clears it.
    for (; x < count; ++x)
        target[x] = source[x] + scaled(target[x], 255 - (source[x] >> 24));
}

void shade(uint32_t* target, const uint8_t* alpha, uint32_t opacity, int count)
{
    for (int x = 0; x < count; ++x) {
        const uint32_t black = (alpha[x] * opacity + 127) / 255;
        target[x] = (black << 24) + scaled(target[x], 255 - black);
    }
}

Rows rowsOf(QPointF centre, const Sector& sector, double margin)
{
    const QRectF box = SectorPath::bounds(centre, std::max(sector.inner, 0.0), sector.outer, sector.start, sector.end);
    return {int(std::floor(box.top() - margin)), int(std::floor(box.bottom() + margin)) + 1};
}

void fill(const Pixels& pixels, QPointF centre, const Sector& sector, const QColor& colour, Rows rows)
{
    Ring ring(centre, sector.inner, sector.outer);
    ring.add(sector.start, sector.end, colour);
    ring.draw(pixels, rows);
}

void stroke(const Pixels& pixels, QPointF centre, const Sector& sector, double width, const QColor& colour, Rows rows)
{
    if (!(sector.end > sector.start) || !(width > 0) || colour.alpha() == 0)
        return;
    // The line is what lies inside the outline grown by half its width and not inside the
    // outline shrunk by as much.
    const double half = width / 2;
    const Radii outerRadii{sector.inner - half, sector.outer + half};
    const Radii innerRadii{sector.inner + half, sector.outer - half};
    const Edges outerEdges(sector.start, sector.end, half);
    const Edges innerEdges(sector.start, sector.end, -half);
    const Paint paint{qPremultiply(colour.rgba())};
    rows = clipped(rows, rowsOf(centre, sector, width + 1), pixels);
    const double cx = centre.x();
    for (int y = rows.top; y < rows.bottom; ++y) {
        const double dy = y + 0.5 - centre.y();
        const AngularRow outside = outerEdges.row(dy, cx, pixels.width);
        const AngularRow inside = innerEdges.row(dy, cx, pixels.width);
        const PixelRanges reach = outerRadii.pixels(dy, false, cx, pixels.width);
        const PixelRanges hollowRadii = innerRadii.pixels(dy, true, cx, pixels.width);
        uint32_t* line = pixels.line(y);
        const auto draw = [&](int x) {
            const double dx = x + 0.5 - cx;
            const double rho = std::sqrt(dx * dx + dy * dy);
            const double grown = outerRadii.coverage(rho) * outerEdges.coverage(dx, dy);
            const double shrunk = std::max(innerRadii.coverage(rho), 0.0) * innerEdges.coverage(dx, dy);
            paint.part(line[x], grown - shrunk);
        };
        for (int i = 0; i < reach.count; ++i) {
            for (int j = 0; j < outside.reach.count; ++j) {
                const PixelRange range = reach.range[size_t(i)] & outside.reach.range[size_t(j)];
                if (range.empty())
                    continue;
                // Inside the shrunk outline the line leaves the pixels alone: skip across.
                for (int x = range.first; x <= range.last; ++x) {
                    for (int a = 0; a < hollowRadii.count; ++a) {
                        for (int b = 0; b < inside.whole.count; ++b) {
                            const PixelRange hollow = hollowRadii.range[size_t(a)] & inside.whole.range[size_t(b)];
                            if (x >= hollow.first && x <= hollow.last)
                                x = hollow.last + 1;
                        }
                    }
                    if (x <= range.last)
                        draw(x);
                }
            }
        }
    }
}

void erase(const Pixels& pixels, QPointF centre, const Sector& sector, Rows rows)
{
    if (isEmpty(sector))
        return;
    const Radii radii{sector.inner, sector.outer};
    const Edges edges(sector.start, sector.end);
    rows = clipped(rows, rowsOf(centre, sector), pixels);
    for (int y = rows.top; y < rows.bottom; ++y) {
        const RadialRow row(radii, y + 0.5 - centre.y(), centre.x(), pixels.width);
        if (row.reach.count > 0)
            drawRow(pixels.line(y), pixels.width, centre.x(), radii, row, edges, Erase{});
    }
}

} // namespace SectorRaster
