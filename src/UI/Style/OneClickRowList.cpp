/*
 * Makes a click of a left press and release on one row, remembering the pressed row between the
 * two events.
 */
#include "UI/Style/OneClickRowList.h"

#include <QMouseEvent>

#include <utility>

OneClickRowList::OneClickRowList(QAbstractItemModel& rows, RowMenus menus, QWidget* parent)
    : RowListView(rows, menus, parent)
{
    // The row pressed belonged to the old rows.
    connect(&rows, &QAbstractItemModel::modelReset, this, [this] { pressed_ = -1; });
}

void OneClickRowList::rowPressed(int) {}

void OneClickRowList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setKeysUsed(false);
    pressed_ = rowAt(event->position().toPoint());
    if (pressed_ >= 0)
        rowPressed(pressed_);
}

void OneClickRowList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = rowAt(event->position().toPoint());
    // Pressed on row 2 and released on row 3, the exchange yields 2 and nothing is clicked.
    if (row < 0 || std::exchange(pressed_, -1) != row)
        return;
    // Armed before the call, because rowClicked may change what lies under the pointer.
    guard_.arm(event->globalPosition().toPoint());
    rowClicked(row);
}

void OneClickRowList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press.
    mousePressEvent(event);
}
