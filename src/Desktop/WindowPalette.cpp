/*
 * Builds a complete Qt palette from the Theme colours of one scheme, and tells from a palette's
 * window colour whether it is dark. Theme colours are resolved once for the scheme, then assigned
 * role by role to the three colour groups.
 */
#include "Desktop/WindowPalette.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"

namespace WindowPalette {

namespace {

// `top` laid over `bottom`: the palette's roles must be opaque.
QColor over(const QColor& top, const QColor& bottom)
{
    // Each channel is weighted by the top colour's opacity: 1.0 at an opacity of 0.25 over 0.2
    // gives 0.25 + 0.15 = 0.4. The bottom's own alpha is not read, so it has to be opaque already.
    const float a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

} // namespace

QPalette make(ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const QColor window = toQColor(Theme::bg(), scheme);
    const QColor raised = toQColor(Theme::bgElevated(), scheme);
    const QColor panel = toQColor(Theme::panel(), scheme);
    const QColor text = toQColor(Theme::text(), scheme);
    const QColor dim = toQColor(Theme::textDim(), scheme);
    const QColor faint = toQColor(Theme::textFaint(), scheme);
    const QColor accent = toQColor(Theme::accent(), scheme);
    // Flattened against the window colour, the background it is blended with for the roles below.
    const QColor stroke = over(toQColor(Theme::stroke(), scheme), window);

    QPalette palette;
    // Inactive gets the same colours as Active, so controls keep their look when the window loses
    // focus. Disabled differs in its three text roles, which turn faint, and in the highlight,
    // which loses the accent.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, disabled ? faint : text);
        palette.setColor(group, QPalette::Base, raised);
        palette.setColor(group, QPalette::AlternateBase, panel);
        palette.setColor(group, QPalette::ToolTipBase, raised);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::PlaceholderText, faint);
        palette.setColor(group, QPalette::Text, disabled ? faint : text);
        palette.setColor(group, QPalette::Button, panel);
        palette.setColor(group, QPalette::ButtonText, disabled ? faint : text);
        palette.setColor(group, QPalette::BrightText, dark ? QColor(Qt::white) : QColor(Qt::black));
        palette.setColor(group, QPalette::Highlight, disabled ? stroke : accent);
        // The accent is light in the dark scheme and dark in the light one.
        palette.setColor(group, QPalette::HighlightedText, dark ? window : QColor(Qt::white));
        palette.setColor(group, QPalette::Link, accent);
        palette.setColor(group, QPalette::LinkVisited, accent);
        // Fusion draws frames, bevels and separators from these.
        palette.setColor(group, QPalette::Light, dark ? panel.lighter(130) : QColor(Qt::white));
        // In the dark scheme this lies between the panel and Light: 115 percent of the panel's
        // brightness against 130.
        palette.setColor(group, QPalette::Midlight, dark ? panel.lighter(115) : panel);
        palette.setColor(group, QPalette::Mid, stroke);
        // The translucent stroke is laid a second time over its flattened self, so Dark stands out
        // more than Mid. With white at 0.1 over black, Mid is 0.1 and Dark is 0.1 + 0.9 × 0.1 =
        // 0.19.
        palette.setColor(group, QPalette::Dark, over(toQColor(Theme::stroke(), scheme), stroke));
        palette.setColor(group, QPalette::Shadow, dark ? QColor(0, 0, 0) : dim);
    }
    return palette;
}

bool isDark(const QPalette& palette)
{
    // Lightness is the mean of the strongest and weakest channels: (30, 30, 40) gives 35 of 255,
    // about 0.14, so dark. Exactly 0.5 counts as light.
    return palette.color(QPalette::Active, QPalette::Window).lightnessF() < 0.5;
}

} // namespace WindowPalette
