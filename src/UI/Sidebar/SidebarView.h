#pragma once

#include "Session/ScanModelTypes.h"

#include <QWidget>

class SidebarRowsView;
class EmptyNote;
class FamilyLegend;
class ModePicker;
class QStackedWidget;
class SidebarHeader;
class SidebarViewModel;

// The column beside the chart: the header, the mode picker and the page of the mode in force.
// The contents page is the list of the chart's first ring with the folder's smaller items
// (or a note when the folder shows as empty) and, while sectors are coloured by family, the
// family legend under it. Its leading edge carries the hairline that separates it from the
// chart.
class SidebarView : public QWidget {
    Q_OBJECT
public:
    explicit SidebarView(SidebarViewModel& sidebar, QWidget* parent = nullptr);

    static constexpr int fixedWidth = 358;

    // Parts, for tests and pictures.
    SidebarHeader* header() const { return header_; }
    ModePicker* picker() const { return picker_; }
    SidebarRowsView* rowsView() const { return contentsList_; }
    EmptyNote* emptyNote() const { return empty_; }
    FamilyLegend* legend() const { return legend_; }
    QWidget* page() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The page that shows `mode`; the insight modes' pages are made here.
    QWidget* pageOf(SidebarMode mode);
    // Each page's list is named for its mode, as the picker's segment that shows it is.
    void nameLists();
    void refresh();
    void refreshContents();

    SidebarViewModel& sidebar_;
    SidebarHeader* header_;
    ModePicker* picker_;
    QStackedWidget* pages_;
    QWidget* contents_;
    SidebarRowsView* contentsList_;
    EmptyNote* empty_;
    QWidget* legendDivider_;
    FamilyLegend* legend_;
};
