#include "UI/Style/FocusRing.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace FocusRing {

bool shown(const QWidget& widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter& painter, const QRectF& shape, double radius, const QColor& color)
{
    const double inset = width / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    const double corner = std::max(0.0, radius - inset);
    painter.drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), corner, corner);
    painter.restore();
}

} // namespace FocusRing
