/*
 * Paints a bar's translucent background, then a hairline along its top or bottom edge.
 */
#include "UI/Bars/BarSurface.h"

#include "Chart/Theme.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>

BarSurface::BarSurface(Edge hairline, QWidget* parent)
    : QWidget(parent)
    , hairline_(hairline)
{
}

void BarSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor surface = StyleColors::color(*this, Theme::bgElevated());
    surface.setAlphaF(0.6f);
    painter.fillRect(rect(), surface);
    // Rows count from 0, so a bar 40 high has its bottom hairline at 39.
    const int y = hairline_ == Edge::top ? 0 : height() - 1;
    painter.fillRect(QRect(0, y, width(), 1), StyleColors::color(*this, Theme::hairline()));
}
