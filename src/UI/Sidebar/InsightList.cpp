/*
 * Turns pointer and keyboard input on the rows into clicks on the model, hover fades and menus.
 * The row under the pointer, the row pressed and the view's current index are three separate
 * states: the first drives the hover, the second decides whether a release is a click, the third
 * is where the keyboard stands. The delegate reads the first and the last back through hoverOf and
 * showsFocusOn, so a change to either has to repaint the rows it touches. A model reset clears the
 * pointer states and closes the menu.
 */
#include "UI/Sidebar/InsightList.h"

#include "UI/Sidebar/InsightRowDelegate.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/ScrollIndicator.h"
#include "UI/WindowModel/InsightListModel.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace {

constexpr int hoverMilliseconds = 120;

} // namespace

InsightList::InsightList(InsightListModel& rows, QWidget* parent)
    : QListView(parent)
    , rows_(rows)
    , delegate_(new InsightRowDelegate(*this))
    , fades_(hoverMilliseconds)
{
    setModel(&rows);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    // A row's height follows its detail, which follows the width.
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ScrollIndicator(this));
    // With no selection, the current index alone marks the keyboard's row, which is why it is set
    // with NoUpdate below.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Moves must arrive with no button held, or the hover would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(0, InsightRowDelegate::listMargin, 0, InsightRowDelegate::listMargin);

    // The fades are keyed by row number, so a key converts straight back to the row to repaint.
    connect(&fades_, &HoverFade::advanced, this, [this] {
        for (const int64_t row : fades_.moving())
            repaintRow(int(row));
    });
    // Before the view lays the new rows out.
    connect(&rows, &QAbstractItemModel::modelAboutToBeReset, delegate_, &InsightRowDelegate::forgetRows);
    connect(&rows, &QAbstractItemModel::modelReset, this, &InsightList::rowsReset);
}

QRect InsightList::rowRect(int row) const
{
    // Rounded outwards to whole pixels, so the rectangle covers the whole shape.
    return InsightRowDelegate::shape(visualRect(rows_.index(row))).toAlignedRect();
}

int InsightList::rowAt(QPoint point) const
{
    // indexAt also finds a row in the space around its shape, hence the second test.
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || !InsightRowDelegate::shape(visualRect(index)).contains(point))
        return -1;
    return index.row();
}

int InsightList::contentHeight() const
{
    // The viewport's top and bottom margins lie outside the rows and are added once, not per row.
    // The loop measures every row, so its cost grows with the list.
    int height = 2 * InsightRowDelegate::listMargin;
    for (int row = 0; row < rows_.rowCount(); ++row)
        height += sizeHintForIndex(rows_.index(row)).height();
    return height;
}

void InsightList::setFitsRows(bool fits)
{
    fitsRows_ = fits;
    setSizePolicy(QSizePolicy::Preferred, fits ? QSizePolicy::Preferred : QSizePolicy::Expanding);
    // The layout has to ask again, since both the policy and sizeHint have just changed.
    updateGeometry();
}

QSize InsightList::sizeHint() const
{
    return fitsRows_ ? QSize(QListView::sizeHint().width(), contentHeight()) : QListView::sizeHint();
}

double InsightList::hoverOf(int row) const
{
    return fades_.value(row, row == pointed_);
}

bool InsightList::showsFocusOn(int row) const
{
    // With no current index its row is -1, which matches no drawn row.
    return hasFocus() && (FocusRing::shown(*this) || keysUsed_) && currentIndex().row() == row;
}

void InsightList::repaintRow(int row)
{
    if (row >= 0 && row < rows_.rowCount())
        viewport()->update(visualRect(rows_.index(row)));
}

void InsightList::rowsReset()
{
    // The rows are new: what was lit, pressed or offered belonged to the old ones.
    pointed_ = -1;
    pressed_ = -1;
    // Fades are keyed by row number; left running, they would light the new rows that took over
    // those numbers.
    fades_.finish();
    if (menu_)
        menu_->close();
}

// --- The pointer

