#pragma once

#include "UI/WindowModel/InsightListModel.h"

// The sidebar's changes since the previous scan of the same folder: a summary of how the
// total moved and when the previous scan was made, then a row per changed item, largest change
// first: new, grown or shrunk, or gone, with the change signed at the trailing edge (growth in
// the growth colour, the rest in the accent). Its path as tooltip. A click shows the item in
// the chart (or the deepest folder of its path that still exists); its menu also shows it in
// the file manager.
class ChangesModel : public InsightListModel {
    Q_OBJECT
public:
    explicit ChangesModel(ScanModel& model, QObject* parent = nullptr);

    // A previous scan to compare with: the summary shows, and the rows or a note under it.
    bool hasComparison() const;

    // The two lines over the rows.
    struct Summary {
        QString symbol;
        ColorPair symbolColor;
        QString headline; // the change of the total, or that it did not change
        QString detail;   // when the previous scan was made and what it measured
    };
    // Meaningful while there is a comparison.
    Summary summary() const;

    // Without a comparison, the note of a first scan; with one and no change, the note of an
    // unchanged folder.
    QString emptySymbol() const override;
    QString emptyText() const override;

protected:
    std::vector<InsightRow> makeRows() override;
};
