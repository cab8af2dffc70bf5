/*
 * Sizes and paints the list's three kinds of row, and answers for the tooltips over them. Heights
 * are worked out once from the fonts, and paint() fetches the row's data, asks the list for hover
 * and focus, and hands over to the painter for that kind. The sector's layout is computed in one
 * place for both painting and hit testing, so the enter symbol responds exactly where it is drawn.
 * In each row the size is placed first from the right edge, and the name gets what room is left.
 */
#include "UI/Sidebar/SidebarRowDelegate.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/RowGap.h"
#include "UI/Style/StyleColors.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// A sector's row.
constexpr double sectorPaddingX = 10;
constexpr double sectorPaddingY = 7;
constexpr double spacing = 10;
// The least room between a name and its size: a flexible space of 8, a spacing on either side.
constexpr double nameToSize = leastGap(spacing, 8);
constexpr double dotSize = 9;
// How far the glow reaches past the dot's edge at full hover.
constexpr double glowRadius = 4;
constexpr double glowOpacity = 0.55;
constexpr double enterSymbol = 9;
constexpr double enterMargin = 3;
constexpr double cornerRadius = 7;
constexpr double hoverFill = 0.055;
// Opacity of the bar at its left end, without hover and at full hover; in between it follows the
// fade.
constexpr double barRest = 0.16;
constexpr double barHovered = 0.30;
// Keeps a tiny share visible as a sliver.
constexpr double minimumBar = 8;
constexpr double selectionOutline = 0.35;
constexpr double restingEnterOpacity = 0.35;

// The summary of the smaller items.
constexpr double summarySymbol = 8;
constexpr double summarySymbolFrame = 9;

// A smaller item's row.
constexpr double smallPaddingY = 5;
constexpr double smallDotMargin = 13;
constexpr double smallDot = 6;
constexpr double smallDotOpacity = 0.45;
constexpr double smallSymbol = 7;
constexpr double smallRestingSymbolOpacity = 0.3;
constexpr double smallCornerRadius = 6;
constexpr double smallHoverFill = 0.05;

QColor themeColor(const QWidget& list, const ColorPair& pair, double opacity = 1)
{
    return StyleColors::withOpacity(StyleColors::color(list, pair), opacity);
}

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, brush);
}

// Rounded up, so that a fractional font height never clips the line.
int lineHeight(const RowText& text)
{
    return int(std::ceil(text.height()));
}

// The kind has a role of its own, which spares sizeHint() from fetching the whole row.
SidebarRowsModel::RowKind kindOf(const QModelIndex& index)
{
    return index.data(SidebarRowsModel::KindRole).value<SidebarRowsModel::RowKind>();
}

SidebarRowsModel::Row rowOf(const QModelIndex& index)
{
    return index.data(SidebarRowsModel::RowRole).value<SidebarRowsModel::Row>();
}

} // namespace

// The cast is only for QObject, which wants a parent it can change. The list thereby owns the
// delegate, and list_ stays valid as long as the delegate is used.
SidebarRowDelegate::SidebarRowDelegate(const SidebarRowsView& list)
    : QAbstractItemDelegate(const_cast<SidebarRowsView*>(&list))
    , list_(list)
    , folderName_(13.5, QFont::Medium)
    , fileName_(13.5)
    , sectorSize_(13, QFont::Medium)
    , summaryText_(13)
    , summarySize_(13, QFont::Medium)
    , smallName_(12.5)
    , smallSize_(12, QFont::Medium)
{
    // The enter symbol with its margins, 9 + 2 * 3 = 15, also sets a floor for the line, in case
    // the fonts are lower than that.
    const int sectorLine = std::max({lineHeight(folderName_), lineHeight(sectorSize_),
                                     int(std::ceil(enterSymbol + 2 * enterMargin))});
    sectorHeight_ = int(2 * sectorPaddingY) + sectorLine;
    summaryHeight_ = int(2 * sectorPaddingY) + std::max(lineHeight(summaryText_), lineHeight(summarySize_));
    smallHeight_ = int(2 * smallPaddingY) + std::max(lineHeight(smallName_), lineHeight(smallSize_));
}

