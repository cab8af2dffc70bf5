/*
 * Paints one symbol, centred in the widget, at a size that is fixed at construction.
 */
#include "UI/Bars/SymbolView.h"

#include "Desktop/Symbols.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>

#include <cmath>

// The colour pair is kept by reference, so it must outlive the widget.
SymbolView::SymbolView(const QString& symbol, double size, const ColorPair& color, QWidget* parent)
    : QWidget(parent)
    , symbol_(symbol)
    , size_(size)
    , color_(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setSymbol(const QString& symbol)
{
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    // A repaint is enough: the size hint depends on size_ alone, so the layout need not be told.
    update();
}

QSize SymbolView::sizeHint() const
{
    // Rounded up so that a fractional size fits: 12.5 asks for 13 by 13, and painting then leaves
    // 0.25 on either side.
    const int side = int(std::ceil(size_));
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - size_) / 2, (height() - size_) / 2, size_, size_);
    Symbols::paint(painter, symbol_, box, StyleColors::color(*this, color_));
}
