#include "UI/Style/SoftShadow.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace SoftShadow {

namespace {

// Shadow pixels per point: a blur ten points wide or more hides the coarse raster, and
// the blur runs on a sixteenth of the pixels.
constexpr double shadowScale = 0.25;

// Widths of three box filters whose succession approaches a Gaussian of deviation `sigma`.
std::array<int, 3> boxWidths(double sigma)
{
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i)
        widths[size_t(i)] = std::max(1, i < m ? lower : upper);
    return widths;
}

// One box pass along a row, from `in` to `out`; outside the row counts as transparent.
void boxRow(const uint8_t* in, uint8_t* out, int count, int radius)
{
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i)
        sum += in[i];
    for (int i = 0; i < count; ++i) {
        if (i + radius < count)
            sum += in[i + radius];
        if (i - radius - 1 >= 0)
            sum -= in[i - radius - 1];
        out[i] = uint8_t((sum + width / 2) / width);
    }
}

// One box pass down the columns of a `w` × `h` plane, a whole row at a time (the memory's
// order), from `in` to `out`.
void boxColumns(const uint8_t* in, uint8_t* out, int w, int h, int radius)
{
    const int width = 2 * radius + 1;
    std::vector<int> sums(size_t(w), 0);
    const auto row = [&](int y) { return in + size_t(y) * size_t(w); };
    for (int y = 0; y < std::min(radius, h); ++y)
        for (int x = 0; x < w; ++x)
            sums[size_t(x)] += row(y)[x];
    for (int y = 0; y < h; ++y) {
        if (y + radius < h)
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] += row(y + radius)[x];
        if (y - radius - 1 >= 0)
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] -= row(y - radius - 1)[x];
        uint8_t* target = out + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            target[x] = uint8_t((sums[size_t(x)] + width / 2) / width);
    }
}

} // namespace

double reach(double blurRadius)
{
    // Three deviations hold all but a trace of a Gaussian.
    return 1.5 * blurRadius + 1;
}

void blurAlpha(QImage& image, double sigma, double opacity)
{
    if (image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<uint8_t> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * size_t(w) + size_t(x)] = uint8_t(qAlpha(line[x]));
    }
    std::vector<uint8_t> scratch(alpha.size());
    for (int width : sigma > 0 ? boxWidths(sigma) : std::array<int, 3>{1, 1, 1}) {
        const int radius = (width - 1) / 2;
        if (radius == 0)
            continue;
        for (int y = 0; y < h; ++y)
            boxRow(alpha.data() + size_t(y) * size_t(w), scratch.data() + size_t(y) * size_t(w), w, radius);
        boxColumns(scratch.data(), alpha.data(), w, h, radius);
    }
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, int(std::lround(alpha[size_t(y) * size_t(w) + size_t(x)] * opacity)));
    }
}

void cast(QImage& target, QSizeF logicalSize, double pixelRatio, Style style,
          const std::function<void(QPainter&)>& silhouette)
{
    const QSize deviceSize = (logicalSize * pixelRatio).toSize();
    if (deviceSize.isEmpty()) {
        target = QImage();
        return;
    }
    const QSize smallSize = (logicalSize * shadowScale).toSize().expandedTo(QSize(1, 1));
    QImage small(smallSize, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter painter(&small);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(double(smallSize.width()) / logicalSize.width(), double(smallSize.height()) / logicalSize.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        silhouette(painter);
    }
    blurAlpha(small, style.blurRadius / 2 * shadowScale, style.opacity);

    if (target.size() != deviceSize || target.format() != QImage::Format_ARGB32_Premultiplied)
        target = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(1);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(deviceSize)), small);
    painter.end();
    target.setDevicePixelRatio(pixelRatio);
}

} // namespace SoftShadow
