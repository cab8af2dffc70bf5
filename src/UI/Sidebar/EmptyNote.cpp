/*
 * Draws a symbol and a wrapped text as one block in the middle of the widget. The setters return
 * early when nothing changes, so callers can repeat them freely; otherwise they ask for a repaint,
 * and the layout is worked out anew from the current size each time.
 */
#include "UI/Sidebar/EmptyNote.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Style/AccessibleRole.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextStyle.h"

#include <QPainter>

namespace {

constexpr double sideMargin = 24;

} // namespace

EmptyNote::EmptyNote(QString symbol, Look look, QWidget* parent)
    : QWidget(parent)
    , symbol_(std::move(symbol))
    , look_(look)
{
    AccessibleRole::set(*this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void EmptyNote::setSymbol(const QString& symbol)
{
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    update();
}

void EmptyNote::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // The text is painted, not held by a label, so assistive technology gets it through the
    // accessible name.
    setAccessibleName(text);
    update();
}

void EmptyNote::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor faint = StyleColors::color(*this, Theme::textFaint());
    const TextStyle style(look_.textSize);
    const QRectF textArea(sideMargin, 0, width() - 2 * sideMargin, height());
    // The wrapped height has to be known before anything is placed. In a height of 200, with a
    // symbol of 24, a spacing of 8 and a text 28 high, the block is 60, the symbol starts at 70
    // and the text at 102.
    const QRectF textBox = style.boundingRect(textArea, Qt::AlignHCenter | Qt::TextWordWrap, text_);
    const double block = look_.symbolSize + look_.spacing + textBox.height();
    const double top = (height() - block) / 2;
    Symbols::paint(painter, symbol_, QRectF((width() - look_.symbolSize) / 2, top, look_.symbolSize, look_.symbolSize),
                   faint);
    painter.setPen(faint);
    style.draw(painter, QRectF(sideMargin, top + look_.symbolSize + look_.spacing, textArea.width(), textBox.height()),
               Qt::AlignHCenter | Qt::TextWordWrap, text_);
}
