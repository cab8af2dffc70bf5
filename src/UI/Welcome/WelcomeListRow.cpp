/*
 * Draws a whole list row by hand, except for the forget button, which is a child widget laid over
 * it. The widths are worked out from the right: the figures take what their wider text needs, the
 * forget button its own side if there is one, and the name and place are cut to what remains.
 * textColumn() holds that sum, and the painting and the shortened texts both go through it. One
 * hover value drives the band, the border and the symbol, and the forget button reads it too for
 * its opacity.
 */
#include "UI/Welcome/WelcomeListRow.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/HoverProgress.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double horizontalInset = 12;
constexpr double verticalInset = 8;
constexpr double spacing = 10;
// The least room between the name and the figures: a flexible space of at least 10 with the
// spacing on both sides.
constexpr double nameToFigures = spacing + 10 + spacing;
constexpr double cornerRadius = 9;
constexpr int hoverMilliseconds = 120;
constexpr double symbolFrame = 16;
constexpr double symbolSize = 12;
constexpr double lineGap = 1;
constexpr double forgetSymbol = 9;
constexpr double forgetInset = 4;
// 9 + 2 * 4 = 17, so the area to click is larger than the cross itself.
constexpr int forgetSide = int(forgetSymbol + 2 * forgetInset);


} // namespace

// The small cross that forgets a recent scan: faint, seen as much as its row is hovered (the
// row's repaint covers it), and wholly while it has the focus.
class WelcomeListRow::ForgetButton : public DrawnButton {
public:
    explicit ForgetButton(WelcomeListRow& row)
        : DrawnButton(&row)
        , row_(row)
    {
        setFixedSize(forgetSide, forgetSide);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With keyboard focus the cross shows at full strength even if the pointer is elsewhere;
        // otherwise it fades together with the row.
        painter.setOpacity(showsFocusRing() ? 1.0 : row_.hoverProgress());
        const QRectF box = QRectF(rect()).adjusted(forgetInset, forgetInset, -forgetInset, -forgetInset);
        Symbols::paint(painter, QStringLiteral("xmark"), box, StyleColors::color(*this, Theme::textFaint()));
        painter.setOpacity(1);
        // Half the side as the radius turns the ring into a circle around the square button.
        if (showsFocusRing())
            FocusRing::paint(painter, QRectF(rect()), forgetSide / 2.0, StyleColors::color(*this, Theme::accent()));
    }

private:
    WelcomeListRow& row_;
};

WelcomeListRow::WelcomeListRow(const WelcomeRowsModel::Row& row, const QString& forgetToolTip, QWidget* parent)
    : DrawnButton(parent)
    , row_(row)
    , nameStyle_(13, QFont::Medium)
    , placeStyle_(10.5)
    , sizeStyle_(12.5, QFont::Medium)
    , noteStyle_(10)
    , hover_(new HoverProgress(*this, hoverMilliseconds))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(row.accessibleName);
    // An empty forget name marks a row that cannot be forgotten. forget_ then stays null, and the
    // layout methods test it before making room for the button.
    if (!row.forgetName.isEmpty()) {
        forget_ = new ForgetButton(*this);
        forget_->setToolTip(forgetToolTip);
        forget_->setAccessibleName(row.forgetName);
        // The button's click is passed on as a signal of its own, so a listener can tell it from
        // the row's clicked().
        connect(forget_, &QAbstractButton::clicked, this, &WelcomeListRow::forgetClicked);
    }
}

QAbstractButton* WelcomeListRow::forgetButton() const
{
    return forget_;
}

double WelcomeListRow::hoverProgress() const
{
    return hover_->value();
}

QSize WelcomeListRow::sizeHint() const
{
    // The height follows the taller of the two stacks, name over place or size over note, and is
    // rounded up so that a fraction of a pixel is not cut off.
    const double lines = std::max(nameStyle_.height() + lineGap + placeStyle_.height(),
                                  sizeStyle_.height() + lineGap + noteStyle_.height());
    return {rowWidth, int(std::ceil(lines + 2 * verticalInset))};
}

double WelcomeListRow::figuresWidth() const
{
    // Both figures share the wider one's width, which lets them line up at the same right edge.
    return std::max(sizeStyle_.width(row_.size), noteStyle_.width(row_.note));
}

