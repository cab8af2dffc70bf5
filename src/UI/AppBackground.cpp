#include "UI/AppBackground.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"

#include <QPainter>
#include <QRadialGradient>

namespace AppBackground {

void paint(QPainter& painter, const QRectF& area, ColorScheme scheme)
{
    painter.fillRect(area, toQColor(Theme::bg(), scheme));

    const Theme::Glow glow = Theme::backgroundGlow(scheme);
    const QPointF centre(area.left() + glow.centreX * area.width(), area.top() + glow.centreY * area.height());
    // The gradient runs from the start radius to the end radius: inside the start it is the
    // centre colour, beyond the end fully transparent.
    QRadialGradient gradient(centre, glow.endRadius);
    const double start = glow.startRadius / glow.endRadius;
    QColor clear = toQColor(glow.centre);
    clear.setAlpha(0);
    gradient.setColorAt(0, toQColor(glow.centre));
    gradient.setColorAt(start, toQColor(glow.centre));
    gradient.setColorAt(1, clear);
    painter.fillRect(area, gradient);
}

} // namespace AppBackground
