/*
 * Paints and measures the rows of the family legend from the Row value that an index carries under
 * RowRole. The constructor fixes the line and row heights from the text styles, and sizeHint and
 * paint both build on them, so the room the view reserves matches what is drawn. No state changes
 * after construction: the highlight comes from the model's row, the focus ring from the
 * showsFocusOn_ callback, and the colours from the widget's scheme at paint time. helpEvent takes
 * its tool tip from a separate model role.
 */
#include "UI/Sidebar/FamilyRowDelegate.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/RowGap.h"
#include "UI/Style/StyleColors.h"
#include "UI/WindowModel/FamilyLegendModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double paddingX = 6;
constexpr double paddingY = 2;
constexpr double itemSpacing = 8;
// The least room between a family's name and its total: a flexible space of 6, a spacing on
// either side.
constexpr double labelToSize = leastGap(itemSpacing, 6);
constexpr double swatchWidth = 14;
constexpr double swatchHeight = 9;
constexpr double swatchRadius = 2;
constexpr double cornerRadius = 5;
constexpr double highlightFill = 0.07;
constexpr double barHeight = 2;
constexpr double barOffset = 2;
constexpr double minimumBar = 2;
constexpr double barOpacity = 0.55;
// Under each row, the room that holds its bar.
constexpr int barRoom = 4;

FamilyLegendModel::Row rowOf(const QModelIndex& index)
{
    return index.data(FamilyLegendModel::RowRole).value<FamilyLegendModel::Row>();
}

} // namespace

// showsFocusOn must hold a callable, since paint calls it without checking.
FamilyRowDelegate::FamilyRowDelegate(std::function<bool(int)> showsFocusOn, QObject* parent)
    : QAbstractItemDelegate(parent)
    , showsFocusOn_(std::move(showsFocusOn))
    , label_(11.5)
    , highlightedLabel_(11.5, QFont::DemiBold)
    , size_(11.5, QFont::Medium)
{
    // The bold style sets the height, so highlighting a family does not move the rows below it.
    // The swatch is the floor should the text be lower.
    lineHeight_ = int(std::ceil(std::max(highlightedLabel_.height(), swatchHeight)));
    // With a line of 14 this gives 4 + 14 + 4 = 22, the last 4 being the room for the bar.
    rowHeight_ = int(2 * paddingY) + lineHeight_ + barRoom;
}

QSize FamilyRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The last row carries no gap, so the list ends with its bar: rows of 22 ask for 29, the last
    // one for 22. The width of 0 does not reach the drawing, which takes its width from
    // option.rect.
    const bool last = index.row() == index.model()->rowCount() - 1;
    return {0, rowHeight_ + (last ? 0 : spacing)};
}

void FamilyRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const FamilyLegendModel::Row row = rowOf(index);
    const ColorScheme s = StyleColors::scheme(*option.widget);
    // The text line alone: the highlight and the focus ring follow this area and leave out the bar
    // and the gap below it.
    const QRectF area(option.rect.left(), option.rect.top(), option.rect.width(), 2 * paddingY + lineHeight_);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (row.highlighted) {
        QPainterPath lit;
        lit.addRoundedRect(area, cornerRadius, cornerRadius);
        painter->fillPath(lit, StyleColors::overlay(*option.widget, highlightFill));
    }

    const QColor first = toQColor(row.firstShade, s);
    const double middle = area.center().y();
    double x = area.left() + paddingX;
    // The gradient runs in the painter's coordinates, so it has to start and end at the swatch's
    // own edges.
    QLinearGradient swatch(x, 0, x + swatchWidth, 0);
    swatch.setColorAt(0, first);
    swatch.setColorAt(1, toQColor(row.deepestShade, s));
    QPainterPath swatchShape;
    swatchShape.addRoundedRect(QRectF(x, middle - swatchHeight / 2, swatchWidth, swatchHeight), swatchRadius,
                               swatchRadius);
    painter->fillPath(swatchShape, swatch);
    x += swatchWidth + itemSpacing;

    const double right = area.right() - paddingX;
    // The size takes its full width at the right edge first; the label gets what is left, down to
    // nothing in a very narrow row, and is elided when it needs more.
    const double sizeWidth = size_.width(row.size);
    painter->setPen(toQColor(Theme::textDim(), s));
    size_.draw(*painter, QRectF(right - sizeWidth, area.top(), sizeWidth, area.height()),
               Qt::AlignRight | Qt::AlignVCenter, row.size);
    const TextStyle& label = row.highlighted ? highlightedLabel_ : label_;
    const double room = std::max(0.0, right - sizeWidth - labelToSize - x);
    painter->setPen(toQColor(row.highlighted ? Theme::text() : Theme::textDim(), s));
    label.draw(*painter, QRectF(x, area.top(), room, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
               label.width(row.label) <= room ? row.label : label.elided(row.label, Qt::ElideRight, room));

    QColor barColor = first;
    barColor.setAlphaF(float(barOpacity));
    // The share is a fraction of the whole row: 0.25 of 200 gives a bar of 50, while 0.004 gives
    // 0.8 and is raised to 2 so that it still shows.
    const double barWidth = std::max(minimumBar, row.share * area.width());
    QPainterPath bar;
    // The bar starts 2 below the text line and is 2 high, which ends it exactly at rowHeight_.
    // barOffset and barHeight together must stay within barRoom, or the bar runs into the gap.
    bar.addRoundedRect(QRectF(area.left(), area.bottom() + barOffset, barWidth, barHeight), 1, 1);
    painter->fillPath(bar, barColor);

    if (showsFocusOn_(index.row()))
        FocusRing::paint(*painter, area, cornerRadius, toQColor(Theme::accent(), s));
    painter->restore();
}

bool FamilyRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    // The row's rectangle bounds the tip, which goes away once the pointer leaves the row.
    QToolTip::showText(event->globalPos(),
                       PlainText::toolTip(index.data(FamilyLegendModel::ToolTipLinesRole).toStringList()),
                       view->viewport(), option.rect);
    return true;
}
