/*
 * Turns clicks and keys on the list of hits into two signals: chosen, with a row number, and
 * leftAtTop. Drawing is left to the delegate. A reset of the model starts the list over, back at
 * the top and with the record of used keys cleared.
 */
#include "UI/Search/SearchResultList.h"

#include "UI/Search/SearchResultRowDelegate.h"
#include "UI/WindowModel/SearchResultsModel.h"

#include <QKeyEvent>

SearchResultList::SearchResultList(SearchResultsModel& hits, QWidget* parent)
    : OneClickRowList(hits, RowMenus::none, parent)
    , hits_(hits)
{
    setItemDelegate(new SearchResultRowDelegate(*this));
    setUniformItemSizes(true);
    connect(&hits, &QAbstractItemModel::modelReset, this, [this] {
        // The rows belong to another search.
        setKeysUsed(false);
        scrollToTop();
    });
}

void SearchResultList::enterFromAbove()
{
    if (hits_.rowCount() == 0)
        return;
    setKeysUsed(true);
    setFocus(Qt::TabFocusReason);
    setCurrentIndex(hits_.index(0));
    scrollToTop();
    repaintRow(0);
}

void SearchResultList::rowClicked(int row)
{
    emit chosen(row);
}

void SearchResultList::keyPressEvent(QKeyEvent* event)
{
    setKeysUsed(true);
    const int row = currentIndex().row();
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (row >= 0)
            emit chosen(row);
        return;
    }
    // With no current row, row is -1, so Up leaves the list then too.
    if (bare && event->key() == Qt::Key_Up && row <= 0) {
        emit leftAtTop();
        return;
    }
    // An ignored key event goes on to the parent widget, so Escape can be handled outside the
    // list.
    if (event->key() == Qt::Key_Escape) {
        // The panel closes.
        event->ignore();
        return;
    }
    QListView::keyPressEvent(event);
    // The focus mark can move with the current row, so both the row left and the row reached are
    // redrawn.
    repaintRow(row);
    repaintRow(currentIndex().row());
}

void SearchResultList::focusInEvent(QFocusEvent* event)
{
    RowListView::focusInEvent(event);
    standOnFirstRow();
}
