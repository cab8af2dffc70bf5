#include "UI/Style/DecorativeSunburst.h"

#include "Desktop/QtColor.h"
#include "UI/Style/DecorativeRings.h"
#include "UI/Style/SoftShadow.h"
#include "UI/Style/StyleColors.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Black at 0.4 over wedges filled at 0.9: what the shadow sees of the drawing.
const SoftShadow::Style shadowStyle{18, 0.4 * DecorativeRings::fillOpacity};
constexpr double shadowDrop = 8;
// The shadow is blurred far more than a pixel: a quarter of a pixel per point is enough.
constexpr double shadowPixelsPerPoint = 0.25;

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The wedge's outline: the outer arc clockwise, then the inner arc back.
QPainterPath wedgePath(const DecorativeRings::Wedge& wedge, QPointF centre)
{
    const QRectF outer(centre - QPointF(wedge.outer, wedge.outer), QSizeF(2 * wedge.outer, 2 * wedge.outer));
    const QRectF inner(centre - QPointF(wedge.inner, wedge.inner), QSizeF(2 * wedge.inner, 2 * wedge.inner));
    const double sweep = degrees(wedge.end - wedge.start);
    // Qt's arcs turn counter-clockwise on screen for positive angles.
    QPainterPath path;
    path.arcMoveTo(outer, -degrees(wedge.start));
    path.arcTo(outer, -degrees(wedge.start), -sweep);
    path.arcTo(inner, -degrees(wedge.end), sweep);
    path.closeSubpath();
    return path;
}

} // namespace

// Draws the rings' shadow around the widget, past its edges, then the widget over it.
class DecorativeSunburst::Shadow : public QGraphicsEffect {
public:
    explicit Shadow(DecorativeSunburst& owner)
        : QGraphicsEffect(&owner)
        , owner_(owner)
    {
    }

    QRectF boundingRectFor(const QRectF& rect) const override
    {
        const ShadowReach reach = shadowReach();
        return rect.adjusted(-reach.side, -reach.above, reach.side, reach.below);
    }

protected:
    void draw(QPainter* painter) override
    {
        owner_.paintShadow(*painter);
        drawSource(painter);
    }

private:
    DecorativeSunburst& owner_;
};

DecorativeSunburst::DecorativeSunburst(int side, QWidget* parent)
    : QWidget(parent)
    , clock_(DecorativeRings::secondsNow)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGraphicsEffect(new Shadow(*this));
    frames_.setTimerType(Qt::PreciseTimer);
    frames_.setInterval(1000 / framesPerSecond);
    connect(&frames_, &QTimer::timeout, this, &DecorativeSunburst::nextFrame);
}

DecorativeSunburst::~DecorativeSunburst() = default;

DecorativeSunburst::ShadowReach DecorativeSunburst::shadowReach()
{
    const int reach = int(std::ceil(SoftShadow::reach(shadowStyle.blurRadius)));
    return {reach, std::max(0, reach - int(shadowDrop)), reach + int(shadowDrop)};
}

void DecorativeSunburst::setClock(std::function<double()> clock)
{
    clock_ = std::move(clock);
    moment_ = clock_();
    update();
}

void DecorativeSunburst::nextFrame()
{
    moment_ = clock_();
    // Scrolled out of sight: nothing to draw this time.
    if (!visibleRegion().isEmpty())
        update();
}

void DecorativeSunburst::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    moment_ = clock_();
    frames_.start();
}

void DecorativeSunburst::hideEvent(QHideEvent* event)
{
    // Also sent when the window is minimised, though the widget stays "visible" then.
    frames_.stop();
    QWidget::hideEvent(event);
}

void DecorativeSunburst::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

void DecorativeSunburst::paintEvent(QPaintEvent*)
{
    const double radius = std::min(width(), height()) / 2.0;
    const QPointF centre(width() / 2.0, height() / 2.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DecorativeRings::Wedge& wedge :
         DecorativeRings::wedges(moment_, radius, StyleColors::scheme(*this))) {
        QColor color = toQColor(wedge.color);
        color.setAlphaF(float(DecorativeRings::fillOpacity));
        painter.fillPath(wedgePath(wedge, centre), color);
    }
    ++framesPainted_;
}

void DecorativeSunburst::paintShadow(QPainter& painter)
{
    const double radius = std::min(width(), height()) / 2.0;
    const double side = 2 * (radius + SoftShadow::reach(shadowStyle.blurRadius));
    if (radius != shadowRadius_) {
        // Each ring at rest; a blur does not care which way its shape is turned.
        const QPointF middle(side / 2, side / 2);
        for (int r = 0; r < int(ringShadows_.size()); ++r) {
            SoftShadow::cast(ringShadows_[size_t(r)], QSizeF(side, side), shadowPixelsPerPoint, shadowStyle,
                             [&](QPainter& p) {
                                 for (const DecorativeRings::Wedge& wedge :
                                      DecorativeRings::wedges(0, radius, ColorScheme::dark)) {
                                     if (wedge.ring == r)
                                         p.drawPath(wedgePath(wedge, middle));
                                 }
                             });
            ringShadows_[size_t(r)].setDevicePixelRatio(1);
        }
        shadowFrame_ = QImage(ringShadows_[0].size(), QImage::Format_ARGB32_Premultiplied);
        shadowRadius_ = radius;
    }
    if (shadowFrame_.isNull())
        return;

    // The rings' shadows add up where they overlap, as the shadow of the whole drawing would.
    shadowFrame_.fill(Qt::transparent);
    {
        QPainter frame(&shadowFrame_);
        frame.setRenderHint(QPainter::SmoothPixmapTransform);
        frame.setCompositionMode(QPainter::CompositionMode_Plus);
        const QPointF middle(shadowFrame_.width() / 2.0, shadowFrame_.height() / 2.0);
        const QRectF whole(-middle, QSizeF(shadowFrame_.size()));
        for (int r = 0; r < int(ringShadows_.size()); ++r) {
            frame.save();
            frame.translate(middle);
            frame.rotate(degrees(DecorativeRings::baseAngle(r, moment_) - DecorativeRings::baseAngle(r, 0)));
            frame.drawImage(whole, ringShadows_[size_t(r)]);
            frame.restore();
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(width() / 2.0, height() / 2.0 + shadowDrop);
    painter.drawImage(QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side)), shadowFrame_);
    painter.restore();
}
