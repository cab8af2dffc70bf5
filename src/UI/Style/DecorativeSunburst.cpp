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
// Device rows per band of the rings (see paint).
constexpr double bandRows = 48;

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

// Lays `image` (a square picture of a ring, its centre at its middle) down on `painter` with
// its centre at `centre`, turned by `angle` radians and `size` points across.
void drawTurned(QPainter& painter, const QImage& image, QPointF centre, double angle, double size)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(degrees(angle));
    painter.drawImage(QRectF(-size / 2, -size / 2, size, size), image);
    painter.restore();
}

} // namespace

// Lays the ornament down over the widget and past its edges, where its shadow falls.
class DecorativeSunburst::Drawing : public QGraphicsEffect {
public:
    explicit Drawing(DecorativeSunburst& owner)
        : QGraphicsEffect(&owner)
        , owner_(owner)
    {
    }

    // The drawing reaches past the widget on every side. A change to the rings alone (asked
    // for as a square just inside the widget) stays within that square.
    QRectF boundingRectFor(const QRectF& rect) const override
    {
        if (rect.size() != QSizeF(owner_.size()))
            return rect;
        const ShadowReach reach = shadowReach();
        return rect.adjusted(-reach.side, -reach.above, reach.side, reach.below);
    }

protected:
    void draw(QPainter* painter) override { owner_.paint(*painter); }

private:
    DecorativeSunburst& owner_;
};

DecorativeSunburst::DecorativeSunburst(int side, QWidget* parent)
    : QWidget(parent)
    , clock_(DecorativeRings::secondsNow)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGraphicsEffect(new Drawing(*this));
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
    if (visibleRegion().isEmpty())
        return;
    // Most frames leave the shadow as it stands: only the rings' square is drawn again.
    if (shadowStandsStill(devicePixelRatioF()))
        update(rect().adjusted(1, 1, -1, -1));
    else
        update();
}

QRectF DecorativeSunburst::drawingArea() const
{
    const ShadowReach reach = shadowReach();
    return QRectF(rect()).adjusted(-reach.side, -reach.above, reach.side, reach.below);
}

double DecorativeSunburst::radius() const
{
    return std::min(width(), height()) / 2.0;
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
    // The picture is drawn again for the new scheme.
    if (event->type() == QEvent::PaletteChange)
        update();
}

void DecorativeSunburst::paint(QPainter& painter)
{
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    drawShadow(pixelRatio);
    painter.drawImage(drawingArea().topLeft(), shadowLayer_);
    drawRings(pixelRatio, StyleColors::scheme(*this));
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Qt hands a fill of more than 96 rows to its thread pool; for pictures this small the
    // hand-off costs more than the work, so the rings go down in bands of fewer rows.
    const double band = bandRows / pixelRatio;
    for (double top = 0; top < height(); top += band) {
        painter.save();
        painter.setClipRect(QRectF(0, top, width(), band), Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int r = 0; r < int(rings_.size()); ++r) {
            drawTurned(painter, rings_[size_t(r)], centre, DecorativeRings::baseAngle(r, moment_),
                       rings_[size_t(r)].deviceIndependentSize().width());
        }
        painter.restore();
    }
    ++framesPainted_;
}

void DecorativeSunburst::drawRings(qreal pixelRatio, ColorScheme scheme)
{
    const double radius = this->radius();
    const RingsKey key{radius, pixelRatio, scheme};
    if (key == ringsKey_)
        return;
    ringsKey_ = key;
    for (int r = 0; r < int(rings_.size()); ++r) {
        // A pixel to spare around the ring for its antialiased edge.
        const double side = 2 * (DecorativeRings::rings[size_t(r)].outer * radius + 1);
        QImage& ring = rings_[size_t(r)];
        ring = QImage((QSizeF(side, side) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        ring.setDevicePixelRatio(pixelRatio);
        ring.fill(Qt::transparent);
        QPainter painter(&ring);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF middle(side / 2, side / 2);
        for (const DecorativeRings::Wedge& wedge : DecorativeRings::ringAtRest(r, radius, scheme)) {
            QColor color = toQColor(wedge.color);
            color.setAlphaF(float(DecorativeRings::fillOpacity));
            painter.fillPath(wedgePath(wedge, middle), color);
        }
    }
}

bool DecorativeSunburst::shadowStandsStill(qreal pixelRatio) const
{
    if (shadowRadius_ != radius() || shadowLayer_.devicePixelRatio() != pixelRatio ||
        shadowLayer_.size() != (drawingArea().size() * pixelRatio).toSize())
        return false;
    // Blurred nine points deep, a ring's shadow looks the same until the ring has turned a
    // pixel at its edge: it is cast again only then, a few times a second.
    for (int r = 0; r < int(ringShadows_.size()); ++r) {
        const double edge = DecorativeRings::rings[size_t(r)].outer * radius() * pixelRatio;
        const double turned = std::remainder(DecorativeRings::baseAngle(r, moment_) - shadowAngles_[size_t(r)],
                                             2 * std::numbers::pi);
        if (std::abs(turned) * edge >= 1)
            return false;
    }
    return true;
}

void DecorativeSunburst::drawShadow(qreal pixelRatio)
{
    if (shadowStandsStill(pixelRatio))
        return;
    const double radius = this->radius();
    const double side = 2 * (radius + SoftShadow::reach(shadowStyle.blurRadius));
    if (radius != shadowRadius_) {
        const QPointF middle(side / 2, side / 2);
        for (int r = 0; r < int(ringShadows_.size()); ++r) {
            SoftShadow::cast(ringShadows_[size_t(r)], QSizeF(side, side), shadowPixelsPerPoint, shadowStyle,
                             [&](QPainter& p) {
                                 for (const DecorativeRings::Wedge& wedge :
                                      DecorativeRings::ringAtRest(r, radius, ColorScheme::dark))
                                     p.drawPath(wedgePath(wedge, middle));
                             });
            ringShadows_[size_t(r)].setDevicePixelRatio(1);
        }
        shadowFrame_ = QImage(ringShadows_[0].size(), QImage::Format_ARGB32_Premultiplied);
        shadowRadius_ = radius;
    }

    // The rings' shadows add up where they overlap, as the shadow of the whole drawing would.
    shadowFrame_.fill(Qt::transparent);
    {
        QPainter frame(&shadowFrame_);
        frame.setRenderHint(QPainter::SmoothPixmapTransform);
        frame.setCompositionMode(QPainter::CompositionMode_Plus);
        const QPointF middle(shadowFrame_.width() / 2.0, shadowFrame_.height() / 2.0);
        for (int r = 0; r < int(ringShadows_.size()); ++r) {
            shadowAngles_[size_t(r)] = DecorativeRings::baseAngle(r, moment_);
            drawTurned(frame, ringShadows_[size_t(r)], middle, shadowAngles_[size_t(r)], shadowFrame_.width());
        }
    }
    const QRectF area = drawingArea();
    const QSize pixels = (area.size() * pixelRatio).toSize();
    if (shadowLayer_.size() != pixels)
        shadowLayer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    shadowLayer_.setDevicePixelRatio(pixelRatio);
    shadowLayer_.fill(Qt::transparent);
    QPainter layer(&shadowLayer_);
    layer.translate(-area.topLeft());
    layer.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(width() / 2.0, height() / 2.0 + shadowDrop);
    layer.drawImage(QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side)), shadowFrame_);
}
