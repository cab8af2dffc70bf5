#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class DrawnButton;
class QAbstractItemModel;
class QBoxLayout;
class QModelIndex;

// A row (or column) of drawn buttons, one per row of an item model. The buttons are made
// again only when the model is reset; a click reports its row. By default each is a ghost
// button showing the row's display role as its text, its decoration role as its symbol's
// name and its tooltip role as its tooltip; a row of another look gives its own maker.
class ButtonRow : public QWidget {
    Q_OBJECT
public:
    // Makes the button of one row of the model.
    using ButtonMaker = std::function<DrawnButton*(const QModelIndex& row, QWidget* parent)>;

    ButtonRow(Qt::Orientation orientation, int spacing, Qt::Alignment buttonAlignment = {},
              QWidget* parent = nullptr);

    // Set before the model.
    void setButtonMaker(ButtonMaker maker) { maker_ = std::move(maker); }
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
