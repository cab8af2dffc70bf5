/*
 * Draws a ring of fading spokes and turns it by a timer. Each tick moves step_ on by one and asks
 * for a repaint, and paintEvent sets each spoke's opacity by its distance behind step_. Showing
 * the widget starts the timer and hiding it stops it.
 */
#include "UI/Bars/BusyIndicator.h"

#include "Chart/Theme.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>

#include <cmath>
#include <numbers>

BusyIndicator::BusyIndicator(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    turn_.setInterval(1000 / stepsPerSecond);
    connect(&turn_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % spokes;
        update();
    });
}

QSize BusyIndicator::sizeHint() const
{
    return {side, side};
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    turn_.start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    turn_.stop();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double outer = side / 2.0 - 1;
    const double inner = outer * 0.45;
    QColor color = StyleColors::color(*this, Theme::textDim());
    const double alpha = color.alphaF();
    for (int i = 0; i < spokes; ++i) {
        // The spoke of this step is the brightest; those behind it fade.
        const int age = (step_ - i + spokes) % spokes;
        // Age 0 keeps the full alpha and age 7, the oldest, a fifth of it: 1 - 0.8 * 7 / 7 = 0.2.
        color.setAlphaF(float(alpha * (1.0 - 0.8 * age / (spokes - 1))));
        painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The quarter turn back puts spoke 0 at the top; y grows downwards, so rising angles run
        // clockwise.
        const double angle = 2 * std::numbers::pi * i / spokes - std::numbers::pi / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + direction * inner, centre + direction * outer);
    }
}
