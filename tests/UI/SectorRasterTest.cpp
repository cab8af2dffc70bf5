// The chart's own sector drawing against QPainter's antialiased filling of the same outlines.
#include "Support/CaseName.h"
#include "UI/Sunburst/SectorPath.h"
#include "UI/Sunburst/SectorRaster.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>
#include <ostream>

namespace {

constexpr double pi = std::numbers::pi;
const QSize imageSize(200, 200);
// Off the pixel grid, as a chart's centre usually is.
const QPointF centre(100.3, 99.6);

struct Shape {
    const char* what;
    SectorRaster::Sector sector;
};

void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.what;
}

const Shape shapes[] = {
    {"a quarter of a ring", {30, 80, 0.1, 1.2}},
    {"a thin sector", {30, 80, -1.6, -1.5}},
    {"most of a turn", {10, 95, 0.5, 5.9}},
    {"a slice from the centre", {0, 90, -1.57, 2.0}},
    {"a ring a pixel and a half wide", {40, 41.5, 0, 6.28}},
    {"narrower than a pixel", {50, 90, 3.0, 3.003}},
    {"just under half a turn", {20, 60, 1.5, 1.5 + 3.14159}},
    {"just over half a turn", {20, 60, 1.5, 1.5 + 3.1417}},
    {"across the start of the turn", {50, 70, -0.3, 0.3}},
    {"a whole turn from twelve o'clock", {20, 90, -pi / 2, 3 * pi / 2}},
};

QImage blank(QColor fill = Qt::transparent)
{
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QPolygonF outline(const SectorRaster::Sector& s)
{
    return SectorPath::annular(centre, s.inner, s.outer, s.start, s.end, 0.02);
}

QImage byQPainter(const SectorRaster::Sector& s, const QBrush& brush, const QPen& pen, QImage image)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(brush);
    painter.setPen(pen);
    painter.drawPolygon(outline(s));
    return image;
}

// The largest difference of any channel of any pixel, and the covered area of each.
struct Comparison {
    int largest = 0;
    double area = 0;
    double otherArea = 0;
};

Comparison compare(const QImage& a, const QImage& b)
{
    Comparison c;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                c.largest = std::max(c.largest, std::abs(d));
            c.area += qAlpha(p) / 255.0;
            c.otherArea += qAlpha(q) / 255.0;
        }
    }
    return c;
}

class SectorRasterTest : public ::testing::TestWithParam<Shape> {};

TEST_P(SectorRasterTest, FillsWhatQPainterFillsBlendingOverWhatLiesBelow)
{
    const SectorRaster::Sector& s = GetParam().sector;
    const QColor colour(200, 100, 50, 150);
    // Over a transparent image the coverage shows alone; over an opaque one, the blending.
    for (const QColor below : {QColor(Qt::transparent), QColor(20, 40, 200)}) {
        const QImage expected = byQPainter(s, colour, Qt::NoPen, blank(below));
        QImage drawn = blank(below);
        SectorRaster::fill(drawn, centre, s, colour, {0, imageSize.height()});
        const Comparison c = compare(drawn, expected);
        // An edge pixel may differ where the two estimate its share differently, never more.
        EXPECT_LE(c.largest, 16) << below.name().toStdString();
        if (below.alpha() == 0) {
            EXPECT_NEAR(c.area, c.otherArea, 1 + 0.002 * c.otherArea);
        }
    }
}

TEST_P(SectorRasterTest, ErasesExactlyWhatItWouldFill)
{
    const SectorRaster::Sector& s = GetParam().sector;
    QImage filled = blank();
    SectorRaster::fill(filled, centre, s, Qt::black, {0, imageSize.height()});
    QImage erased = blank(QColor(10, 200, 30));
    SectorRaster::erase(erased, centre, s, {0, imageSize.height()});
    for (int y = 0; y < imageSize.height(); ++y)
        for (int x = 0; x < imageSize.width(); ++x)
            ASSERT_NEAR(qAlpha(erased.pixel(x, y)), 255 - qAlpha(filled.pixel(x, y)), 1) << x << ", " << y;
}

TEST_P(SectorRasterTest, StrokesTheOutlineWhereQPainterDoes)
{
    const SectorRaster::Sector& s = GetParam().sector;
    const QColor white(Qt::white);
    const QImage expected = byQPainter(s, Qt::NoBrush, QPen(white, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin), blank());
    QImage drawn = blank();
    SectorRaster::stroke(drawn, centre, s, 1.4, white, {0, imageSize.height()});
    // Corners are mitred by both, but a sliver's sharp ends are cut differently: every
    // clearly drawn pixel of each has a drawn pixel of the other beside it.
    const auto drawnNear = [](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(x + dx, y + dy) && qAlpha(image.pixel(x + dx, y + dy)) > 0)
                    return true;
        return false;
    };
    for (int y = 0; y < imageSize.height(); ++y) {
        for (int x = 0; x < imageSize.width(); ++x) {
            if (qAlpha(drawn.pixel(x, y)) > 128) {
                ASSERT_TRUE(drawnNear(expected, x, y)) << "stray at " << x << ", " << y;
            }
            if (qAlpha(expected.pixel(x, y)) > 128) {
                ASSERT_TRUE(drawnNear(drawn, x, y)) << "missing at " << x << ", " << y;
            }
        }
    }
    // Where the sector is narrower than the line, QPainter's two lines along its edges add up
    // in the pixels they share: a little more ink than one line as wide as both.
    const Comparison c = compare(drawn, expected);
    EXPECT_NEAR(c.area, c.otherArea, 0.2 * c.otherArea);
}

