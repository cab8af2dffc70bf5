#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class DrawnButton;
class QAbstractItemModel;
class QBoxLayout;
class QModelIndex;

// A row (or column) of drawn buttons, one per row of an item model, each made by the maker
// the row is given. The buttons are made again only when the model is reset; a click reports
// its row.
class ButtonRow : public QWidget {
    Q_OBJECT
public:
    // Makes the button of one row of the model.
    using ButtonMaker = std::function<DrawnButton*(const QModelIndex& row, QWidget* parent)>;

    ButtonRow(Qt::Orientation orientation, int spacing, Qt::Alignment buttonAlignment, ButtonMaker maker,
              QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    const std::vector<DrawnButton*>& buttons() const { return buttons_; }

signals:
    void clicked(int row);
    // The buttons were made again.
    void rebuilt();

private:
    void rebuild();

    QAbstractItemModel* model_ = nullptr;
    QBoxLayout* layout_;
    Qt::Alignment buttonAlignment_;
    ButtonMaker maker_;
    std::vector<DrawnButton*> buttons_;
};
