#pragma once

#include "UI/Style/SoftShadow.h"

#include <QImage>
#include <QWidget>

// The soft shadow an overlay casts on what lies beneath it, as a widget of its own just under
// the overlay and transparent to the pointer: the shadow reaches past the overlay's edges
// without taking the clicks meant for what it falls on. It follows the overlay's place, size
// and visibility, and its fade while it comes and goes.
class OverlayShadow : public QWidget {
    Q_OBJECT
public:
    struct Look {
        double cornerRadius = 0; // of the overlay's shape
        SoftShadow::Style style;
        double drop = 0; // how far down the shadow falls, in points
    };

    // Made beside `overlay`, in its parent.
    OverlayShadow(QWidget& overlay, Look look);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QWidget& overlay_;
    Look look_;
    int reach_;
    QImage shadow_;
};