QSize SidebarRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    int height = sectorHeight_;
    switch (kindOf(index)) {
    case SidebarRowsModel::RowKind::sector:
        break;
    case SidebarRowsModel::RowKind::summary:
        height = summaryHeight_;
        break;
    case SidebarRowsModel::RowKind::smallItem:
        height = smallHeight_;
        break;
    }
    // The gap between rows is part of each item's height, and rowShape() gives back the part to
    // paint. The width is left at 0, as a row asks for none of its own.
    return {0, height + RowListView::gap};
}

SidebarRowDelegate::SectorParts SidebarRowDelegate::sectorParts(const QRectF& shape,
                                                                  const SidebarRowsModel::Row& row) const
{
    SectorParts parts;
    const double middle = shape.center().y();
    double x = shape.left() + sectorPaddingX;
    parts.dot = QRectF(x, middle - dotSize / 2, dotSize, dotSize);
    x += dotSize + spacing;

    const double right = shape.right() - sectorPaddingX;
    // The size is right-aligned by its measured width, and everything before it must end short of
    // this edge.
    parts.sizeLeft = right - sectorSize_.repeatedWidth(row.size);

    const double enterSide = enterSymbol + 2 * enterMargin;
    // For a shape from 0 to 320, x is 10 + 9 + 10 = 29 by now, and a size 50 wide starts at 260.
    // With nameToSize at 28 and 10 + 15 kept for a folder's enter symbol, the name gets 260 - 28 -
    // 25 - 29 = 178. A very narrow row gives 0, not a negative room.
    const double nameRoom = std::max(0.0, parts.sizeLeft - nameToSize - (row.isFolder ? spacing + enterSide : 0) - x);
    parts.nameLeft = x;
    const RowText& nameText = row.isFolder ? folderName_ : fileName_;
    // Flattened to one line before it is measured, since file names may contain line breaks.
    parts.name = nameText.fitted(PlainText::oneLine(row.name), nameRoom, Qt::ElideMiddle);
    // The symbol follows the name as cut, not the right edge, so it moves with the name's length.
    // For a file the rectangle stays empty.
    if (row.isFolder)
        parts.enter = QRectF(x + parts.name.width + spacing, middle - enterSide / 2, enterSide, enterSide);
    return parts;
}

QRectF SidebarRowDelegate::enterArea(const QRect& itemRect, const QModelIndex& index) const
{
    // An empty rectangle contains no point, so callers can test it without asking for the kind
    // first.
    if (kindOf(index) != SidebarRowsModel::RowKind::sector)
        return {};
    // Must start from the same rowShape() as paint(), or the symbol and its active area would
    // drift apart.
    return sectorParts(RowListView::rowShape(itemRect), rowOf(index)).enter;
}

void SidebarRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const SidebarRowsModel::Row row = rowOf(index);
    const QRectF area = RowListView::rowShape(option.rect);
    const double hover = list_.hoverOf(index.row());
    const bool focus = list_.showsFocusOn(index.row());
    // The row painters leave their own pens and brushes behind; the view's painter has to come
    // back as it was for the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (row.kind) {
    case SidebarRowsModel::RowKind::sector:
        paintSector(*painter, area, row, hover, option.state.testFlag(QStyle::State_Selected), focus);
        break;
    case SidebarRowsModel::RowKind::summary:
        // Only sectors follow the fade step by step. The other kinds light up fully at the first
        // step above 0 and stay lit until the fade has run out.
        paintSummary(*painter, area, row, hover > 0, focus);
        break;
    case SidebarRowsModel::RowKind::smallItem:
        paintSmallItem(*painter, area, row, hover > 0, focus);
        break;
    }
    painter->restore();
}

