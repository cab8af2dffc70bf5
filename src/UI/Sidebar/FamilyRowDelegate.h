#pragma once

#include "UI/Style/TextStyle.h"

#include <QAbstractItemDelegate>

#include <functional>

// Draws a row of the family legend: a swatch of the family's colours from the first ring to
// the deepest, its label, its bytes, and under them a thin bar as long as its share. The
// highlighted family's row is lit and its label bold.
class FamilyRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    // `showsFocusOn` tells whether the keyboard's focus ring goes around a row.
    FamilyRowDelegate(std::function<bool(int row)> showsFocusOn, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The height of a row with the room for its bar, and the gap to the next row.
    int rowHeight() const { return rowHeight_; }
    static constexpr int spacing = 7;

private:
    std::function<bool(int row)> showsFocusOn_;
    TextStyle label_;
    TextStyle highlightedLabel_;
    TextStyle size_;
    int lineHeight_;
    int rowHeight_;
};
