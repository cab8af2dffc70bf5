/*
 * Paints one target as a card, with the widget's enabled state taken from whether the target is
 * available. setTarget() stores the target and sets that state, which then decides the cursor, the
 * opacity and whether entering lights the card up. Enter and leave events steer one hover value,
 * and paintEvent() derives the scale, the fill and the colours from it. card() gives the shape at
 * rest to both painting and hit testing, so what is drawn and what is clicked agree.
 */
#include "UI/Welcome/TargetCard.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Desktop/Symbols.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/HoverProgress.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double inset = 14;
constexpr double cornerRadius = 12;
// At full hover 196 grows to about 198.9 and 90 to 91.35, so at most 1.5 is added on a side,
// within the 2 that growRoom keeps free. A larger scale needs more room there, or the widget's
// edge cuts the card.
constexpr double grownScale = 1.015;
constexpr int hoverMilliseconds = 140;
constexpr double symbolSize = 18;
constexpr double symbolFrameHeight = 22;
constexpr double placeGap = 2;
constexpr double unavailableOpacity = 0.4;


QPainterPath roundedShape(const QRectF& card)
{
    QPainterPath path;
    path.addRoundedRect(card, cornerRadius, cornerRadius);
    return path;
}

} // namespace

TargetCard::TargetCard(QWidget* parent)
    : DrawnButton(parent)
    , target_{}
    , title_(13.5, QFont::Medium)
    , place_(10.5)
    , hover_(new HoverProgress(*this, hoverMilliseconds))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TargetCard::setTarget(const WelcomeViewModel::Target& target)
{
    target_ = target;
    setEnabled(target.available);
    setCursor(target.available ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The pointer may be resting on the card when its target becomes unavailable, and the
    // highlight must not outlast that.
    if (!target.available)
        hover_->setHovered(false);
    setAccessibleName(target.accessibleName);
    setAccessibleDescription(target.shownPath);
    update();
}

double TargetCard::hoverProgress() const
{
    return hover_->value();
}

QSize TargetCard::sizeHint() const
{
    // 196 + 4 by 90 + 4, thus 200 by 94.
    return {cardWidth + 2 * growRoom, cardHeight + 2 * growRoom};
}

QRectF TargetCard::card() const
{
    // Centred rather than placed at growRoom, so the card keeps its size and its middle whatever
    // size the widget is given.
    return QRectF(QRectF(rect()).center() - QPointF(cardWidth / 2.0, cardHeight / 2.0), QSizeF(cardWidth, cardHeight));
}

QString TargetCard::shownTitle() const
{
    // The text has 196 - 2 * 14 = 168 to fit in. Line breaks go first, as the title is drawn on a
    // single line.
    return title_.elided(PlainText::oneLine(target_.title), Qt::ElideRight, cardWidth - 2 * inset);
}

QString TargetCard::shownPlace() const
{
    return place_.elided(PlainText::oneLine(target_.shownPath), Qt::ElideLeft, cardWidth - 2 * inset);
}

bool TargetCard::hitButton(const QPoint& position) const
{
    // Clicks in the room around the card or outside its rounded corners do not count, and the
    // growth under the pointer does not widen the target.
    return roundedShape(card()).contains(QPointF(position));
}

void TargetCard::enterEvent(QEnterEvent* event)
{
    // Only a card that leads somewhere lights up.
    if (isEnabled())
        hover_->setHovered(true);
    DrawnButton::enterEvent(event);
}

void TargetCard::leaveEvent(QEvent* event)
{
    hover_->setHovered(false);
    DrawnButton::leaveEvent(event);
}

void TargetCard::paintEvent(QPaintEvent*)
{
    const double hover = hover_->value();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : unavailableOpacity);
    // Moving the origin to the middle, scaling and moving it back makes the card grow evenly on
    // all sides; scaling alone would push it right and down from the top left corner.
    const QPointF middle = QRectF(rect()).center();
    painter.translate(middle);
    painter.scale(1 + (grownScale - 1) * hover, 1 + (grownScale - 1) * hover);
    painter.translate(-middle);

    const QRectF shape = card();
    QColor fill = StyleColors::color(*this, Theme::panel());
    // The alpha runs from 0.62 at rest through 0.81 at half hover to 1.
    fill.setAlphaF(float(0.62 + (1 - 0.62) * hover));
    painter.fillPath(roundedShape(shape), fill);
    QColor accentBorder = StyleColors::color(*this, Theme::accent());
    accentBorder.setAlphaF(0.45f);
    painter.setPen(QPen(StyleColors::mix(StyleColors::color(*this, Theme::hairline()), accentBorder, hover), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    if (showsFocusRing())
        FocusRing::paint(painter, shape, cornerRadius, StyleColors::color(*this, Theme::accent()));

    const QRectF content = shape.adjusted(inset, inset, -inset, -inset);
    const QColor symbolColor = StyleColors::mix(StyleColors::color(*this, Theme::textDim()),
                                                StyleColors::color(*this, Theme::accent()), hover);
    Symbols::paint(painter, target_.symbol,
                   QRectF(content.left(), content.top() + (symbolFrameHeight - symbolSize) / 2, symbolSize, symbolSize),
                   symbolColor);

    // The two lines sit at the bottom of the card.
    const QRectF placeLine(content.left(), content.bottom() - place_.height(), content.width(), place_.height());
    // Stacked upwards from the place's line, so a taller font moves the title up instead of
    // pushing text out of the bottom.
    const QRectF titleLine(content.left(), placeLine.top() - placeGap - title_.height(), content.width(),
                           title_.height());
    painter.setPen(StyleColors::color(*this, Theme::text()));
    title_.draw(painter, titleLine, Qt::AlignLeft | Qt::AlignVCenter, shownTitle());
    painter.setPen(StyleColors::color(*this, Theme::textFaint()));
    place_.draw(painter, placeLine, Qt::AlignLeft | Qt::AlignVCenter, shownPlace());
}
