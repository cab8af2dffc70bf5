#include "UI/WindowModel/ButtonListModel.h"

void ButtonListModel::setButtons(std::vector<Button> buttons)
{
    if (buttons == buttons_)
        return;
    beginResetModel();
    buttons_ = std::move(buttons);
    endResetModel();
}

int ButtonListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(buttons_.size());
}

QVariant ButtonListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= buttons_.size())
        return {};
    const Button& button = buttons_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return button.text;
    case Qt::DecorationRole:
        return button.symbol;
    case Qt::ToolTipRole:
        return button.toolTip;
    default:
        return {};
    }
}
