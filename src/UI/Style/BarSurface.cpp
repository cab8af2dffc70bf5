/*
 * Paints a bar's translucent background with a one-pixel hairline along its top or bottom edge.
 */
#include "UI/Style/BarSurface.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Model/DisplaySettings.h"

#include <QPainter>

BarSurface::BarSurface(Edge hairline, QWidget* parent)
    : QWidget(parent)
    , hairline_(hairline)
{
}

void BarSurface::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = DisplaySettings::shared().effectiveScheme();
    QPainter painter(this);
    QColor surface = toQColor(Theme::bgElevated(), scheme);
    surface.setAlphaF(0.6f);
    painter.fillRect(rect(), surface);
    // The last pixel row is height() - 1: 39 for a bar 40 high.
    const int y = hairline_ == Edge::top ? 0 : height() - 1;
    painter.fillRect(QRect(0, y, width(), 1), toQColor(Theme::hairline(), scheme));
}
