/*
 * Serves a list of names as the display text of flat rows, resetting the whole model when the list
 * differs.
 */
#include "UI/WindowModel/ButtonListModel.h"

void ButtonListModel::setNames(std::vector<QString> names)
{
    if (names == names_)
        return;
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}

int ButtonListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent counts 0.
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant ButtonListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= names_.size())
        return {};
    return names_[size_t(index.row())];
}
