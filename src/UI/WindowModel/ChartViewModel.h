#pragma once

#include "Chart/SunburstLayout.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Hover;
class ScanModel;

// The chart as the window shows it: the layout of the displayed folder with the hub's name
// and whether the hub goes up, the hover shared with every list, and the selection, read from
// the scan model, its one owner. The window's view model publishes a new chart with show();
// the chart's view turns these and the pointer into what it draws, and the lists that show
// the same segments select and open them here.
//
// `changed` fires for a new chart (or none) and for a new selection; hover has its own signal.
// Main thread only.
class ChartViewModel : public QObject {
    Q_OBJECT
public:
    ChartViewModel(ScanModel& model, Hover& hover, QObject* parent = nullptr);

    // None while no folder is displayed. A layout keeps the tree it was built from alive.
    const std::shared_ptr<const SunburstLayout>& layout() const { return layout_; }
    // The displayed folder's name for the hub.
    const QString& centerName() const { return centerName_; }
    // The displayed folder's bytes, and the total a hovered segment's share is taken of: both
    // the whole circle.
    int64_t centerSize() const { return layout_ ? layout_->total() : 0; }
    // A click in the hub goes up a level.
    bool canGoUp() const { return canGoUp_; }
    const std::optional<std::string>& selectedPath() const;
    Hover& hover() const { return hover_; }

    // Another chart, or none: the hovered segment belonged to the previous one and goes
    // first. The same layout again only updates the hub's values.
    void show(std::shared_ptr<const SunburstLayout> layout, QString centerName, bool canGoUp);

    // Selects what the segment stands for: its path and node, or nothing for a segment
    // without a node (a grouped segment or a band).
    void select(const Segment& segment);
    // Enters the segment's folder; a file, a grouped segment or a band does nothing.
    void open(const Segment& segment);

signals:
    void changed();

private:
    ScanModel& model_;
    Hover& hover_;
    std::shared_ptr<const SunburstLayout> layout_;
    QString centerName_;
    bool canGoUp_ = false;
};
