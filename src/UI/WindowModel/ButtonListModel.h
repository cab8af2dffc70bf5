#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

// A row of buttons as data: each row's name (the display role). Setting the same names again
// changes nothing, so the buttons are rebuilt only when what they show changes. The bars'
// ButtonRow shows them.
class ButtonListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(std::vector<QString> names);
    const std::vector<QString>& names() const { return names_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<QString> names_;
};
