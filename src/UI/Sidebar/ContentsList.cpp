/*
 * Turns the pointer, the keyboard and menu requests into calls on the model, and follows the hover
 * and selection the model reports back. A left press is sorted into one of three kinds, which
 * decides what its release does: the enter area opens the row, the summary is clicked at once, and
 * other rows go through clicks_, which delays a single click until it cannot become a double one.
 * QListView's own selection is off; its current index serves as the keyboard's place and is kept
 * in step with the model's selected row.
 */
#include "UI/Sidebar/ContentsList.h"

#include "UI/Sidebar/ContentsRowDelegate.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/ScrollIndicator.h"
#include "UI/WindowModel/ContentsListModel.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace {

constexpr int hoverMilliseconds = 120;

} // namespace

ContentsList::ContentsList(ContentsListModel& rows, QWidget* parent)
    : QListView(parent)
    , rows_(rows)
    , delegate_(new ContentsRowDelegate(*this))
    , fades_(hoverMilliseconds)
{
    // The model comes first: setting it creates the selection model that followSelection uses
    // below.
    setModel(&rows);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ScrollIndicator(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, moves would arrive only while a button is held, and no row would light
    // under a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(0, ContentsRowDelegate::listMargin, 0, ContentsRowDelegate::listMargin);

    connect(&clicks_, &ClickHold::clicked, this, &ContentsList::clicked);
    connect(&fades_, &HoverFade::advanced, this, [this] {
        for (const int64_t row : fades_.moving())
            repaintRow(int(row));
    });
    connect(&rows, &QAbstractItemModel::modelReset, this, &ContentsList::rowsReset);
    connect(&rows, &ContentsListModel::hoveredRowChanged, this, &ContentsList::hoveredRowChanged);
    connect(&rows, &ContentsListModel::selectedRowChanged, this, &ContentsList::followSelection);
    // The model may already have a selected row, for which no signal will come.
    followSelection(rows.selectedRow());
}

ContentsList::~ContentsList() = default;

QRect ContentsList::rowRect(int row) const
{
    return ContentsRowDelegate::shape(visualRect(rows_.index(row))).toAlignedRect();
}

QRect ContentsList::enterRect(int row) const
{
    return delegate_->enterArea(visualRect(rows_.index(row)), rows_.index(row)).toAlignedRect();
}

int ContentsList::rowAt(QPoint point) const
{
    // A point inside a row's rectangle but outside its drawn shape, as in the gap between two
    // rows, counts as no row.
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || !ContentsRowDelegate::shape(visualRect(index)).contains(point))
        return -1;
    return index.row();
}

double ContentsList::hoverOf(int row) const
{
    // Sector rows fade, driven by the model's hover, so they also light when something other than
    // this list's pointer sets it. Other rows switch between 0 and 1 at once with pointed_.
    if (rows_.kind(row) == ContentsListModel::RowKind::sector)
        return fades_.value(row, rows_.row(row).hovered);
    return row == pointed_ ? 1 : 0;
}

bool ContentsList::showsFocusOn(int row) const
{
    return hasFocus() && (FocusRing::shown(*this) || keysUsed_) && currentIndex().row() == row;
}

void ContentsList::repaintRow(int row)
{
    // Callers pass -1 for no row, or a row that may be gone, without checking first.
    if (row >= 0 && row < rows_.rowCount())
        viewport()->update(visualRect(rows_.index(row)));
}

// --- The pointer

void ContentsList::pointAt(int row)
{
    if (row == pointed_)
        return;
    // pointed_ changes before the model is told, so a repaint caused by its signals already sees
    // the new row. The old row is left before the new one is entered; either number may be -1.
    const int left = std::exchange(pointed_, row);
    rows_.leave(left);
    rows_.enter(row);
    repaintRow(left);
    repaintRow(row);
}

void ContentsList::hoveredRowChanged(int previous, int current)
{
    if (previous >= 0)
        fades_.start(previous, false);
    if (current >= 0)
        fades_.start(current, true);
}

bool ContentsList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        pointAt(-1);
    return QListView::viewportEvent(event);
}

void ContentsList::mouseMoveEvent(QMouseEvent* event)
{
    pointAt(rowAt(event->position().toPoint()));
}

void ContentsList::mousePressEvent(QMouseEvent* event)
{
    // Rows are chosen by the click rule below: the view's own selection is not used.
    if (event->button() != Qt::LeftButton)
        return;
    // A click hides the focus ring that the keys brought up, unless FocusRing::shown still asks
    // for it.
    keysUsed_ = false;
    dropDoubleClick_ = false;
    const QPoint at = event->position().toPoint();
    pressedRow_ = rowAt(at);
    if (pressedRow_ < 0) {
        press_ = Press::none;
    } else if (enterRect(pressedRow_).contains(at)) {
        press_ = Press::enter;
    } else if (rows_.kind(pressedRow_) == ContentsListModel::RowKind::summary) {
        press_ = Press::summary;
    } else {
        press_ = Press::held;
        clicks_.press(event->position());
    }
}

