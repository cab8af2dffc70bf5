#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Our own drawings of the symbols that no freedesktop icon stands for, plus a plain dot for
// a name nobody knows, so that a symbol is never blank.
namespace SymbolPainter {

// Whether `symbol` has a drawing of its own here.
bool draws(const QString& symbol);

// Draws `symbol` (or the dot) in `color`, fitted into `box`.
void paint(QPainter& painter, const QString& symbol, const QRectF& box, const QColor& color);

} // namespace SymbolPainter