void SidebarRowDelegate::paintSector(QPainter& painter, const QRectF& area, const SidebarRowsModel::Row& row,
                                      double hover, bool selected, bool focus) const
{
    fillRounded(painter, area, cornerRadius, StyleColors::overlay(list_, hoverFill * hover));

    // The share of the circle, fading out towards its end.
    const QColor color = toQColor(row.color);
    // Held between 8 and the row's width: in a row 300 wide, a share of 0.5 gives 150, one of 0.01
    // gives 3 and is raised to 8, and one above 1 stops at 300.
    const double barWidth = std::max(minimumBar, area.width() * std::min(row.share, 1.0));
    QLinearGradient bar(area.left(), 0, area.left() + barWidth, 0);
    // At half hover this is 0.16 + 0.14 * 0.5 = 0.23.
    bar.setColorAt(0, StyleColors::withOpacity(color, barRest + (barHovered - barRest) * hover));
    bar.setColorAt(1, StyleColors::withOpacity(color, 0));
    fillRounded(painter, QRectF(area.left(), area.top(), barWidth, area.height()), cornerRadius, bar);

    const SectorParts parts = sectorParts(area, row);
    // Without hover the reach would equal the dot's own radius and nothing would show around it.
    if (hover > 0) {
        const double reach = dotSize / 2 + glowRadius * hover;
        QRadialGradient glow(parts.dot.center(), reach);
        // The fade starts at the dot's edge. At full hover the reach is 4.5 + 4 = 8.5, so the stop
        // is at 4.5 / 8.5, about 0.53; inside it the colour is even and the dot, painted next,
        // covers it.
        glow.setColorAt(dotSize / 2 / reach, StyleColors::withOpacity(color, glowOpacity));
        glow.setColorAt(1, StyleColors::withOpacity(color, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(parts.dot.center(), reach, reach);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(parts.dot);

    const double middle = area.center().y();
    (row.isFolder ? folderName_ : fileName_)
        .draw(painter, parts.nameLeft, middle, parts.name.text,
              themeColor(list_, row.isItem ? Theme::text() : Theme::textFaint()));
    if (row.isFolder) {
        // Takes the margins off the active area again: 15 a side becomes the 9 of the symbol
        // itself.
        const QRectF symbol = parts.enter.adjusted(enterMargin, enterMargin, -enterMargin, -enterMargin);
        const QColor resting = themeColor(list_, Theme::textFaint(), restingEnterOpacity);
        symbols_.paint(painter, QStringLiteral("chevron.right"), symbol,
                       StyleColors::mix(resting, themeColor(list_, Theme::text()), hover));
    }
    const QColor size = StyleColors::mix(themeColor(list_, Theme::textDim()), themeColor(list_, Theme::text()), hover);
    // The width came from the same cache in sectorParts(), so the text drawn here ends at the
    // right padding.
    sectorSize_.drawRepeated(painter, parts.sizeLeft, middle, row.size, size);

    if (selected) {
        painter.setPen(QPen(StyleColors::overlay(list_, selectionOutline), 1));
        painter.setBrush(Qt::NoBrush);
        // The outline runs half a point inside the shape, so its radius is half a point less, 6.5
        // for 7, to follow the same corner.
        painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    }
    // Painted last, so that neither the bar nor the outline covers the ring.
    if (focus)
        FocusRing::paint(painter, area, cornerRadius, themeColor(list_, Theme::accent()));
}

void SidebarRowDelegate::paintSummary(QPainter& painter, const QRectF& area, const SidebarRowsModel::Row& row,
                                       bool hover, bool focus) const
{
    if (hover)
        fillRounded(painter, area, cornerRadius, StyleColors::overlay(list_, hoverFill));
    const QColor faint = themeColor(list_, Theme::textFaint());
    double x = area.left() + sectorPaddingX;
    const QRectF symbolFrame(x, area.center().y() - summarySymbolFrame / 2, summarySymbolFrame, summarySymbolFrame);
    // Centres the symbol of 8 in its frame of 9, half a point on each side. The frame, not the
    // symbol, sets where the text starts.
    const double inset = (summarySymbolFrame - summarySymbol) / 2;
    symbols_.paint(painter, row.expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                   symbolFrame.adjusted(inset, inset, -inset, -inset), faint);
    x += summarySymbolFrame + spacing;

    const double middle = area.center().y();
    const double sizeLeft = area.right() - sectorPaddingX - summarySize_.repeatedWidth(row.size);
    summarySize_.drawRepeated(painter, sizeLeft, middle, row.size, faint);
    // The same reckoning as for a sector's name, with nothing kept for an enter symbol.
    const double room = std::max(0.0, sizeLeft - nameToSize - x);
    summaryText_.draw(painter, x, middle, summaryText_.fitted(row.name, room, Qt::ElideRight).text, faint);
    if (focus)
        FocusRing::paint(painter, area, cornerRadius, themeColor(list_, Theme::accent()));
}

void SidebarRowDelegate::paintSmallItem(QPainter& painter, const QRectF& area, const SidebarRowsModel::Row& row,
                                         bool hover, bool focus) const
{
    if (hover)
        fillRounded(painter, area, smallCornerRadius, StyleColors::overlay(list_, smallHoverFill));
    const double middle = area.center().y();
    // Set in further than a sector: the dot starts at 10 + 13 = 23 and the name at 23 + 6 + 10 =
    // 39, where a sector's name starts at 29.
    double x = area.left() + sectorPaddingX + smallDotMargin;
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeColor(list_, Theme::textFaint(), smallDotOpacity));
    painter.drawEllipse(QRectF(x, middle - smallDot / 2, smallDot, smallDot));
    x += smallDot + spacing;

    const double sizeLeft = area.right() - sectorPaddingX - smallSize_.repeatedWidth(row.size);
    smallSize_.drawRepeated(painter, sizeLeft, middle, row.size, themeColor(list_, Theme::textFaint()));

    // A folder keeps 10 + 7 = 17 free for its symbol, so a long name is cut before it and never
    // runs beneath it.
    const double room = std::max(0.0, sizeLeft - nameToSize - (row.isFolder ? spacing + smallSymbol : 0) - x);
    const RowText::Fitted name = smallName_.fitted(PlainText::oneLine(row.name), room, Qt::ElideMiddle);
    smallName_.draw(painter, x, middle, name.text, themeColor(list_, Theme::textDim()));
    if (row.isFolder) {
        // Drawn only as a sign: enterArea() answers for sectors alone, so this symbol has no
        // active area or tooltip of its own.
        symbols_.paint(painter, QStringLiteral("chevron.right"),
                       QRectF(x + name.width + spacing, middle - smallSymbol / 2, smallSymbol, smallSymbol),
                       themeColor(list_, Theme::textFaint(), hover ? 1 : smallRestingSymbolOpacity));
    }
    if (focus)
        FocusRing::paint(painter, area, smallCornerRadius, themeColor(list_, Theme::accent()));
}

bool SidebarRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    // Anything but a tooltip over a real row is declined, and the view is told so by the false.
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    const QRectF enter = enterArea(option.rect, index);
    // The rectangle passed along is where the tip stays valid: Qt hides it once the pointer
    // leaves, so moving between the symbol and the rest of the row brings up the other text. Files
    // and the other kinds of row have an empty area and get the row's tip everywhere.
    if (enter.contains(event->pos()))
        QToolTip::showText(event->globalPos(),
                           PlainText::toolTip(index.data(SidebarRowsModel::EnterToolTipRole).toString()),
                           view->viewport(), enter.toAlignedRect());
    else
        QToolTip::showText(event->globalPos(),
                           PlainText::toolTip(index.data(SidebarRowsModel::ToolTipLinesRole).toStringList()),
                           view->viewport(), option.rect);
    // Marks the event as handled, even when the text turns out empty; showText() then hides the
    // tip in view.
    return true;
}
