/*
 * Paints one hit per call from the Row record the model gives under RowRole, and shows the row's
 * tooltip. The delegate keeps no state per row: whether a row is lit or ringed is asked of the
 * list during the paint, so the list has to repaint a row when either changes. The layout runs
 * inwards from both edges, symbol on the left and size on the right, and the two text lines get
 * what is left between them.
 */
#include "UI/Search/SearchResultRowDelegate.h"

#include "Chart/Theme.h"
#include "Desktop/Symbols.h"
#include "UI/Search/SearchResultList.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/RowGap.h"
#include "UI/Style/StyleColors.h"
#include "UI/WindowModel/SearchPanelViewModel.h"
#include "UI/WindowModel/SearchResultsModel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr double paddingX = 10;
constexpr double spacing = 9;
constexpr double lineSpacing = 1;
// The least room between the texts and the size: a flexible space of 8, a spacing on either side.
constexpr double textToSize = leastGap(spacing, 8);
constexpr double symbolSize = 11;
constexpr double symbolFrame = 14;
constexpr double cornerRadius = 7;
constexpr double hoverFill = 0.06;

} // namespace

// The list becomes the QObject parent and so deletes the delegate. A parent has to be non-const,
// hence the cast; the delegate itself reads the list through a const reference.
SearchResultRowDelegate::SearchResultRowDelegate(const SearchResultList& list)
    : QAbstractItemDelegate(const_cast<SearchResultList*>(&list))
    , list_(list)
    , name_(12.5, QFont::Medium)
    , location_(10.5)
    , size_(12, QFont::Medium)
{
}

QSize SearchResultRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Every row takes the same pitch, so the list's height follows the count of hits.
    return {0, SearchPanelViewModel::resultPitch};
}

void SearchResultRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto row = index.data(SearchResultsModel::RowRole).value<SearchResultsModel::Row>();
    const QWidget& view = list_;
    const QRectF area = RowListView::rowShape(option.rect);
    const bool hover = list_.pointedRow() == index.row();

    // The view hands the same painter to one row after another, so the pen and the render hint set
    // here are undone at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (hover) {
        QPainterPath path;
        path.addRoundedRect(area, cornerRadius, cornerRadius);
        painter->fillPath(path, StyleColors::overlay(view, hoverFill));
    }

    double x = area.left() + paddingX;
    const double middle = area.center().y();
    // The symbol of 11 is centred in a frame of 14, which puts it 1.5 in from x. The texts then
    // start 10 + 14 + 9 = 33 from the left of the area.
    const QRectF symbol(x + (symbolFrame - symbolSize) / 2, middle - symbolSize / 2, symbolSize, symbolSize);
    Symbols::paint(*painter, row.isDir ? QStringLiteral("folder") : QStringLiteral("doc"), symbol,
                   StyleColors::color(view, hover ? Theme::accent() : Theme::textFaint()));
    x += symbolFrame + spacing;

    // The size is measured first because it is drawn whole and the texts give way to it. In an
    // area 300 wide with a size 40 wide, sizeLeft is 300 - 10 - 40 = 250, and the texts get 250 -
    // 33 = 217 less textToSize. In a very narrow row that would turn negative, so room stops at 0.
    const double sizeWidth = size_.width(row.size);
    const double sizeLeft = area.right() - paddingX - sizeWidth;
    painter->setPen(StyleColors::color(view, Theme::textDim()));
    size_.draw(*painter, QRectF(sizeLeft, area.top(), sizeWidth + 1, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
               row.size);

    const double room = std::max(0.0, sizeLeft - textToSize - x);
    // Both lines are centred as one block. With a name 15 high, a location 13 high and the middle
    // at 22, the block is 29, the name starts at 7.5 and the location at 23.5.
    const double block = name_.height() + lineSpacing + location_.height();
    const double top = middle - block / 2;
    painter->setPen(StyleColors::color(view, Theme::text()));
    name_.draw(*painter, QRectF(x, top, room, name_.height()), Qt::AlignLeft | Qt::AlignVCenter,
               name_.elided(PlainText::oneLine(row.name), Qt::ElideMiddle, room));
    painter->setPen(StyleColors::color(view, Theme::textFaint()));
    location_.draw(*painter, QRectF(x, top + name_.height() + lineSpacing, room, location_.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, location_.elided(PlainText::oneLine(row.location), Qt::ElideLeft, room));

    if (list_.showsFocusOn(index.row()))
        FocusRing::paint(*painter, area, cornerRadius, StyleColors::color(view, Theme::accent()));
    painter->restore();
}

bool SearchResultRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    // The rectangle is in the viewport's coordinates, so the viewport goes with it. The tip hides
    // once the pointer leaves the row.
    QToolTip::showText(event->globalPos(), PlainText::toolTip(index.data(Qt::ToolTipRole).toString()),
                       view->viewport(), option.rect);
    return true;
}
