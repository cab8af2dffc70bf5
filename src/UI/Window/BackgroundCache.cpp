/*
 * Keeps one rendered image of the background and copies from it just the area being repainted.
 */
#include "UI/Window/BackgroundCache.h"

#include "UI/Style/StyleColors.h"
#include "UI/Window/AppBackground.h"

#include <QPainter>
#include <QWidget>

void BackgroundCache::paint(QWidget& widget, const QRect& area)
{
    const ColorScheme scheme = StyleColors::scheme(widget);
    const qreal ratio = widget.devicePixelRatioF();
    // Rendering rounds up to whole pixels, hence toSize(): 101 points at 1.5 give 152 pixels,
    // which read back as 101.33 and round to 101.
    if (image_.isNull() || image_.deviceIndependentSize().toSize() != widget.size() ||
        image_.devicePixelRatio() != ratio || scheme_ != scheme) {
        image_ = AppBackground::render(widget.size(), ratio, scheme);
        scheme_ = scheme;
    }
    QPainter painter(&widget);
    // The source is in image pixels: at ratio 2, an area at (10, 20) is read from (20, 40).
    painter.drawImage(area, image_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}
