#pragma once

#include <QAbstractListModel>
#include <QString>

#include <string>

class ScanModel;

// The search's hits as rows, largest first: rebuilt when the model publishes new results, never
// otherwise.
//
// Standard roles, in the interface language: DisplayRole and AccessibleTextRole the name as
// written, ToolTipRole the path, AccessibleDescriptionRole the size and where the hit lies;
// RowRole the whole row, which the delegate draws.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        RowRole = Qt::UserRole + 1, // Row
    };

    explicit SearchResultsModel(ScanModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // What a row shows, ready to draw.
    struct Row {
        QString name; // as written on disk
        QString location;
        QString size;
        bool isDir = false;
        QString path;
    };
    Row row(int row) const;

    // Where a hit lies, as the list says it: "à la racine de l'analyse" directly in the
    // scanned folder, the folder relative to it below it, otherwise the folder with the home
    // written "~".
    static QString location(const std::string& hitPath, const std::string& basePath);

private:
    ScanModel& model_;
};

Q_DECLARE_METATYPE(SearchResultsModel::Row)
