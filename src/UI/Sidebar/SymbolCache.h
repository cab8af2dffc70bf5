#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// Symbols drawn over and over, one on each row of a list: each is made once per size,
// colour and pixel ratio and kept as a picture.
class SymbolCache {
public:
    // Draws `symbol` in `color`, fitted into the square in the middle of `box`.
    void paint(QPainter& painter, const QString& symbol, const QRectF& box, const QColor& color);

private:
    QHash<QString, QPixmap> pictures_;
};
