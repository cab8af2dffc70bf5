/*
 * Draws a breadcrumb as an optional chevron followed by a title box, and keeps clicks, hover and
 * the focus ring to that box, whose geometry comes from titleBox. The size hints add frameWidth to
 * the whole or the least title width. Once the crumb has its width, shownTitle cuts the name to
 * what the frame leaves.
 */
#include "UI/Bars/CrumbButton.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Desktop/Symbols.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextStyle.h"

#include <QHoverEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

CrumbButton::CrumbButton(const QString& name, bool withChevron, bool isLast, QWidget* parent)
    : DrawnButton(parent)
    , withChevron_(withChevron)
    , isLast_(isLast)
    , title_(fontSize, isLast ? QFont::DemiBold : QFont::Normal)
{
    setText(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double CrumbButton::chevronWidth() const
{
    return withChevron_ ? chevronSize + chevronGap : 0;
}

QRectF CrumbButton::titleBox() const
{
    return QRectF(chevronWidth(), 0, width() - chevronWidth(), height());
}

double CrumbButton::titleWidth() const
{
    return title_.width(text());
}

double CrumbButton::leastTitleWidth() const
{
    // A name of one code unit or none has nothing to cut.
    if (text().size() < 2)
        return titleWidth();
    // A surrogate pair takes two code units, so both are kept; left(1) would leave half a
    // character.
    const QString least = text().left(text().front().isHighSurrogate() ? 2 : 1) + QChar(0x2026);
    // The ellipsis can be wider than the letters it replaces, so the least is capped at the whole
    // name's width.
    return std::min(titleWidth(), title_.width(least));
}

double CrumbButton::frameWidth() const
{
    // With a chevron this is 10 + 3 + 2 * 7 = 27, so a crumb 100 wide leaves 73 for its name.
    return chevronWidth() + 2 * horizontalPadding;
}

QString CrumbButton::shownTitle() const
{
    const double room = width() - frameWidth();
    // Measured as it is drawn, so that a name that fits is never cut for a rounding.
    if (titleWidth() <= room + 0.5)
        return text();
    return title_.elided(text(), Qt::ElideRight, room);
}

QSize CrumbButton::sizeHint() const
{
    const double height = title_.height() + 2 * verticalPadding;
    // Rounded up, since a fraction lost here would take room from the name.
    return {int(std::ceil(frameWidth() + titleWidth())), int(std::ceil(height))};
}

QSize CrumbButton::minimumSizeHint() const
{
    return {int(std::ceil(frameWidth() + leastTitleWidth())), sizeHint().height()};
}

bool CrumbButton::hitButton(const QPoint& position) const
{
    return titleBox().contains(position);
}

void CrumbButton::setHover(bool hover)
{
    // Hover moves arrive in a stream; only a change of state repaints.
    if (hover == hover_)
        return;
    hover_ = hover;
    update();
}

bool CrumbButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Moving from the box onto the chevron stays inside the widget and sends no HoverLeave, so
        // each move tests the position.
        setHover(titleBox().contains(static_cast<QHoverEvent*>(event)->position()));
        break;
    case QEvent::HoverLeave:
        setHover(false);
        break;
    default:
        break;
    }
    return DrawnButton::event(event);
}

void CrumbButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (withChevron_) {
        Symbols::paint(painter, QStringLiteral("chevron.compact.right"),
                       QRectF(0, (height() - chevronSize) / 2, chevronSize, chevronSize),
                       StyleColors::color(*this, Theme::textFaint()));
    }
    const QRectF box = titleBox();
    // The displayed folder's crumb never lights up.
    if (hover_ && !isLast_) {
        QPainterPath shape;
        shape.addRoundedRect(box, cornerRadius, cornerRadius);
        painter.fillPath(shape, whiteAt(hoverOpacity));
    }
    painter.setPen(StyleColors::color(*this, isLast_ ? Theme::text() : Theme::textDim()));
    title_.draw(painter, box.adjusted(horizontalPadding, 0, -horizontalPadding, 0), Qt::AlignCenter,
                      shownTitle());
    if (showsFocusRing())
        FocusRing::paint(painter, box, cornerRadius, StyleColors::color(*this, Theme::accent()));
}
