#pragma once

#include <QImage>

class QWidget;

// What `widget` paints over nothing, at `pixelRatio` device pixels a point: a pixel it leaves
// alone stays fully transparent, so its ink is every pixel with some opacity.
QImage drawnPixels(QWidget& widget, int pixelRatio = 1);
