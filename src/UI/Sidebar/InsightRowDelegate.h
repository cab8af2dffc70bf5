#pragma once

#include "UI/Sidebar/RowText.h"

#include <QAbstractItemDelegate>
#include <QHash>
#include <QStringList>

class InsightRowsView;
struct InsightRow;

// Draws the rows of an insight list: a thin bar in the row's accent colour, the title over its
// grey detail (the title on one line, the detail on two at most, both cut in the middle), and
// the size at the trailing edge. The row under the pointer brightens as the list's hover says;
// the row the keyboard stands on shows the focus ring. A row is as high as its detail needs.
class InsightRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit InsightRowDelegate(const InsightRowsView& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The detail as drawn in `room`: one line when it fits, otherwise two; a detail that two
    // lines cannot hold is cut once in its middle, so that its beginning and its end show.
    static QStringList detailLines(const RowText& text, const QString& detail, double room);

private:
    // A row's texts as they fit its width, worked out once: the detail's whole width for the
    // row's height (every row, as the list lays them out), the texts as drawn when the row
    // first shows at that width. Kept with the texts they were made from, so that a row that
    // shows other texts now, whatever moved them, is laid out again.
    struct LaidOut {
        QString title;
        QString detail;
        double detailWidth = -1;
        double room = -1;
        QString fittedTitle;
        QStringList details;
    };
    LaidOut& measured(int row, const InsightRow& insight) const;
    const LaidOut& laidOut(int row, const InsightRow& insight, double rowWidth) const;
    const RowText& trailingText(const InsightRow& row) const;
    // The width left to the title and the detail in a row `rowWidth` wide.
    double textRoom(double rowWidth, const InsightRow& row) const;

    const InsightRowsView& list_;
    RowText title_;
    RowText detail_;
    RowText trailingMedium_;
    RowText trailingSemibold_;
    mutable QHash<int, LaidOut> laidOut_;
};
