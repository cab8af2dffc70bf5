#pragma once

#include <QWidget>

#include <vector>

class GhostButton;
class QAbstractItemModel;
class QBoxLayout;

// A row (or column) of ghost buttons, one per row of an item model: the display role is the
// button's text, the decoration role its symbol's name, the tooltip role its tooltip. The
// buttons are made again only when the model is reset; a click reports its row.
class ButtonRow : public QWidget {
    Q_OBJECT
public:
    ButtonRow(Qt::Orientation orientation, int spacing, Qt::Alignment buttonAlignment = {},
              QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    const std::vector<GhostButton*>& buttons() const { return buttons_; }

signals:
    void clicked(int row);

private:
    void rebuild();

    QAbstractItemModel* model_ = nullptr;
    QBoxLayout* layout_;
    Qt::Alignment buttonAlignment_;
    std::vector<GhostButton*> buttons_;
};
