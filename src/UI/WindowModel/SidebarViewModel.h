#pragma once

#include "Model/CategoryBreakdown.h"
#include "Model/Color.h"
#include "Session/ScanModelTypes.h"
#include "UI/WindowModel/ChangesModel.h"
#include "UI/WindowModel/CleanupModel.h"
#include "UI/WindowModel/FamilyLegendModel.h"
#include "UI/WindowModel/LargestFilesModel.h"
#include "UI/WindowModel/SidebarRowsModel.h"

#include <QObject>
#include <QString>

class ChartViewModel;
class ScanModel;

// The sidebar beside the chart, as its widgets show it: a header with the displayed folder's
// name, the bytes the whole circle stands for and the folder's figures; a picker over the
// four sidebar modes; and, in the contents mode, the list of the chart's first ring with the
// folder's smaller items (contents()) and, while sectors are coloured by family, the family
// legend (legend()). Every text is ready to show in the interface language and follows it
// when read again. `changed` fires with every new chart, selection, family totals and mode.
//
// The lists are Qt item models rebuilt when their data changes; the hover and the selection
// live in one place each (the window's hover and the scan model), read through them.
class SidebarViewModel : public QObject {
    Q_OBJECT
public:
    SidebarViewModel(ScanModel& model, ChartViewModel& chart, QObject* parent = nullptr);

    // Shown while a chart is.
    bool isShown() const;

    // --- The header
    QString title() const;
    // The whole circle's bytes.
    QString total() const;
    // The folder's file count and how many items the first ring lists; with the bands that
    // close the circle, also what the walk measured.
    QString figures() const;
    // With the bands, what the circle stands for; empty otherwise.
    QString figuresToolTip() const;
    // The dot before the title: the displayed folder's family while colouring by family,
    // the accent otherwise, with the family's label as its tooltip (none for the accent).
    ColorPair dotColor() const;
    QString dotToolTip() const;

    // --- The mode picker
    SidebarMode mode() const;
    void setMode(SidebarMode mode);
    // What the picker says of itself to assistive technology.
    static QString pickerAccessibleName();

    // --- The contents mode
    SidebarRowsModel& contents() { return contents_; }
    FamilyLegendModel& legend() { return legend_; }
    // Under the list while colouring by family, unless the folder shows as empty.
    bool showsLegend() const;
    // "Dossier vide", the note that stands for the list of a folder with no row.
    static QString emptyFolderText();

    // Per-family bytes of the displayed folder while colouring by family, zeros otherwise.
    const CategoryBreakdown& breakdown() const { return breakdown_; }
    // The window's view model publishes the totals of each new chart.
    void showBreakdown(const CategoryBreakdown& breakdown);

    // --- The insight modes' lists
    LargestFilesModel& largest() { return largest_; }
    CleanupModel& cleanup() { return cleanup_; }
    ChangesModel& changes() { return changes_; }

signals:
    void changed();

private:
    // Whether the circle stands for more than the folder: the bands that close it were added.
    bool circleExceedsFolder() const;
    void chartChanged();

    ScanModel& model_;
    ChartViewModel& chart_;
    CategoryBreakdown breakdown_;
    SidebarRowsModel contents_;
    FamilyLegendModel legend_;
    LargestFilesModel largest_;
    CleanupModel cleanup_;
    ChangesModel changes_;
};
