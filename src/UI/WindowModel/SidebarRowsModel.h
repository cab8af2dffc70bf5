#pragma once

#include "Chart/SunburstLayout.h"
#include "Session/ScanModelTypes.h"
#include "UI/Menus/MenuEntry.h"
#include "UI/WindowModel/SidebarContents.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class ChartViewModel;
class ScanModel;

// The sidebar's contents list as rows: one per sector of the chart's first ring (the grouped
// sector aside), then, when the displayed folder has children that no row stands for, the
// summary of those smaller items, followed while it is unfolded by one row per such child.
// The rows are rebuilt for each new chart and when the summary folds or unfolds, never for a
// hover or a selection: those change the rows in place, as dataChanged.
//
// Standard roles, in the interface language: DisplayRole the name as written (the summary's
// text for the summary), ToolTipRole its tooltip, AccessibleTextRole the name and
// AccessibleDescriptionRole its size and share of the circle, for assistive technology. The
// delegate draws from the model's own roles (Role), so that a view may show the rows through
// a proxy model. The selection is not a row's data: the view's selection model shows it.
// Main thread only.
class SidebarRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class RowKind { sector, summary, smallItem };

    enum Role {
        KindRole = Qt::UserRole + 1, // RowKind
        RowRole,                     // Row
        ToolTipLinesRole,            // QStringList, the tooltip a line at a time
        EnterToolTipRole,            // QString, the enter chevron's tooltip (folder rows)
    };

    // What a row shows, ready to draw.
    struct Row {
        RowKind kind = RowKind::sector;
        QString name;    // as written on disk, the band's name, or the summary's text
        QString size;    // formatted bytes
        double share = 0; // of the whole circle
        Color color;     // the sector's (sector rows)
        bool isItem = false;   // a file or folder of the tree, not a band or an unreadable part
        bool isFolder = false; // one that can be entered
        bool hovered = false;  // the shared hover holds this row's sector
        bool expanded = false; // the summary is unfolded
    };

    SidebarRowsModel(ScanModel& model, ChartViewModel& chart, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    RowKind kind(int row) const;
    Row row(int row) const;
    // The row's tooltip, a line at a time: a band's or an unreadable part's note goes under its
    // figures. ToolTipRole holds the same lines joined by line feeds.
    QStringList toolTipLines(int row) const;
    // The enter chevron's tooltip and its name for assistive technology (folder rows).
    QString enterToolTip(int row) const;
    QString enterAccessibleName(int row) const;

    // No sector row: the folder shows as empty, without its smaller items or the legend.
    bool isEmpty() const { return contents_.rows.empty(); }
    int sectorRows() const { return int(contents_.rows.size()); }
    // The displayed folder's children that no row stands for, listed or not.
    size_t smallItemCount() const { return contents_.hidden.size(); }
    bool isExpanded() const { return expanded_; }
    // The row of the sector `segmentId`, or -1.
    int rowOfSegment(int64_t segmentId) const;
    // The row of the selected item, or -1.
    int selectedRow() const { return selectedRow_; }
    // The row that leads back to the folder listed before these rows, when that folder lies
    // below this one (the focus went up): the row of the child that holds it, or the smaller
    // items' summary when that child is among them; -1 otherwise.
    int returnRow() const { return returnRow_; }
    // The item a row shows (its path; empty for a band, the summary or a small item), to find
    // its row again among the rows of another chart; -1 when no row shows it.
    std::string itemPathOf(int row) const;
    int rowOfItem(const std::string& path) const;

    // --- What the rows do
    // The pointer entered a sector's row: the shared hover takes its sector. Leaving clears
    // the hover only while it still holds that row's sector.
    void enter(int row);
    void leave(int row);
    // Selects the row's item, or nothing for a band; the summary has none.
    void select(int row);
    // A single click: selects; on the summary, folds or unfolds it.
    void click(int row);
    // Enters the row's folder; folds or unfolds the summary; a file or a band does nothing.
    void open(int row);
    void toggleSmallItems();
    // The row's context menu; none for the summary.
    MenuEntries menu(int row);

signals:
    // The selection moved to `row`, -1 for none of the rows.
    void selectedRowChanged(int row);
    // The shared hover left the sector of row `previous` for that of row `current` (-1: none).
    void hoveredRowChanged(int previous, int current);

private:
    void chartChanged();
    void hoverChanged();
    void selectionChanged();
    int findSelectedRow() const;
    int rowLeadingTo(const std::string& place) const;
    void rowChanged(int row);
    const Segment& sector(int row) const { return *contents_.rows[size_t(row)]; }
    bool isSmallItem(int row) const;
    // The child a small item's row shows.
    size_t smallItem(int row) const { return size_t(row - sectorRows() - 1); }
    double share(int64_t size) const { return SidebarContents::share(size, contents_.total); }

    ScanModel& model_;
    ChartViewModel& chart_;
    // The chart listed; it keeps the tree alive, and the folder is its centre.
    std::shared_ptr<const SunburstLayout> layout_;
    ConstNodeRef folder_;
    SidebarContents contents_;
    bool expanded_ = false;
    // The row last drawn hovered, to redraw when that changes, and the selected one.
    int litRow_ = -1;
    int selectedRow_ = -1;
    int returnRow_ = -1;
};

Q_DECLARE_METATYPE(SidebarRowsModel::RowKind)
Q_DECLARE_METATYPE(SidebarRowsModel::Row)
