/*
 * Keeps no state of its own: the ring depends on the focus and on the window attribute that Qt
 * sets when the keyboard moves the focus. A mouse press clears that attribute, and the next move
 * by keyboard brings the ring back.
 */
#include "UI/Style/FocusRing.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace FocusRing {

namespace {

class PointerWatch : public QObject {
public:
    explicit PointerWatch(QWidget& widget)
        : QObject(&widget)
        , widget_(widget)
    {
        // The filter sits on the application because a press may land on any widget of the window,
        // not just on this one.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        QWidget* window = widget_.window();
        if (static_cast<QWidget*>(watched)->window() != window ||
            !window->testAttribute(Qt::WA_KeyboardFocusChange))
            return false;
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        if (QWidget* focused = window->focusWidget())
            focused->update();
        // The press is only observed: it goes on to its target.
        return false;
    }

private:
    QWidget& widget_;
};

} // namespace

void hideOnPointer(QWidget& widget)
{
    new PointerWatch(widget);
}

bool shown(const QWidget& widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter& painter, const QRectF& shape, double radius, const QColor& color)
{
    // A pen is centred on its path: with a width of 2 the path moves in by 1, and a corner of
    // radius 6 is drawn with 5, so the stroke's outer edge follows the shape.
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
