#pragma once

#include <QWidget>

// A hairline one point thick in the hairline colour that separates two parts: a horizontal one
// spans its parent's width, a vertical one its parent's height unless given a fixed height.
class Divider : public QWidget {
    Q_OBJECT
public:
    Divider(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
