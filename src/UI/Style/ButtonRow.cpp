#include "UI/Style/ButtonRow.h"

#include "UI/Style/DrawnButton.h"

#include <QAbstractItemModel>
#include <QBoxLayout>

ButtonRow::ButtonRow(Qt::Orientation orientation, int spacing, Qt::Alignment buttonAlignment, ButtonMaker maker,
                     QWidget* parent)
    : QWidget(parent)
    , layout_(new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
    , buttonAlignment_(buttonAlignment)
    , maker_(std::move(maker))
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
    for (DrawnButton* button : buttons_) {
        layout_->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    const int rows = model_ ? model_->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        DrawnButton* button = maker_(model_->index(row, 0), this);
        connect(button, &DrawnButton::clicked, this, [this, row] { emit clicked(row); });
        layout_->addWidget(button, 0, buttonAlignment_);
        // Counted in the row's size at once, not once the event loop shows it.
        button->show();
        buttons_.push_back(button);
    }
    emit rebuilt();
}
