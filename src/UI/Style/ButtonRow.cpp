#include "UI/Style/ButtonRow.h"

#include "UI/Style/GhostButton.h"
#include "UI/Style/PlainText.h"

#include <QAbstractItemModel>
#include <QBoxLayout>

ButtonRow::ButtonRow(Qt::Orientation orientation, int spacing, Qt::Alignment buttonAlignment, QWidget* parent)
    : QWidget(parent)
    , layout_(new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
    , buttonAlignment_(buttonAlignment)
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(spacing);
}

void ButtonRow::setModel(QAbstractItemModel* model)
{
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_)
        connect(model_, &QAbstractItemModel::modelReset, this, &ButtonRow::rebuild);
    rebuild();
}

void ButtonRow::rebuild()
{
    // A button's own click can bring this about: it goes once its click is over.
    for (GhostButton* button : buttons_) {
        layout_->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    const int rows = model_ ? model_->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model_->index(row, 0);
        auto* button = new GhostButton(index.data(Qt::DisplayRole).toString(),
                                       index.data(Qt::DecorationRole).toString(), this);
        button->setToolTip(PlainText::toolTip(index.data(Qt::ToolTipRole).toString()));
        connect(button, &GhostButton::clicked, this, [this, row] { emit clicked(row); });
        layout_->addWidget(button, 0, buttonAlignment_);
        buttons_.push_back(button);
    }
}
