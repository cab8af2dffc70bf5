#pragma once

#include "UI/WindowModel/InsightListModel.h"

// The sidebar's cleanup suggestions for the displayed folder: a row per kind of recoverable
// space, largest first, with what it is and the bytes concerned; its places as tooltip, and a
// footer that says nothing is deleted from here. A click shows the first place in the chart;
// its menu also shows it in the file manager.
class CleanupModel : public InsightListModel {
    Q_OBJECT
public:
    explicit CleanupModel(ScanModel& model, QObject* parent = nullptr);

    QString emptySymbol() const override;
    QString emptyText() const override;
    QString footer() const;

protected:
    std::vector<InsightRow> makeRows() override;
};
