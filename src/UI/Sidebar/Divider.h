#pragma once

#include <QWidget>

// A horizontal hairline across its parent's width, one point high, that separates two parts
// of a panel.
class Divider : public QWidget {
    Q_OBJECT
public:
    explicit Divider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
