#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

// A list of the welcome screen (the other volumes, the recent scans) as rows ready to show:
// a symbol, a name over a place, a size over a note. Setting the same rows again changes
// nothing, so the row widgets are rebuilt only when what they show changes.
class WelcomeRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        QString symbol;
        QString name;           // from the disk: plain text
        QString place;          // a path, cut in the middle when too long
        QString size;
        QString note;           // the free space, or the date of the scan
        QString accessibleName;
        QString forgetName;     // the forget button's accessible name; empty: no such button
        bool operator==(const Row&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // The name (display role), the symbol's name (decoration role) and the accessible name.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<Row> rows_;
};
