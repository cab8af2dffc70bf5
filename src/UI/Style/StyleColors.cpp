/*
 * Picks colours from a widget's palette, asked anew at each call: scheme() tells dark from light,
 * and color() and overlay() choose by it. withOpacity() and mix() work on the colours given alone.
 */
#include "UI/Style/StyleColors.h"

#include "Desktop/QtColor.h"
#include "Desktop/WindowPalette.h"

#include <QWidget>

namespace StyleColors {

ColorScheme scheme(const QWidget& widget)
{
    return WindowPalette::isDark(widget.palette()) ? ColorScheme::dark : ColorScheme::light;
}

QColor color(const QWidget& widget, const ColorPair& pair)
{
    return toQColor(pair, scheme(widget));
}

QColor withOpacity(QColor color, double opacity)
{
    // Multiplied, not replaced: a colour at 0.5 given 0.5 ends at 0.25.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor mix(const QColor& from, const QColor& to, double progress)
{
    // `progress` is not clamped, so callers keep it within 0 and 1.
    const auto between = [&](float a, float b) { return float(a + (b - a) * progress); };
    return QColor::fromRgbF(between(from.redF(), to.redF()), between(from.greenF(), to.greenF()),
                            between(from.blueF(), to.blueF()), between(from.alphaF(), to.alphaF()));
}

QColor overlay(const QWidget& widget, double opacity)
{
    const float shade = scheme(widget) == ColorScheme::dark ? 1 : 0;
    return QColor::fromRgbF(shade, shade, shade, float(opacity));
}

} // namespace StyleColors
