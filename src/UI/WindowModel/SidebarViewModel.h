#pragma once

#include "Chart/SunburstLayout.h"
#include "Model/CategoryBreakdown.h"

#include <QObject>
#include <QString>

#include <memory>

class ChartViewModel;
class ScanModel;

// The sidebar beside the chart, as its widgets show it: the displayed folder's name, the bytes
// the whole circle stands for, the folder's figures, and the hovered segment as a line of
// text, all ready to show in the interface language; the chart's layout and the family totals
// of the displayed folder for the lists and the legend. `changed` fires with every new chart,
// hover and family totals.
//
// For whoever builds the sidebar's lists on it: a row shows one segment of layout(); the
// pointer entering a row calls hover(), leaving it leave() (which clears the hover only while
// it is still that row's, so moving between rows never flickers); a click calls select(), a
// double click open(). The hover and the selection live in one place each (the window's hover
// and the scan model): read them through this model, never keep a copy in a row. Rows are a
// Qt item model rebuilt when the layout changes, never on hover or selection.
class SidebarViewModel : public QObject {
    Q_OBJECT
public:
    SidebarViewModel(ScanModel& model, ChartViewModel& chart, QObject* parent = nullptr);

    // Shown while a chart is.
    bool isShown() const;
    QString title() const;
    // The whole circle's bytes.
    QString total() const;
    // The folder's file count and how many items the first ring lists; with the bands that
    // close the circle, also what the walk measured.
    QString figures() const;
    // "name : size · share" of the hovered segment, or empty.
    QString hoveredText() const;

    const std::shared_ptr<const SunburstLayout>& layout() const;
    // Per-family bytes of the displayed folder while colouring by family, zeros otherwise.
    const CategoryBreakdown& breakdown() const { return breakdown_; }
    // The window's view model publishes the totals of each new chart.
    void showBreakdown(const CategoryBreakdown& breakdown);

    void hover(const Segment& segment);
    void leave(const Segment& segment);
    void select(const Segment& segment);
    void open(const Segment& segment);

signals:
    void changed();

private:
    ScanModel& model_;
    ChartViewModel& chart_;
    CategoryBreakdown breakdown_;
};
