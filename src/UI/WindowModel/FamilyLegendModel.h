#pragma once

#include "Model/CategoryBreakdown.h"
#include "Model/Color.h"
#include "Model/FileCategory.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// The family legend under the contents list while sectors are coloured by family: one row
// per family holding bytes in the displayed folder, largest first, each with its share of all
// the families' bytes. A click highlights a family (the chart greys the others) or, on the
// highlighted one, shows every family again. The highlighted family is the display settings'
// own; the rows read it when they are drawn.
//
// Standard roles, in the interface language: DisplayRole the family's label, ToolTipRole its
// explanation and what a click does, AccessibleTextRole "label, size" and
// AccessibleDescriptionRole its summary; and the model's own roles (Role), which the delegate
// draws. Main thread only.
class FamilyLegendModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        RowRole = Qt::UserRole + 1, // Row
        ToolTipLinesRole,           // QStringList, the tooltip a line at a time
    };

    // What a row shows, ready to draw.
    struct Row {
        FileCategory family = FileCategory::autre;
        QString label;
        QString size;      // formatted bytes
        double share = 0;  // of all the families' bytes
        bool highlighted = false;
        // The swatch runs from the family's colour on the first ring to its colour on the
        // chart's deepest ring.
        ColorPair firstShade;
        ColorPair deepestShade;
    };

    explicit FamilyLegendModel(QObject* parent = nullptr);

    // New totals, or a chart with another number of rings: the rows are rebuilt only then.
    void show(const CategoryBreakdown& breakdown, int64_t ringCount);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Row row(int row) const;
    // The row's tooltip a line at a time: the family's explanation, a blank line and what a
    // click does. ToolTipRole holds the same lines joined by line feeds.
    QStringList toolTipLines(int row) const;

    bool hasHighlight() const;
    // Highlights the row's family, or shows every family when it is the highlighted one.
    void toggle(int row);
    void showAll();

    // The title line, its tooltip, the button that shows every family, and the note shown
    // when no family holds any byte.
    static QString title();
    static QString titleToolTip();
    static QString showAllText();
    static QString emptyText();

signals:
    // Another family is highlighted, or none.
    void highlightChanged();

private:
    CategoryBreakdown breakdown_;
    std::vector<std::pair<FileCategory, int64_t>> ranked_;
    int64_t total_ = 1;
    int64_t ringCount_ = 1;
};

Q_DECLARE_METATYPE(FamilyLegendModel::Row)
