// The interface's text sizes are drawn as given, half points included.
#include "UI/Style/TextLine.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// How wide a line of `size` points draws at `pixelRatio` device pixels per point, in points:
// from its first inked column to its last.
double inkWidth(double size, double pixelRatio)
{
    TextLine line(size, QFont::Normal, TextLine::Tone::text);
    line.setText(QStringLiteral("Korvex 0123456789 analysé"));
    line.resize(line.sizeHint());
    QImage image(line.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    line.render(&image);
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(pixels[x]) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last < first ? 0 : (last - first + 1) / pixelRatio;
}

TEST(TextSizes, EveryHalfPointOfTheScaleDrawsWiderThanTheOneBelowAtOneAndTwoPixelsPerPoint)
{
    const double sizes[] = {10, 10.5, 11, 11.5, 12, 12.5, 13, 13.5, 14};
    for (const double pixelRatio : {1.0, 2.0}) {
        double below = 0;
        for (const double size : sizes) {
            const double width = inkWidth(size, pixelRatio);
            EXPECT_GT(width, below) << size << " points at " << pixelRatio << " pixels per point";
            below = width;
        }
    }
}

} // namespace
