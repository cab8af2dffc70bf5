#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

// A control's hover as a number easing from 0 (pointer away) to 1 (pointer over it) with the
// interface's ease-out, repainting the control at each step.
class HoverProgress : public QObject {
    Q_OBJECT
public:
    HoverProgress(QWidget& control, int milliseconds);

    // Where it is now: in between while it moves.
    double value() const { return value_; }
    // Where it goes.
    bool isHovered() const { return hovered_; }
    void setHovered(bool hovered);

private:
    QWidget& control_;
    QVariantAnimation* motion_;
    double value_ = 0;
    bool hovered_ = false;
};
