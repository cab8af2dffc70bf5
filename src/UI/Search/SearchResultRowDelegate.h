#pragma once

#include "UI/Style/TextStyle.h"

#include <QAbstractItemDelegate>

class SearchResultList;

// Draws the rows of the search's hits: a folder's or a file's symbol, the name over where it
// lies (the name cut in the middle, the place at its head, so its end stays), and its size.
// The row under the pointer brightens and its symbol takes the accent; the row the keyboard
// stands on shows the focus ring.
class SearchResultRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit SearchResultRowDelegate(const SearchResultList& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    const SearchResultList& list_;
    TextStyle name_;
    TextStyle location_;
    TextStyle size_;
};
