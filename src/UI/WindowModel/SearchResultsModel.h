#pragma once

#include <QAbstractListModel>

#include <string>

class ScanModel;

// The search's hits as rows: rebuilt when the model publishes new results, never otherwise.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SearchResultsModel(ScanModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Where a hit lies, as the list says it: "à la racine de l'analyse" directly in the
    // scanned folder, the folder relative to it below it, otherwise the folder with the home
    // written "~".
    static QString location(const std::string& hitPath, const std::string& basePath);

private:
    ScanModel& model_;
};
