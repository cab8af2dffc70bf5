/*
 * Lays out, measures and paints the rows of an insight list, keeping the costly text work in
 * laidOut_ by row number. sizeHint needs just the detail's full width, from measured; paint goes
 * through laidOut, which adds the title and lines cut to the row's room. Both take that room from
 * textRoom, so the height reserved and the lines drawn agree as long as they start from the same
 * row width. Hover and focus are not cached: paint asks the list for them.
 */
#include "UI/Sidebar/InsightRowDelegate.h"

#include "Chart/Theme.h"
#include "UI/Sidebar/InsightRowsView.h"
#include "UI/Sidebar/MiddleCut.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/RowGap.h"
#include "UI/Style/StyleColors.h"
#include "UI/WindowModel/InsightListModel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr double paddingX = 10;
constexpr double paddingY = 7;
constexpr double spacing = 10;
constexpr double lineSpacing = 1;
// The least room between the texts and the trailing size: a flexible space of 8, a spacing
// on either side.
constexpr double textToTrailing = leastGap(spacing, 8);
constexpr double barWidth = 3;
constexpr double barHeight = 26;
constexpr double barRadius = 2;
constexpr double cornerRadius = 7;
constexpr double hoverFill = 0.055;
constexpr int detailMaxLines = 2;

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

InsightRow rowOf(const QModelIndex& index)
{
    return index.data(InsightListModel::RowRole).value<InsightRow>();
}

} // namespace

// QObject wants a non-const parent, hence the cast. As the list's child, the delegate is deleted
// along with the list it refers to.
InsightRowDelegate::InsightRowDelegate(const InsightRowsView& list)
    : QAbstractItemDelegate(const_cast<InsightRowsView*>(&list))
    , list_(list)
    , title_(12.5, QFont::Medium)
    , detail_(10.5)
    , trailingMedium_(12.5, QFont::Medium)
    , trailingSemibold_(12.5, QFont::DemiBold)
{
}

const RowText& InsightRowDelegate::trailingText(const InsightRow& row) const
{
    return row.trailingSemibold ? trailingSemibold_ : trailingMedium_;
}

double InsightRowDelegate::textRoom(double rowWidth, const InsightRow& row) const
{
    const double trailing = trailingText(row).repeatedWidth(row.trailing);
    // A row 300 wide with a size of 60 leaves 300 - 20 - 3 - 10 - 60 = 207, less textToTrailing.
    // Paint measures the size the same way, so the texts stop short of it; a row too narrow gives
    // 0, not a negative room.
    return std::max(0.0, rowWidth - 2 * paddingX - barWidth - spacing - textToTrailing - trailing);
}

QStringList InsightRowDelegate::detailLines(const RowText& text, const QString& detail, double room)
{
    // The detail is flattened by oneLine here just as in measured, so the width that decides the
    // height belongs to the text that is drawn.
    return MiddleCut::lines(PlainText::oneLine(detail), room, detailMaxLines,
                            [&](const QString& part) { return text.width(part); });
}

InsightRowDelegate::LaidOut& InsightRowDelegate::measured(int row, const InsightRow& insight) const
{
    LaidOut& laid = laidOut_[row];
    // A new entry starts with a detailWidth of -1 and is filled here. Replacing it sets room back
    // to -1, which textRoom cannot return, so laidOut is sure to fit the new texts.
    if (laid.detailWidth < 0 || laid.title != insight.title || laid.detail != insight.detail)
        laid = {insight.title, insight.detail, detail_.width(PlainText::oneLine(insight.detail)), -1, {}, {}};
    // The reference points into the hash: use it before another row is looked up, since an
    // insertion may move the entries.
    return laid;
}

const InsightRowDelegate::LaidOut& InsightRowDelegate::laidOut(int row, const InsightRow& insight, double rowWidth) const
{
    LaidOut& laid = measured(row, insight);
    const double room = textRoom(rowWidth, insight);
    // The room also depends on the trailing size, so a longer size refits the texts even when the
    // row keeps its width. Equal inputs give the same double, so the exact comparison holds.
    if (laid.room != room) {
        laid.room = room;
        laid.fittedTitle = title_.fitted(PlainText::oneLine(insight.title), room, Qt::ElideMiddle).text;
        laid.details = detailLines(detail_, insight.detail, room);
    }
    return laid;
}

QSize InsightRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const InsightRow row = rowOf(index);
    // This must equal the width of the shape that paint gets from rowShape; otherwise a row could
    // reserve one line and draw two.
    const double rowWidth = list_.viewport()->width() - 2 * RowListView::listMargin;
    const int lines = measured(index.row(), row).detailWidth > textRoom(rowWidth, row) ? detailMaxLines : 1;
    // With a title line of 15 and detail lines of 13, one line makes a block of 29 and a row of 14
    // + 29 = 43, two lines a block of 42 and a row of 56, each plus the gap. The accent bar's 26
    // is the least the block counts for.
    const double block = title_.height() + lineSpacing + double(lines) * detail_.height();
    return {0, int(std::ceil(2 * paddingY + std::max(block, barHeight))) + RowListView::gap};
}

void InsightRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const InsightRow row = rowOf(index);
    const QWidget& view = list_;
    const QRectF area = RowListView::rowShape(option.rect);
    const double hover = list_.hoverOf(index.row());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (hover > 0)
        fillRounded(*painter, area, cornerRadius, StyleColors::overlay(view, hoverFill * hover));

    const double middle = area.center().y();
    double x = area.left() + paddingX;
    fillRounded(*painter, QRectF(x, middle - barHeight / 2, barWidth, barHeight), barRadius,
                StyleColors::withOpacity(StyleColors::color(view, row.accent), row.accentOpacity));
    x += barWidth + spacing;

    const RowText& trailing = trailingText(row);
    const double trailingWidth = trailing.repeatedWidth(row.trailing);
    trailing.drawRepeated(*painter, area.right() - paddingX - trailingWidth, middle, row.trailing,
                          StyleColors::color(view, row.trailingColor));

    const LaidOut& laid = laidOut(index.row(), row, area.width());
    const QStringList& details = laid.details;
    // The block uses the number of lines actually drawn and is centred on the row. With the
    // heights 15 and 13, two detail lines and a middle of 50, the block spans 29 to 71 and the
    // line middles fall at 36.5, 51.5 and 64.5.
    const double block = title_.height() + lineSpacing + double(details.size()) * detail_.height();
    double lineMiddle = middle - block / 2 + title_.height() / 2;
    title_.draw(*painter, x, lineMiddle, laid.fittedTitle, StyleColors::color(view, Theme::text()));
    // Each draw takes the middle of its line, so the step is half of the title, the spacing and
    // half of a detail line.
    lineMiddle += title_.height() / 2 + lineSpacing + detail_.height() / 2;
    const QColor faint = StyleColors::color(view, Theme::textFaint());
    for (const QString& line : details) {
        detail_.draw(*painter, x, lineMiddle, line, faint);
        lineMiddle += detail_.height();
    }

    if (list_.showsFocusOn(index.row()))
        FocusRing::paint(*painter, area, cornerRadius, StyleColors::color(view, Theme::accent()));
    painter->restore();
}

bool InsightRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // False reports the event as not handled; anything but a tool tip over a valid row ends here.
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    QToolTip::showText(event->globalPos(), PlainText::toolTip(rowOf(index).toolTip), view->viewport(), option.rect);
    return true;
}
