/*
 * Paints a blurred shape in a sibling widget kept under the overlay. An event filter on the
 * overlay calls follow(), which copies its place and visibility and asks for a repaint; paintEvent
 * then draws a cached image, rebuilt when the size or pixel ratio changes.
 */
#include "UI/Search/OverlayShadow.h"

#include "UI/Style/PhaseTransition.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

OverlayShadow::OverlayShadow(QWidget& overlay, Look look)
    : QWidget(overlay.parentWidget())
    , overlay_(overlay)
    , look_(look)
    , reach_(int(std::ceil(SoftShadow::reach(look.style.blurRadius))))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay.installEventFilter(this);
    follow();
}

bool OverlayShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &overlay_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayShadow::follow()
{
    const int drop = int(std::lround(look_.drop));
    // Grows the overlay's rectangle by the reach on each side, then shifts it down. With a reach
    // of 40 and a drop of 8, the top moves up 32 and the bottom down 48.
    setGeometry(overlay_.geometry().adjusted(-reach_, drop - reach_, reach_, drop + reach_));
    setVisible(overlay_.isVisible());
    if (isVisible())
        stackUnder(&overlay_);
    // Its fade changes with every move.
    update();
}

void OverlayShadow::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (shadow_.isNull() || shadow_.deviceIndependentSize() != QSizeF(size()) || shadow_.devicePixelRatio() != ratio) {
        // The drop is already in the widget's position, so inside it the shape starts at the reach
        // on both axes.
        const QRectF shape(reach_, reach_, overlay_.width(), overlay_.height());
        SoftShadow::cast(shadow_, size(), ratio, look_.style, [&](QPainter& painter) {
            QPainterPath path;
            path.addRoundedRect(shape, look_.cornerRadius, look_.cornerRadius);
            painter.drawPath(path);
        });
    }
    QPainter painter(this);
    // Fading is applied while drawing, so the cached image serves for every opacity.
    if (const auto* fade = qobject_cast<const PhaseTransition*>(overlay_.graphicsEffect()))
        painter.setOpacity(fade->opacity());
    painter.drawImage(QPointF(0, 0), shadow_);
}
