#include "UI/DrawnPixels.h"

#include <QWidget>

QImage drawnPixels(QWidget& widget, int pixelRatio)
{
    QImage image(widget.size() * pixelRatio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    // Without its background, which a widget drawn alone would otherwise fill first.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
