#include "UI/Search/SearchResultList.h"

#include "UI/Search/SearchResultRowDelegate.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/ScrollIndicator.h"
#include "UI/WindowModel/SearchResultsModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

SearchResultList::SearchResultList(SearchResultsModel& hits, QWidget* parent)
    : QListView(parent)
    , hits_(hits)
{
    setModel(&hits);
    setItemDelegate(new SearchResultRowDelegate(*this));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ScrollIndicator(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(0, SearchResultRowDelegate::listMargin, 0, SearchResultRowDelegate::listMargin);
    connect(&hits, &QAbstractItemModel::modelReset, this, [this] {
        // The rows belong to another search: what was pointed at or pressed is gone.
        pointed_ = -1;
        pressed_ = -1;
        keysUsed_ = false;
        scrollToTop();
    });
}

QRect SearchResultList::rowRect(int row) const
{
    return SearchResultRowDelegate::shape(visualRect(hits_.index(row))).toAlignedRect();
}

int SearchResultList::rowAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || !SearchResultRowDelegate::shape(visualRect(index)).contains(point))
        return -1;
    return index.row();
}

bool SearchResultList::showsFocusOn(int row) const
{
    return hasFocus() && (keysUsed_ || FocusRing::shown(*this)) && currentIndex().row() == row;
}

void SearchResultList::enterFromAbove()
{
    if (hits_.rowCount() == 0)
        return;
    keysUsed_ = true;
    setFocus(Qt::TabFocusReason);
    setCurrentIndex(hits_.index(0));
    scrollToTop();
    repaintRow(0);
}

void SearchResultList::repaintRow(int row)
{
    if (row >= 0 && row < hits_.rowCount())
        viewport()->update(visualRect(hits_.index(row)));
}

void SearchResultList::pointAt(int row)
{
    if (row == pointed_)
        return;
    repaintRow(std::exchange(pointed_, row));
    repaintRow(row);
}

bool SearchResultList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        pointAt(-1);
    return QListView::viewportEvent(event);
}

void SearchResultList::mouseMoveEvent(QMouseEvent* event)
{
    pointAt(rowAt(event->position().toPoint()));
}

void SearchResultList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    keysUsed_ = false;
    pressed_ = rowAt(event->position().toPoint());
}

void SearchResultList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = rowAt(event->position().toPoint());
    if (row < 0 || std::exchange(pressed_, -1) != row)
        return;
    guard_.arm(event->globalPosition().toPoint());
    emit chosen(row);
}

void SearchResultList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click chose the row; a second one on the same list is one more click.
    mousePressEvent(event);
}

void SearchResultList::keyPressEvent(QKeyEvent* event)
{
    keysUsed_ = true;
    const int row = currentIndex().row();
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (row >= 0)
            emit chosen(row);
        return;
    }
    if (bare && event->key() == Qt::Key_Up && row <= 0) {
        emit leftAtTop();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // The panel closes.
        event->ignore();
        return;
    }
    QListView::keyPressEvent(event);
    repaintRow(row);
    repaintRow(currentIndex().row());
}

void SearchResultList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    if (!currentIndex().isValid() && hits_.rowCount() > 0)
        setCurrentIndex(hits_.index(0));
    repaintRow(currentIndex().row());
}

void SearchResultList::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    repaintRow(currentIndex().row());
}
