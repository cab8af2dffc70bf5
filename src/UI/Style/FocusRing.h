#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// The ring a control drawn by the interface shows while it holds the keyboard focus that the
// keyboard gave it (Tab, Shift+Tab): a click gives no ring, so pointing and clicking look as
// they always did.
namespace FocusRing {

constexpr double width = 2;

// Whether `widget` has the focus and the keyboard last moved the focus in its window.
bool shown(const QWidget& widget);

// Draws the ring just inside `shape`, a rectangle with corners of `radius`, in `color`.
void paint(QPainter& painter, const QRectF& shape, double radius, const QColor& color);

// Hides the ring in the window of `widget` whenever a mouse button is pressed in it: the
// ring shows the keyboard's way through the window, not where a click left the focus. For as
// long as `widget` lives.
void hideOnPointer(QWidget& widget);

} // namespace FocusRing