void InsightList::pointAt(int row)
{
    if (row == pointed_)
        return;
    // pointed_ changes before the fades and repaints, as hoverOf compares against it for rows at
    // rest. Going from row 2 to row 5 fades 2 out and 5 in; -1 on either side starts no fade, and
    // repaintRow ignores it.
    const int left = std::exchange(pointed_, row);
    if (left >= 0)
        fades_.start(left, false);
    if (row >= 0)
        fades_.start(row, true);
    repaintRow(left);
    repaintRow(row);
}

bool InsightList::viewportEvent(QEvent* event)
{
    // Leaving the viewport brings no further move event, so the last row would stay lit without
    // this.
    if (event->type() == QEvent::Leave)
        pointAt(-1);
    return QListView::viewportEvent(event);
}

void InsightList::mouseMoveEvent(QMouseEvent* event)
{
    pointAt(rowAt(event->position().toPoint()));
}

void InsightList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    keysUsed_ = false;
    // A press on a margin or gap stores -1 and leaves the keyboard's row where it was.
    pressed_ = rowAt(event->position().toPoint());
    if (pressed_ >= 0)
        selectionModel()->setCurrentIndex(rows_.index(pressed_), QItemSelectionModel::NoUpdate);
}

void InsightList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = rowAt(event->position().toPoint());
    // A click needs press and release on the same row: pressed on 3 and released on 4, nothing
    // happens. The exchange also spends the press, so it cannot count twice.
    if (row < 0 || std::exchange(pressed_, -1) != row)
        return;
    // The chart shows the item and the sidebar its contents: the second click of a double
    // click would land on a row of another list.
    guard_.arm(event->globalPosition().toPoint());
    rows_.click(row);
}

void InsightList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The rows have no double click: a second click on the same list is one more click.
    mousePressEvent(event);
}

// --- The keyboard

void InsightList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // Gives the keyboard a row to start from, so that Return and the menu key have a target on
    // first focus.
    if (!currentIndex().isValid() && rows_.rowCount() > 0)
        selectionModel()->setCurrentIndex(rows_.index(0), QItemSelectionModel::NoUpdate);
    repaintRow(currentIndex().row());
}

void InsightList::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    repaintRow(currentIndex().row());
}

void InsightList::keyPressEvent(QKeyEvent* event)
{
    keysUsed_ = true;
    const int row = currentIndex().row();
    // The keypad's Enter carries KeypadModifier, so that one is ignored; with Ctrl or Shift held,
    // the key goes on to the view instead.
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        rows_.click(row);
        return;
    }
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        openMenuAtCurrent();
        return;
    }
    QListView::keyPressEvent(event);
    // The view may have moved the current index: the row left loses its ring and the new one gains
    // it. When they are the same row, the ring may still have just appeared through keysUsed_.
    repaintRow(row);
    repaintRow(currentIndex().row());
}

// --- Menus

EntryMenu* InsightList::openMenu(int row, const QPoint& globalPosition)
{
    if (menu_)
        menu_->close();
    const MenuEntries entries = rows_.menu(row);
    if (entries.empty())
        return nullptr;
    menu_ = new EntryMenu(entries, this);
    // The menu deletes itself once closed and the QPointer then reads null, so menu() hands out no
    // dangling pointer.
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    menu_->popup(globalPosition);
    return menu_;
}

void InsightList::openMenuAtCurrent()
{
    const int row = currentIndex().row();
    if (row < 0)
        return;
    // Scroll first: rowRect is in viewport coordinates, which shift as the list scrolls.
    scrollTo(currentIndex());
    const QRect shape = rowRect(row);
    // The menu hangs from the row's bottom edge, half a row height in: a shape at left 8 and 44
    // high puts it at x = 30.
    openMenu(row, viewport()->mapToGlobal(QPoint(shape.left() + shape.height() / 2, shape.bottom())));
}

void InsightList::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // A request from the keyboard has no useful pointer position, so it goes to the current row;
    // one from the mouse goes to the row under it, and opens nothing between rows.
    if (event->reason() != QContextMenuEvent::Mouse) {
        openMenuAtCurrent();
        return;
    }
    const int row = rowAt(event->pos());
    pointAt(row);
    if (row >= 0)
        openMenu(row, event->globalPos());
}
