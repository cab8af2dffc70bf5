#pragma once

#include <string>

// Which variant of a light/dark colour pair is in force.
enum class ColorScheme { light, dark };

// Hue, saturation and brightness, each from 0 to 1 (hue 0 and 1 are both red).
struct Hsb {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
};

// An sRGB colour with components from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // The hue wraps around (1.25 is 0.25); saturation and brightness are clamped to 0…1.
    // An infinite or undefined (NaN) hue counts as 0, a NaN saturation or brightness as 0.
    static Color fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    // Grey and black have hue 0; black has saturation 0.
    Hsb toHSB() const;
    // "#rrggbb" in lower case; components clamped (NaN as 0) and rounded half away from
    // zero, alpha ignored.
    std::string hexString() const;

    bool operator==(const Color&) const = default;
};

// A colour for the light appearance and one for the dark.
struct ColorPair {
    Color light;
    Color dark;

    const Color& resolve(ColorScheme scheme) const { return scheme == ColorScheme::dark ? dark : light; }

    bool operator==(const ColorPair&) const = default;
};
