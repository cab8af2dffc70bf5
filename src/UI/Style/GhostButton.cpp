/*
 * Sizes and paints a button made of an optional symbol and a label, centred together. The size
 * hints and the painting share the same measures, so a change to paddings, gap or symbol size must
 * reach both. Colours and opacity are worked out anew at each paint from prominence, hover
 * progress, pressed state and colour scheme. When the layout gives less than the size hint, the
 * label is shortened first and then dropped, while the symbol stays.
 */
#include "UI/Style/GhostButton.h"

#include "Desktop/Symbols.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/HoverProgress.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double symbolGap = 6;

} // namespace

GhostButton::GhostButton(const QString& text, const QString& symbol, QWidget* parent)
    : DrawnButton(parent)
    , label_(GhostButtonLook::fontSize, QFont::Medium)
    , symbol_(symbol)
    , hover_(new HoverProgress(*this, GhostButtonLook::hoverMilliseconds))
{
    setText(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GhostButton::setLabelStyle(const TextStyle& style)
{
    label_ = style;
    updateGeometry();
    update();
}

void GhostButton::setSymbol(const QString& symbol)
{
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    updateGeometry();
    update();
}

void GhostButton::setProminent(bool prominent)
{
    prominent_ = prominent;
    update();
}

double GhostButton::hoverProgress() const
{
    return hover_->value();
}

GhostButtonLook GhostButton::look() const
{
    return GhostButtonLook::of(prominent_, hover_->value(), isDown(), StyleColors::scheme(*this));
}

double GhostButton::symbolRoom() const
{
    if (symbol_.isEmpty())
        return 0;
    return label_.height() + (text().isEmpty() ? 0 : symbolGap);
}

QString GhostButton::shownText() const
{
    // Negative in a very narrow button; the label then comes out empty, as the room is less than
    // an ellipsis needs.
    const double room = width() - 2 * GhostButtonLook::horizontalPadding - symbolRoom();
    // Measured as it is drawn, so that a label that fits is never cut for a rounding.
    if (label_.width(text()) <= room + 0.5)
        return text();
    const QString ellipsis = QStringLiteral("\u2026");
    const QString cut = room < label_.width(ellipsis) ? QString() : label_.elided(text(), Qt::ElideRight, room);
    // Beside a symbol, an ellipsis alone says nothing: the symbol stays alone.
    return cut == ellipsis && !symbol_.isEmpty() ? QString() : cut;
}

QSize GhostButton::sizeHint() const
{
    const double width = 2 * GhostButtonLook::horizontalPadding + label_.width(text()) + symbolRoom();
    const double height = label_.height() + 2 * GhostButtonLook::verticalPadding;
    // Rounded up, since rounding down could leave the label short of room.
    return {int(std::ceil(width)), int(std::ceil(height))};
}

QSize GhostButton::minimumSizeHint() const
{
    // With no text there is nothing to give up, so the button can't shrink below its full size.
    if (text().isEmpty())
        return sizeHint();
    // A button with a symbol can give its whole label up; one without keeps an ellipsis.
    const double label = symbol_.isEmpty() ? label_.width(QStringLiteral("\u2026")) : label_.height();
    return {int(std::ceil(2 * GhostButtonLook::horizontalPadding + label)), sizeHint().height()};
}

void GhostButton::enterEvent(QEnterEvent* event)
{
    hover_->setHovered(true);
    DrawnButton::enterEvent(event);
}

void GhostButton::leaveEvent(QEvent* event)
{
    hover_->setHovered(false);
    DrawnButton::leaveEvent(event);
}

void GhostButton::paintEvent(QPaintEvent*)
{
    const GhostButtonLook style = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled button fades as a whole, on top of the opacity its look already has.
    painter.setOpacity(isEnabled() ? style.opacity : style.opacity * 0.45);

    const QRectF shape = QRectF(rect());
    QPainterPath outline;
    outline.addRoundedRect(shape, GhostButtonLook::cornerRadius, GhostButtonLook::cornerRadius);
    painter.fillPath(outline, style.fill);
    if (style.border.alpha() > 0) {
        painter.setPen(QPen(style.border, 1));
        // Moved in by half the pen's width, so the one-point line lies wholly inside the widget
        // instead of being cut at its edge.
        painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), GhostButtonLook::cornerRadius - 0.5,
                                GhostButtonLook::cornerRadius - 0.5);
    }

    const double symbolSide = symbol_.isEmpty() ? 0 : label_.height();
    const QString label = shownText();
    const double textWidth = label.isEmpty() ? 0 : label_.width(label);
    // The gap counts only when both parts show, so a symbol whose label was dropped is centred
    // alone.
    const double contentWidth = symbolSide + textWidth + (symbolSide > 0 && textWidth > 0 ? symbolGap : 0);
    double x = shape.center().x() - contentWidth / 2;
    if (symbolSide > 0) {
        // The symbol is drawn at nine tenths of its square and centred in it: 18 in a square of
        // 20, with 1 to spare on each side.
        const double side = symbolSide * 0.9;
        Symbols::paint(painter, symbol_, QRectF(x + (symbolSide - side) / 2, shape.center().y() - side / 2, side, side),
                       style.label);
        x += symbolSide + symbolGap;
    }
    if (textWidth > 0) {
        painter.setPen(style.label);
        // One point wider than measured, so that rounding can't cut the last letter.
        label_.draw(painter, QRectF(x, shape.top(), textWidth + 1, shape.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    label);
    }
    if (showsFocusRing()) {
        // The ring is drawn at full strength, whatever opacity the button itself has.
        painter.setOpacity(1);
        const double inset = style.focusRingInset;
        FocusRing::paint(painter, shape.adjusted(inset, inset, -inset, -inset),
                         std::max(0.0, GhostButtonLook::cornerRadius - inset), style.focusRing);
    }
}
