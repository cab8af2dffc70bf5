#pragma once

#include "UI/Sidebar/RowText.h"
#include "UI/Sidebar/SymbolCache.h"
#include "UI/WindowModel/SidebarRowsModel.h"

#include <QAbstractItemDelegate>
#include <QRectF>

class SidebarRowsView;

// Draws the rows of the sidebar's contents list: a sector's row (its dot, its name, the enter
// chevron of a folder, its size, over a bar as long as its share of the circle), the summary
// of the smaller items, and a smaller item's row, from the rows' roles. Hover, selection and
// focus are drawn as the list and its selection model say they stand now.
class SidebarRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit SidebarRowDelegate(const SidebarRowsView& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the enter chevron of a folder's row takes clicks; empty for any other row.
    QRectF enterArea(const QRect& itemRect, const QModelIndex& index) const;

private:
    struct SectorParts {
        QRectF dot;
        double nameLeft = 0;
        RowText::Fitted name;
        QRectF enter; // empty for a row that is no folder
        double sizeLeft = 0;
    };
    SectorParts sectorParts(const QRectF& shape, const SidebarRowsModel::Row& row) const;
    void paintSector(QPainter& painter, const QRectF& shape, const SidebarRowsModel::Row& row, double hover,
                     bool selected, bool focus) const;
    void paintSummary(QPainter& painter, const QRectF& shape, const SidebarRowsModel::Row& row, bool hover,
                      bool focus) const;
    void paintSmallItem(QPainter& painter, const QRectF& shape, const SidebarRowsModel::Row& row, bool hover,
                        bool focus) const;

    const SidebarRowsView& list_;
    RowText folderName_;
    RowText fileName_;
    RowText sectorSize_;
    RowText summaryText_;
    RowText summarySize_;
    RowText smallName_;
    RowText smallSize_;
    int sectorHeight_;
    int summaryHeight_;
    int smallHeight_;
    mutable SymbolCache symbols_;
};
