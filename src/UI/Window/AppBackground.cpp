#include "UI/Window/AppBackground.h"

#include "Chart/Theme.h"

#include <algorithm>
#include <cmath>

namespace AppBackground {

namespace {

// A 4 × 4 ordered-dither threshold, from 0 to 1.
constexpr double bayer[4][4] = {{0 / 16.0, 8 / 16.0, 2 / 16.0, 10 / 16.0},
                                {12 / 16.0, 4 / 16.0, 14 / 16.0, 6 / 16.0},
                                {3 / 16.0, 11 / 16.0, 1 / 16.0, 9 / 16.0},
                                {15 / 16.0, 7 / 16.0, 13 / 16.0, 5 / 16.0}};

} // namespace

QImage render(QSize size, qreal devicePixelRatio, ColorScheme scheme)
{
    const QSize pixels(
        int(std::ceil(size.width() * devicePixelRatio)), int(std::ceil(size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    if (image.isNull())
        return image;

    const Color base = Theme::bg().resolve(scheme);
    const Theme::Glow glow = Theme::backgroundGlow(scheme);
    const double channels[3] = {base.red * 255, base.green * 255, base.blue * 255};
    const double glowColour[3] = {glow.centre.red * 255, glow.centre.green * 255, glow.centre.blue * 255};
    // In device pixels.
    const double cx = glow.centreX * pixels.width();
    const double cy = glow.centreY * pixels.height();
    const double start = glow.startRadius * devicePixelRatio;
    const double span = glow.endRadius * devicePixelRatio - start;

    // Run at the first paint and at every resize, on a million pixels and more: no clamping
    // or rounding calls where the sums cannot leave 0–255 (a blend of two colours plus a
    // threshold under 1).
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double dy2 = (y + 0.5 - cy) * (y + 0.5 - cy);
        const double* thresholds = bayer[y & 3];
        for (int x = 0; x < pixels.width(); ++x) {
            const double dx = x + 0.5 - cx;
            const double distance = std::sqrt(dx * dx + dy2);
            const double alpha = glow.centre.alpha * (1 - std::clamp((distance - start) / span, 0.0, 1.0));
            const double threshold = thresholds[x & 3];
            QRgb rgb = 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const double value = channels[c] + (glowColour[c] - channels[c]) * alpha;
                rgb |= QRgb(value + threshold) << (16 - 8 * c);
            }
            line[x] = rgb;
        }
    }
    return image;
}

} // namespace AppBackground
