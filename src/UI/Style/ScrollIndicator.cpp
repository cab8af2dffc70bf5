/*
 * Paints just the thumb of a scroll bar, taking its position and length from the style and its
 * width and opacity from whether it is in use.
 */
#include "UI/Style/ScrollIndicator.h"

#include "Chart/Theme.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {

constexpr int barWidth = 10;
constexpr double restingThumb = 5;
constexpr double hoveredThumb = 7;
constexpr double restingOpacity = 0.45;
constexpr double hoveredOpacity = 0.75;

} // namespace

ScrollIndicator::ScrollIndicator(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    // Makes Qt repaint the bar when the pointer enters or leaves.
    setAttribute(Qt::WA_Hover);
    // The thumb leaves most of the bar unpainted, so what lies beneath must be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize ScrollIndicator::sizeHint() const
{
    return {barWidth, QScrollBar::sizeHint().height()};
}

void ScrollIndicator::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // A drag can carry the pointer off the bar; the thumb stays wide until it is released.
    const bool active = underMouse() || isSliderDown();
    const double thumb = active ? hoveredThumb : restingThumb;
    QColor color = StyleColors::color(*this, Theme::textFaint());
    color.setAlphaF(float(color.alphaF() * (active ? hoveredOpacity : restingOpacity)));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The right edge stays put: in a bar 10 wide the thumb starts at 3.5 at rest and 1.5 when
    // active.
    const QRectF shape(width() - thumb - 1.5, slider.top() + 1, thumb, slider.height() - 2);
    painter.drawRoundedRect(shape, thumb / 2, thumb / 2);
}
