#pragma once

#include "UI/WindowModel/InsightListModel.h"

#include <string>

// The sidebar's largest files of the displayed folder: a row per file, largest first, titled
// by its name over the folder it lies in as seen from the displayed folder, marked with its
// family's colour; its path and family as tooltip. A click shows the file in the chart; its
// menu also shows it in the file manager and copies its path.
class LargestFilesModel : public InsightListModel {
    Q_OBJECT
public:
    explicit LargestFilesModel(ScanModel& model, QObject* parent = nullptr);

    QString emptySymbol() const override;
    QString emptyText() const override;

    // The folder of the file at `path` as seen from the displayed folder at `folderPath`:
    // relative to it below it, "à la racine du dossier" directly in it, the whole folder
    // otherwise (a file directly in "/" lies in "/").
    static QString relative(const std::string& path, const std::string& folderPath);

protected:
    std::vector<InsightRow> makeRows() override;
};
