/*
 * Draws symbols from pictures kept by key, having Symbols make one only when its key is new;
 * pictures stay as long as the cache does.
 */
#include "UI/Sidebar/SymbolCache.h"

#include "Desktop/Symbols.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

void SymbolCache::paint(QPainter& painter, const QString& symbol, const QRectF& box, const QColor& color)
{
    const double side = std::min(box.width(), box.height());
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Whatever changes the pixels must be in the key, or a stale picture would be drawn.
    const QString key = symbol + QLatin1Char('|') + QString::number(side) + QLatin1Char('|') +
                        QString::number(color.rgba(), 16) + QLatin1Char('|') + QString::number(ratio);
    auto found = pictures_.find(key);
    if (found == pictures_.end())
        found = pictures_.insert(key, Symbols::pixmap(symbol, side, color, ratio));
    // The target is in logical units, the source in the pixmap's own pixels.
    painter.drawPixmap(QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side), *found,
                       QRectF(QPointF(0, 0), found->size()));
}
