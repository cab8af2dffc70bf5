/*
 * Draws a logo followed by the button's text and reports the size both need. sizeHint() and
 * paintEvent() add up the same constants from the left, so a change to one must be made in the
 * other.
 */
#include "UI/Bars/HomeButton.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextStyle.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double focusRadius = 5;

} // namespace

HomeButton::HomeButton(QWidget* parent)
    : DrawnButton(parent)
    , word_(fontSize, QFont::DemiBold)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize HomeButton::sizeHint() const
{
    // The fixed parts come to 4 + 13 + 7 + 4 = 28. A word 50.2 wide gives 78.2, rounded up to 79
    // so that the word is not cut.
    const double width = leadingRoom + logoSize + gap + word_.width(text()) + trailingPadding;
    const double height = std::max(logoSize, word_.height()) + 2 * verticalPadding;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void HomeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    // The logo is centred on the height: in a button 22 high the middle is 11, and the logo runs
    // from 4.5 to 17.5.
    Symbols::paint(painter, QStringLiteral("circle.hexagongrid.fill"),
                   QRectF(leadingRoom, middle - logoSize / 2, logoSize, logoSize),
                   StyleColors::color(*this, Theme::accent()));
    painter.setPen(StyleColors::color(*this, Theme::text()));
    const double textLeft = leadingRoom + logoSize + gap;
    word_.draw(painter, QRectF(textLeft, 0, width() - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
    // Painted last, so the ring lies over the logo and the word.
    if (showsFocusRing())
        FocusRing::paint(painter, QRectF(rect()), focusRadius, StyleColors::color(*this, Theme::accent()));
}
