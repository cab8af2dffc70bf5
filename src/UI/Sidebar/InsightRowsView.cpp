/*
 * Turns pointer and key events into calls on the row model: a click and Return, Enter or Space
 * both end in its click(), so a row acts the same either way. Hover lives in one set of fades,
 * started as the pointer crosses rows, stepped by a signal that repaints the rows still moving,
 * and read back through hoverOf(). The list's current index is shared by both inputs: a press
 * moves it, and the arrows go on from there.
 */
#include "UI/Sidebar/InsightRowsView.h"

#include "UI/Sidebar/InsightRowDelegate.h"
#include "UI/WindowModel/InsightListModel.h"

#include <QKeyEvent>

namespace {

constexpr int hoverMilliseconds = 120;

} // namespace

InsightRowsView::InsightRowsView(InsightListModel& rows, QWidget* parent)
    : OneClickRowList(rows, RowMenus::offered, parent)
    , rows_(rows)
    , delegate_(new InsightRowDelegate(*this))
    , fades_(hoverMilliseconds)
{
    setItemDelegate(delegate_);
    // A row's height follows its detail, which follows the width.
    setResizeMode(QListView::Adjust);

    connect(&fades_, &HoverFade::advanced, this, [this] {
        for (const int64_t row : fades_.moving())
            repaintRow(int(row));
    });
    connect(&rows, &QAbstractItemModel::modelReset, this, &InsightRowsView::rowsReset);
}

double InsightRowsView::hoverOf(int row) const
{
    return fades_.value(row, row == pointedRow());
}

void InsightRowsView::rowsReset()
{
    // The rows are new: what was lit belonged to the old ones.
    fades_.finish();
}

// --- The pointer

void InsightRowsView::pointerMoved(int left, int entered)
{
    // A negative row stands for none, as when the pointer enters from outside the rows or leaves
    // them.
    if (left >= 0)
        fades_.start(left, false);
    if (entered >= 0)
        fades_.start(entered, true);
}

void InsightRowsView::rowPressed(int row)
{
    // NoUpdate moves the keyboard's place without selecting the row.
    selectionModel()->setCurrentIndex(rows_.index(row), QItemSelectionModel::NoUpdate);
}

void InsightRowsView::rowClicked(int row)
{
    rows_.click(row);
}

// --- The keyboard

void InsightRowsView::focusInEvent(QFocusEvent* event)
{
    RowListView::focusInEvent(event);
    standOnFirstRow();
}

void InsightRowsView::keyPressEvent(QKeyEvent* event)
{
    setKeysUsed(true);
    const int row = currentIndex().row();
    // Enter on the keypad carries KeypadModifier, which must not count as a held modifier.
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        rows_.click(row);
        return;
    }
    if (openedMenuFor(*event))
        return;
    QListView::keyPressEvent(event);
    // The base class may have moved the current index: the row read beforehand loses its focus
    // mark, the new one gains it.
    repaintRow(row);
    repaintRow(currentIndex().row());
}

// --- Menus

MenuEntries InsightRowsView::rowMenu(int row) const
{
    return rows_.menu(row);
}
