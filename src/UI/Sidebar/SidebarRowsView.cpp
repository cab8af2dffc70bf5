#include "UI/Sidebar/SidebarRowsView.h"

#include "UI/Sidebar/SidebarRowDelegate.h"
#include "UI/WindowModel/SidebarRowsModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace {

constexpr int hoverMilliseconds = 120;

} // namespace

SidebarRowsView::SidebarRowsView(SidebarRowsModel& rows, QWidget* parent)
    : RowListView(rows, RowMenus::offered, parent)
    , rows_(rows)
    , delegate_(new SidebarRowDelegate(*this))
    , fades_(hoverMilliseconds)
{
    setItemDelegate(delegate_);

    connect(&clicks_, &ClickHold::clicked, this, &SidebarRowsView::clicked);
    connect(&fades_, &HoverFade::advanced, this, [this] {
        for (const int64_t row : fades_.moving())
            repaintRow(int(row));
    });
    connect(&rows, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { keptItem_ = rows_.itemPathOf(currentIndex().row()); });
    connect(&rows, &QAbstractItemModel::modelReset, this, &SidebarRowsView::rowsReset);
    connect(&rows, &SidebarRowsModel::hoveredRowChanged, this, &SidebarRowsView::hoveredRowChanged);
    connect(&rows, &SidebarRowsModel::selectedRowChanged, this, &SidebarRowsView::showSelection);
    showSelection(rows.selectedRow());
}

SidebarRowsView::~SidebarRowsView() = default;

QRect SidebarRowsView::enterRect(int row) const
{
    return delegate_->enterArea(visualRect(rows_.index(row)), rows_.index(row)).toAlignedRect();
}

double SidebarRowsView::hoverOf(int row) const
{
    if (rows_.kind(row) == SidebarRowsModel::RowKind::sector)
        return fades_.value(row, rows_.row(row).hovered);
    return row == pointedRow() ? 1 : 0;
}

// --- The pointer

void SidebarRowsView::pointerMoved(int left, int entered)
{
    rows_.leave(left);
    rows_.enter(entered);
}

void SidebarRowsView::hoveredRowChanged(int previous, int current)
{
    if (previous >= 0)
        fades_.start(previous, false);
    if (current >= 0)
        fades_.start(current, true);
}

void SidebarRowsView::mousePressEvent(QMouseEvent* event)
{
    // Rows are chosen by the click rule below, not by the view's: it only shows the selection.
    if (event->button() != Qt::LeftButton)
        return;
    setKeysUsed(false);
    dropDoubleClick_ = false;
    const QPoint at = event->position().toPoint();
    pressedRow_ = rowAt(at);
    if (pressedRow_ < 0) {
        press_ = Press::none;
    } else if (enterRect(pressedRow_).contains(at)) {
        press_ = Press::enter;
    } else if (rows_.kind(pressedRow_) == SidebarRowsModel::RowKind::summary) {
        press_ = Press::summary;
    } else {
        press_ = Press::held;
        clicks_.press(event->position());
    }
}

void SidebarRowsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    switch (std::exchange(press_, Press::none)) {
    case Press::enter:
        if (row == pressedRow_ && enterRect(row).contains(at)) {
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

void SidebarRowsView::mouseDoubleClickEvent(QMouseEvent* event)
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
    if (row >= 0 && rows_.kind(row) == SidebarRowsModel::RowKind::summary) {
        press_ = Press::summary;
        pressedRow_ = row;
        return;
    }
    clicks_.doubleClick();
    if (row >= 0)
        rows_.open(row);
}

void SidebarRowsView::clicked()
{
    const int row = std::exchange(heldRow_, -1);
    if (row < 0 || row >= rows_.rowCount())
        return;
    rows_.click(row);
    selectionModel()->setCurrentIndex(rows_.index(row), QItemSelectionModel::NoUpdate);
}

// --- The keyboard

void SidebarRowsView::keyPressEvent(QKeyEvent* event)
{
    setKeysUsed(true);
    const int row = currentIndex().row();
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        rows_.open(row);
        return;
    }
    if (bare && event->key() == Qt::Key_Space) {
        rows_.click(row);
        return;
    }
    if (openedMenuFor(*event))
        return;
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    // Moving onto a row selects it, as a click does.
    if (currentIndex() != before && currentIndex().isValid())
        rows_.select(currentIndex().row());
    repaintRow(currentIndex().row());
}

void SidebarRowsView::showSelection(int row)
{
    // The view never selects by itself: its selection is the scan model's, shown here, and the
    // keyboard goes on from it.
    if (row < 0)
        selectionModel()->clearSelection();
    else
        selectionModel()->setCurrentIndex(rows_.index(row), QItemSelectionModel::ClearAndSelect);
}

MenuEntries SidebarRowsView::rowMenu(int row) const
{
    return rows_.menu(row);
}

void SidebarRowsView::rowsReset()
{
    // The rows belong to another chart: what was held or lit was made on the old one.
    clicks_.drop();
    heldRow_ = -1;
    press_ = Press::none;
    fades_.finish();
    // Back up from a folder, the keyboard goes on from its row; in another chart of the same
    // folder (a move to the Trash, another colouring), from the item it stood on. A selected
    // row then takes the keyboard's place as it is shown.
    int row = rows_.returnRow();
    if (row < 0)
        row = rows_.rowOfItem(keptItem_);
    keptItem_.clear();
    if (row >= 0)
        selectionModel()->setCurrentIndex(rows_.index(row), QItemSelectionModel::NoUpdate);
}
