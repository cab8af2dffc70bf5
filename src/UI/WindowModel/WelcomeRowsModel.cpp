/*
 * Holds the rows of one welcome list and resets the whole model when a different set arrives,
 * offering three roles to views and the full rows through rows().
 */
#include "UI/WindowModel/WelcomeRowsModel.h"

void WelcomeRowsModel::setRows(std::vector<Row> rows)
{
    if (rows == rows_)
        return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int WelcomeRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant WelcomeRowsModel::data(const QModelIndex& index, int role) const
{
    // Validity is tested first because a negative row would wrap to a huge size_t.
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return {};
    const Row& row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case Qt::DecorationRole:
        return row.symbol;
    case Qt::AccessibleTextRole:
        return row.accessibleName;
    default:
        return {};
    }
}