TEST_P(SectorRasterTest, EveryPixelDrawnLiesInTheSectorsCover)
{
    const SectorRaster::Sector& s = GetParam().sector;
    QImage drawn = blank();
    SectorRaster::fill(drawn, centre, s, Qt::black, {0, imageSize.height()});
    const QRegion cover = SectorPath::cover(centre, s.inner, s.outer, s.start, s.end, 1);
    for (int y = 0; y < imageSize.height(); ++y) {
        for (int x = 0; x < imageSize.width(); ++x) {
            if (qAlpha(drawn.pixel(x, y)) > 0) {
                ASSERT_TRUE(cover.contains(QPoint(x, y))) << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SectorRasterTest, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return caseName(info.param.what); });

// Threads draw a canvas in bands of rows: any split gives the picture of one pass.
TEST(SectorRasterBands, AnySplitIntoBandsDrawsTheSamePicture)
{
    SectorRaster::Ring ring(centre, 40, 90);
    ring.add(-1.5, 0.2, QColor(200, 30, 30));
    ring.add(0.21, 0.22, QColor(30, 200, 30, 120));
    ring.add(0.3, 4.0, QColor(30, 30, 200, 200));
    QImage whole = blank(QColor(90, 90, 90, 128));
    ring.draw(whole, {0, imageSize.height()});
    for (const int band : {1, 7, 32, 64}) {
        QImage banded = blank(QColor(90, 90, 90, 128));
        const SectorRaster::Pixels pixels(banded);
        for (int top = imageSize.height() + 10; top > -band; top -= band)
            ring.draw(pixels, {top - band, top});
        EXPECT_EQ(banded, whole) << band << " rows a band";
    }
}

// Laying one row of premultiplied pixels over another gives, channel by channel, the source
// plus what its alpha leaves of the destination, rounded, on runs of any length.
TEST(SectorRasterOver, LaysEachPixelOverTheOneBelow)
{
    std::mt19937 random(7);
    const auto pixel = [&] {
        const int alpha = std::array{0, 255, int(random() % 256)}[random() % 3];
        const auto channel = [&] { return alpha == 0 ? 0u : uint32_t(random() % uint32_t(alpha + 1)); };
        return uint32_t(alpha) << 24 | channel() << 16 | channel() << 8 | channel();
    };
    for (const int count : {0, 1, 3, 4, 5, 8, 11, 64}) {
        std::vector<uint32_t> source(size_t(count) + 1);
        std::vector<uint32_t> target(size_t(count) + 1);
        std::generate(source.begin(), source.end(), pixel);
        std::generate(target.begin(), target.end(), pixel);
        const std::vector<uint32_t> before = target;
        SectorRaster::over(target.data(), source.data(), count);
        for (int x = 0; x < count; ++x) {
            const uint32_t keep = 255 - (source[size_t(x)] >> 24);
            for (const int shift : {0, 8, 16, 24}) {
                const double expected = double(source[size_t(x)] >> shift & 0xff) +
                                        double(before[size_t(x)] >> shift & 0xff) * keep / 255.0;
                EXPECT_NEAR(double(target[size_t(x)] >> shift & 0xff), expected, 0.5 + 1e-9)
                    << "pixel " << x << " of " << count << ", channel at bit " << shift;
            }
        }
        EXPECT_EQ(target.back(), before.back()) << "nothing past the run of " << count;
    }
}

// A sector well out on a ring, running up the side of the chart, is far smaller than its
// bounds: what a change of hover repaints keeps close to it.
TEST(SectorCover, HugsASectorRunningUpTheSideFarCloserThanItsBounds)
{
    const SectorRaster::Sector s{300, 330, -0.9, 0.9};
    const QRegion cover = SectorPath::cover(QPointF(400, 400), s.inner, s.outer, s.start, s.end, 1);
    const QRectF bounds = SectorPath::bounds(QPointF(400, 400), s.inner, s.outer, s.start, s.end);
    double area = 0;
    for (const QRect& r : cover)
        area += r.width() * r.height();
    EXPECT_LT(area, 0.4 * bounds.width() * bounds.height());
    EXPECT_TRUE(cover.boundingRect().contains(bounds.toAlignedRect().adjusted(1, 1, -1, -1)));
}

} // namespace
