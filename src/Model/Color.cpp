/*
 * Converts colours between HSB and RGB and writes them as hexadecimal text. fromHSB and hexString
 * pass their inputs through one clamping helper, while toHSB takes the components as they are.
 */
#include "Model/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Into 0…1; a value that is no number at all (0/0 upstream) counts as 0, so that the
// conversions to integers below stay defined.
double unitInterval(double value)
{
    // Comparisons with NaN are false, so NaN takes the 0.0 branch; std::min alone would hand it
    // back.
    return value > 0 ? std::min(value, 1.0) : 0.0;
}

} // namespace

Color Color::fromHSB(double hue, double saturation, double brightness, double alpha)
{
    const double turn = std::isfinite(hue) ? hue - std::floor(hue) : 0.0;
    const double h = turn * 6;
    const double s = unitInterval(saturation);
    const double v = unitInterval(brightness);
    // A tiny negative hue such as -1e-20 rounds to a full turn, so h is 6; the remainder brings it
    // back to sector 0, red.
    const int sector = int(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

Hsb Color::toHSB() const
{
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double delta = max - min;
    Hsb hsb;
    hsb.brightness = max;
    hsb.saturation = max > 0 ? delta / max : 0;
    if (delta <= 0)
        return hsb;
    double sixths;
    if (max == red)
        sixths = (green - blue) / delta;
    else if (max == green)
        sixths = 2 + (blue - red) / delta;
    else
        sixths = 4 + (red - green) / delta;
    hsb.hue = sixths / 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, about -0.083, which
    // becomes 0.917.
    if (hsb.hue < 0)
        hsb.hue += 1;
    return hsb;
}

std::string Color::hexString() const
{
    const auto channel = [](double c) { return int(std::round(unitInterval(c) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(red), channel(green), channel(blue));
    return text;
}
