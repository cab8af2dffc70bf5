/*
 * Keeps track of which row the pointer is on, places an optional trailer after the rows and opens
 * the rows' menus. Mouse and wheel events record the pointer's position; when rows change or
 * scroll, pointAgain looks up the row at that position, and pointAt repaints the row left and the
 * row entered. The trailer is placed from the contents' height and the scroll offset, and extends
 * the scroll range. Menus opened by mouse or key both end in openMenu, which keeps one open at a
 * time.
 */
#include "UI/Style/RowListView.h"

#include "UI/Style/FocusRing.h"
#include "UI/Style/ScrollIndicator.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

RowListView::RowListView(QAbstractItemModel& rows, RowMenus menus, QWidget* parent)
    : QListView(parent)
    , menus_(menus)
{
    // Set before the connections below: slots run in the order they were connected, so the view
    // has taken in a change before these handlers ask it where the rows stand.
    setModel(&rows);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must come before the connection to valueChanged below, which would otherwise be made to the
    // bar this one replaces.
    setVerticalScrollBar(new ScrollIndicator(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, moves arrive only while a button is held, and the pointed row would not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Only the top and bottom margins are the viewport's; the side margins lie inside each item
    // and are taken off by rowShape.
    setViewportMargins(0, listMargin, 0, listMargin);
    connect(&rows, &QAbstractItemModel::modelReset, this, &RowListView::rowsReset);
    connect(&rows, &QAbstractItemModel::rowsInserted, this, &RowListView::pointAgain);
    connect(&rows, &QAbstractItemModel::rowsRemoved, this, &RowListView::pointAgain);
    connect(&rows, &QAbstractItemModel::layoutChanged, this, &RowListView::pointAgain);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RowListView::pointAgain);
}

QRectF RowListView::rowShape(const QRect& itemRect)
{
    // An item 200 wide and 25 high at the origin gives a shape 184 by 24 starting at x 8.
    return QRectF(itemRect).adjusted(listMargin, 0, -listMargin, -gap);
}

QRect RowListView::rowRect(int row) const
{
    return rowShape(visualRect(model()->index(row, 0))).toAlignedRect();
}

int RowListView::rowAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    // indexAt answers for the whole item rectangle, so the shape is tested as well.
    if (!index.isValid() || !rowShape(visualRect(index)).contains(point))
        return -1;
    return index.row();
}

bool RowListView::showsFocusOn(int row) const
{
    return hasFocus() && (keysUsed_ || FocusRing::shown(*this)) && currentIndex().row() == row;
}

void RowListView::repaintRow(int row)
{
    if (row >= 0 && row < model()->rowCount())
        viewport()->update(visualRect(model()->index(row, 0)));
}

void RowListView::rowsReset()
{
    // The rows are new: what was pointed at or offered belonged to the old ones.
    pointed_ = -1;
    if (menu_)
        menu_->close();
    pointAgain();
}

// --- The trailer

void RowListView::setTrailer(QWidget* trailer)
{
    trailer_ = trailer;
    // The viewport now owns the trailer and receives its layout requests, which viewportEvent
    // answers.
    trailer->setParent(viewport());
    trailer->setAttribute(Qt::WA_TransparentForMouseEvents);
    updateGeometries();
}

int RowListView::trailerHeight() const
{
    if (!trailer_ || trailer_->isHidden())
        return 0;
    const int width = viewport()->width();
    return trailer_->hasHeightForWidth() ? trailer_->heightForWidth(width) : trailer_->sizeHint().height();
}

void RowListView::placeTrailer()
{
    // With rows 300 high scrolled by 40, the trailer's top is at 300 + 8 - 40 = 268.
    if (trailer_)
        trailer_->setGeometry(0, contentsSize().height() + listMargin - verticalOffset(), viewport()->width(),
                              trailerHeight());
}

void RowListView::updateGeometries()
{
    // The base class sets the scroll range for the rows alone, so the trailer's share has to be
    // added after it.
    QListView::updateGeometries();
    if (!trailer_)
        return;
    // The rows' margin comes between them and the trailer; the list's own bottom margin, under
    // the viewport, stands for as much of the trailer's.
    const int reach = contentsSize().height() + trailerHeight();
    // Rows of 300 and a trailer of 50 in a viewport 200 high give a range up to 150.
    verticalScrollBar()->setRange(0, std::max(0, reach - viewport()->height()));
    placeTrailer();
}

void RowListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    // Placed afresh from the new offset, not moved by dy, so no error can build up.
    placeTrailer();
}

void RowListView::standOnFirstRow()
{
    if (currentIndex().isValid() || model()->rowCount() == 0)
        return;
    // NoUpdate makes the row current without touching the selection.
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    repaintRow(0);
}

// --- The pointer

void RowListView::pointAt(int row)
{
    if (row == pointed_)
        return;
    // pointed_ changes before pointerMoved runs, so an override that calls pointedRow gets the row
    // entered.
    const int left = std::exchange(pointed_, row);
    pointerMoved(left, row);
    repaintRow(left);
    repaintRow(row);
}

void RowListView::pointerMoved(int, int) {}

void RowListView::pointAgain()
{
    // Empty until a move or wheel event on the viewport, and again after the pointer leaves or the
    // list hides.
    if (!pointer_)
        return;
    // The view places its rows lazily: where they stand now is what the pointer meets.
    executeDelayedItemsLayout();
    pointAt(rowAt(*pointer_));
}

bool RowListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        pointer_.reset();
        pointAt(-1);
    } else if (event->type() == QEvent::Wheel) {
        // Recorded before the base class scrolls, so that the pointAgain set off by the scroll bar
        // looks under the right point.
        pointer_ = static_cast<QWheelEvent*>(event)->position().toPoint();
    }
    // The trailer's text or width changed what it needs.
    if (event->type() == QEvent::LayoutRequest && trailer_)
        updateGeometries();
    return QListView::viewportEvent(event);
}

void RowListView::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position().toPoint();
    pointAt(rowAt(*pointer_));
}

void RowListView::hideEvent(QHideEvent* event)
{
    // Shown again, the list waits for the pointer to come back before it lights a row.
    pointer_.reset();
    QListView::hideEvent(event);
}

// --- The keyboard

void RowListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // Without a current index the row is -1, which repaintRow ignores.
    repaintRow(currentIndex().row());
}

void RowListView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    repaintRow(currentIndex().row());
}

// --- Menus

MenuEntries RowListView::rowMenu(int) const
{
    return {};
}

EntryMenu* RowListView::openMenu(int row, const QPoint& globalPosition)
{
    if (menu_)
        menu_->close();
    const MenuEntries entries = rowMenu(row);
    // The base rowMenu has no entries, so a list that offers menus must override it for one to
    // open.
    if (entries.empty())
        return nullptr;
    menu_ = new EntryMenu(entries, this);
    // The menu deletes itself when closed; menu_ is a QPointer and then turns null, so it never
    // dangles.
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    menu_->popup(globalPosition);
    return menu_;
}

bool RowListView::openedMenuFor(const QKeyEvent& event)
{
    const bool menuKey = event.key() == Qt::Key_Menu
                         || (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
    if (menus_ == RowMenus::none || !menuKey)
        return false;
    // The key counts as handled even when there is no current row and so no menu.
    openMenuAtCurrent();
    return true;
}

void RowListView::openMenuAtCurrent()
{
    const int row = currentIndex().row();
    if (row < 0)
        return;
    // Scrolling comes first, because the rectangle taken next is in viewport coordinates and would
    // be out of date after it.
    scrollTo(currentIndex());
    const QRect shape = rowRect(row);
    openMenu(row, viewport()->mapToGlobal(QPoint(shape.left() + shape.height() / 2, shape.bottom())));
}

void RowListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (menus_ == RowMenus::none) {
        // Left to the list's parent.
        QListView::contextMenuEvent(event);
        return;
    }
    event->accept();
    // A request from the keyboard concerns the current row, wherever the pointer is.
    if (event->reason() != QContextMenuEvent::Mouse) {
        openMenuAtCurrent();
        return;
    }
    const int row = rowAt(event->pos());
    pointAt(row);
    if (row >= 0)
        openMenu(row, event->globalPos());
}