QRectF WelcomeListRow::textColumn() const
{
    // The left edge is 12 + 16 + 10 = 38. With figures 70 wide in a row of 620, the right edge is
    // 620 - 12 - 70 - 30 = 508; a forget button takes another 17 + 10 and leaves 481.
    const double left = horizontalInset + symbolFrame + spacing;
    double right = width() - horizontalInset - figuresWidth() - nameToFigures;
    if (forget_)
        right -= forgetSide + spacing;
    // Very wide figures could put the right edge left of the left one, so the width stops at 0
    // instead of going negative.
    return QRectF(left, verticalInset, std::max(0.0, right - left), height() - 2 * verticalInset);
}

QString WelcomeListRow::shownName() const
{
    return nameStyle_.elided(PlainText::oneLine(row_.name), Qt::ElideRight, textColumn().width());
}

QString WelcomeListRow::shownPlace() const
{
    // Cutting in the middle keeps both the start and the end of the place readable.
    return placeStyle_.elided(PlainText::oneLine(row_.place), Qt::ElideMiddle, textColumn().width());
}

void WelcomeListRow::resizeEvent(QResizeEvent* event)
{
    DrawnButton::resizeEvent(event);
    // The button is not in a layout, so its place at the right inset and halfway down has to be
    // set again with each new size.
    if (forget_)
        forget_->move(int(width() - horizontalInset - forgetSide), (height() - forgetSide) / 2);
}

void WelcomeListRow::enterEvent(QEnterEvent* event)
{
    hover_->setHovered(true);
    DrawnButton::enterEvent(event);
}

void WelcomeListRow::leaveEvent(QEvent* event)
{
    // Qt sends a parent no leave event when the pointer passes onto its child, so the row stays
    // lit, and the cross visible, while the pointer is on the forget button.
    hover_->setHovered(false);
    DrawnButton::leaveEvent(event);
}

void WelcomeListRow::paintEvent(QPaintEvent*)
{
    const double hover = hover_->value();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF band = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(band, cornerRadius, cornerRadius);
    QColor fill = StyleColors::color(*this, Theme::panel());
    // The alpha runs from 0.45 at rest to 0.9 at full hover, with 0.675 halfway.
    fill.setAlphaF(float(0.45 + (0.9 - 0.45) * hover));
    painter.fillPath(shape, fill);
    QColor accentBorder = StyleColors::color(*this, Theme::accent());
    accentBorder.setAlphaF(0.35f);
    painter.setPen(QPen(StyleColors::mix(StyleColors::color(*this, Theme::hairline()), accentBorder, hover), 1));
    painter.setBrush(Qt::NoBrush);
    // The half pixel inset keeps the border's stroke, centred on its path, within the band.
    painter.drawRoundedRect(band.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    if (showsFocusRing())
        FocusRing::paint(painter, band, cornerRadius, StyleColors::color(*this, Theme::accent()));

    const double middle = band.center().y();
    const QColor faint = StyleColors::color(*this, Theme::textFaint());
    // The symbol of 12 is centred in a frame of 16, so it starts at 12 + 2 = 14.
    Symbols::paint(painter, row_.symbol,
                   QRectF(horizontalInset + (symbolFrame - symbolSize) / 2, middle - symbolSize / 2, symbolSize,
                          symbolSize),
                   StyleColors::mix(faint, StyleColors::color(*this, Theme::accent()), hover));

    // Two lines on each side, centred together on the row's middle.
    const auto twoLines = [&](const TextStyle& upper, const TextStyle& lower, double left, double lineWidth,
                              Qt::Alignment alignment, const QString& first, const QColor& firstColor,
                              const QString& second, const QColor& secondColor) {
        // The pair is centred by its total height, so the left and right stacks share a middle
        // even where their fonts differ in height.
        const double y = middle - (upper.height() + lineGap + lower.height()) / 2;
        painter.setPen(firstColor);
        upper.draw(painter, QRectF(left, y, lineWidth, upper.height()), alignment | Qt::AlignVCenter, first);
        painter.setPen(secondColor);
        lower.draw(painter, QRectF(left, y + upper.height() + lineGap, lineWidth, lower.height()),
                   alignment | Qt::AlignVCenter, second);
    };
    const QRectF text = textColumn();
    twoLines(nameStyle_, placeStyle_, text.left(), text.width(), Qt::AlignLeft,
             shownName(),
             StyleColors::color(*this, Theme::text()), shownPlace(), faint);
    // Adding nameToFigures undoes its subtraction in textColumn(). With figures 70 wide they span
    // 538 to 608 in a volume's row, and 511 to 581 beside a forget button that starts at 591.
    const double figures = figuresWidth();
    twoLines(sizeStyle_, noteStyle_, text.right() + nameToFigures, figures, Qt::AlignRight, row_.size,
             StyleColors::color(*this, Theme::textDim()), row_.note, faint);
}
