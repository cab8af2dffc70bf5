#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

// A row of buttons as data: each row's text (the display role), its symbol's name (the
// decoration role, as text) and its tooltip. Setting the same rows again changes nothing, so
// the buttons are rebuilt only when what they show changes. Style's ButtonRow shows them.
class ButtonListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Button {
        QString text;
        QString symbol;
        QString toolTip;
        bool operator==(const Button&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    void setButtons(std::vector<Button> buttons);
    const std::vector<Button>& buttons() const { return buttons_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<Button> buttons_;
};