void ContentsList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    // press_ is cleared as it is read, so one press acts at most once. The enter area and the
    // summary act only if the release is on the row that was pressed.
    switch (std::exchange(press_, Press::none)) {
    case Press::enter:
        if (row == pressedRow_ && enterRect(row).contains(at)) {
            // The flag is set before open, which may reset the rows at once. rowsReset leaves it
            // alone, so it still stops the second half of a double click; the next press clears
            // it.
            dropDoubleClick_ = true;
            rows_.open(row);
        }
        break;
    case Press::summary:
        if (row == pressedRow_)
            rows_.click(row);
        break;
    case Press::held:
        // A single click waits for the double-click interval: a double click must not select.
        if (clicks_.release(event->position()))
            heldRow_ = row;
        break;
    case Press::none:
        // The release that ends a double click.
        clicks_.release(event->position());
        break;
    }
}

void ContentsList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    // The chevron entered a folder at the first click: the second lands on the new rows.
    if (std::exchange(dropDoubleClick_, false))
        return;
    // A second click on the chevron or the summary is one more click on it.
    if (row >= 0 && enterRect(row).contains(at)) {
        press_ = Press::enter;
        pressedRow_ = row;
        return;
    }
    if (row >= 0 && rows_.kind(row) == ContentsListModel::RowKind::summary) {
        press_ = Press::summary;
        pressedRow_ = row;
        return;
    }
    clicks_.doubleClick();
    if (row >= 0)
        rows_.open(row);
}

void ContentsList::clicked()
{
    // The held row is taken once. It was noted at the release, so it may be -1 or lie past the end
    // by now, and is checked before use.
    const int row = std::exchange(heldRow_, -1);
    if (row < 0 || row >= rows_.rowCount())
        return;
    rows_.click(row);
    // NoUpdate moves the keyboard's place without touching the view's selection.
    selectionModel()->setCurrentIndex(rows_.index(row), QItemSelectionModel::NoUpdate);
}

// --- The keyboard

void ContentsList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    repaintRow(currentIndex().row());
}

void ContentsList::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    repaintRow(currentIndex().row());
}

void ContentsList::keyPressEvent(QKeyEvent* event)
{
    keysUsed_ = true;
    const int row = currentIndex().row();
    // The keypad's keys carry KeypadModifier, which is masked out so that its Enter counts as a
    // plain one.
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        rows_.open(row);
        return;
    }
    if (bare && event->key() == Qt::Key_Space) {
        rows_.click(row);
        return;
    }
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        openMenuAtCurrent();
        return;
    }
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    // Moving onto a row selects it, as a click does.
    if (currentIndex() != before && currentIndex().isValid())
        rows_.select(currentIndex().row());
    repaintRow(currentIndex().row());
}

void ContentsList::followSelection(int row)
{
    // A row that is already current is skipped, which ends the round trip when the selection came
    // from this list. A row of -1 leaves the keyboard's place where it was.
    if (row >= 0 && row != currentIndex().row())
        selectionModel()->setCurrentIndex(rows_.index(row), QItemSelectionModel::NoUpdate);
}

// --- Menus

EntryMenu* ContentsList::openMenu(int row, const QPoint& globalPosition)
{
    // An earlier menu closes even when the new row turns out to have no entries and null is
    // returned.
    if (menu_)
        menu_->close();
    const MenuEntries entries = rows_.menu(row);
    if (entries.empty())
        return nullptr;
    menu_ = new EntryMenu(entries, this);
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    // popup returns at once, so the menu outlives this call and deletes itself when it closes.
    menu_->popup(globalPosition);
    return menu_;
}

void ContentsList::openMenuAtCurrent()
{
    const int row = currentIndex().row();
    if (row < 0)
        return;
    // Scrolling comes first, because the row's rectangle depends on the scroll position. The menu
    // opens at the shape's bottom, half its height in from the left: for a left of 8 and a height
    // of 32, at x = 24.
    scrollTo(currentIndex());
    const QRect shape = rowRect(row);
    openMenu(row, viewport()->mapToGlobal(QPoint(shape.left() + shape.height() / 2, shape.bottom())));
}

void ContentsList::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (event->reason() != QContextMenuEvent::Mouse) {
        openMenuAtCurrent();
        return;
    }
    const int row = rowAt(event->pos());
    // The row the menu belongs to is lit even if no move event came before.
    pointAt(row);
    if (row >= 0)
        openMenu(row, event->globalPos());
}

void ContentsList::rowsReset()
{
    // The rows belong to another chart: what was held, lit or offered was made on the old one.
    clicks_.drop();
    heldRow_ = -1;
    press_ = Press::none;
    // Cleared directly and not through pointAt(-1), which would hand the old row's number to a
    // model that now holds other rows.
    pointed_ = -1;
    fades_.finish();
    if (menu_)
        menu_->close();
}
