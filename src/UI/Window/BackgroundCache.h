#pragma once

#include "Model/Color.h"

#include <QImage>

class QRect;
class QWidget;

// The window's background, rendered again only when the size, the pixel ratio or the scheme
// changes: an ordinary repaint copies what was rendered.
class BackgroundCache {
public:
    // Paints `area` of `widget` with its background.
    void paint(QWidget& widget, const QRect& area);

private:
    QImage image_;
    ColorScheme scheme_ = ColorScheme::dark;
};
