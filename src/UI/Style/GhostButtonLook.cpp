/*
 * Maps a button's state and colour scheme to the colours, ring inset and opacity it is painted
 * with, keeping nothing between calls.
 */
#include "UI/Style/GhostButtonLook.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"

#include <algorithm>

GhostButtonLook GhostButtonLook::of(bool prominent, double hover, bool pressed, ColorScheme scheme)
{
    hover = std::clamp(hover, 0.0, 1.0);
    GhostButtonLook look;
    const QColor accent = toQColor(Theme::accent(), scheme);
    if (prominent) {
        look.fill = accent;
        // Hover moves the fill's alpha from 0.92 to 1, so a hover of 0.5 gives 0.96.
        look.fill.setAlphaF(float(0.92 + 0.08 * hover));
        // Zero alpha: the prominent look has no visible border.
        look.border = QColor::fromRgbF(1, 1, 1, 0);
        look.label = QColor::fromRgbF(0, 0, 0, 0.85f);
        look.focusRing = look.label;
        look.focusRingInset = 2;
    } else {
        // Fixed white whatever the appearance; only the label follows the palette.
        look.fill = whiteAt(0.06 + 0.05 * hover);
        look.border = whiteAt(0.09);
        look.label = toQColor(Theme::text(), scheme);
        look.focusRing = accent;
    }
    look.opacity = pressed ? 0.7 : 1.0;
    return look;
}
