#pragma once

#include "Model/Color.h"
#include "Session/ScanModelTypes.h"
#include "UI/Menus/MenuEntry.h"
#include "UI/WindowModel/ItemCommands.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class ScanModel;

// One row of an insight list, ready to draw: a bar in its accent colour at the leading edge,
// a title over a grey detail, and a size at the trailing edge.
struct InsightRow {
    QString title;  // a name as written on disk, or a translated title
    QString detail;
    ColorPair accent;
    double accentOpacity = 1;
    QString trailing; // the size, signed in the changes list
    ColorPair trailingColor;
    bool trailingSemibold = false; // medium otherwise
    QStringList toolTip; // its lines, as written: paths and a family's name
    // The item a click shows in the chart and the menu hands on (a suggestion's first place).
    std::string path;

    bool operator==(const InsightRow&) const = default;
};

// An insight list of the sidebar (largest files, cleanup suggestions, changes since the last
// scan) as rows, with what the list shows around them. Its rows are built only while its
// sidebar mode is shown, since working them out may walk a large folder: a change of its data
// (or of the language) while another mode is shown only marks them stale, and showing its mode
// builds them. They are reset only when they differ, never for a hover or a progress tick;
// `changed` fires after every build, for what the list shows around its rows.
//
// Standard roles, in the interface language: DisplayRole and AccessibleTextRole the title,
// ToolTipRole the tooltip, AccessibleDescriptionRole the size and the detail, for assistive
// technology; RowRole the whole row, which the delegate draws. Main thread only.
class InsightListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        RowRole = Qt::UserRole + 1, // InsightRow
    };

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const InsightRow& row(int row) const { return rows_[size_t(row)]; }
    bool isEmpty() const { return rows_.empty(); }
    SidebarMode mode() const { return mode_; }

    // The note shown in place of the rows when there is none: a symbol's name and a text.
    virtual QString emptySymbol() const = 0;
    virtual QString emptyText() const = 0;

    // --- What the rows do
    // A click: shows the row's item in the chart, which also brings back the contents mode.
    void click(int row);
    // The row's context menu: its item's commands as an insight row offers them (ItemCommands).
    MenuEntries menu(int row);

signals:
    void changed();

protected:
    using Copy = ItemCommands::Copy;
    InsightListModel(ScanModel& model, SidebarMode mode, Copy copy, QObject* parent);

    // The rows as the model's data stands now.
    virtual std::vector<InsightRow> makeRows() = 0;
    // What the rows are made from changed: rebuilt now if the list is shown, when it is shown
    // otherwise. (Not Qt's dataChanged, which tells views that rows changed.)
    void sourceChanged();

    ScanModel& model_;

private:
    void rebuild();

    SidebarMode mode_;
    Copy copy_;
    std::vector<InsightRow> rows_;
    bool stale_ = true;
};

Q_DECLARE_METATYPE(InsightRow)
