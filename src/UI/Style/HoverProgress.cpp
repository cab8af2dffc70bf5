/*
 * Moves a hover value between 0 and 1 with an animation whose every step stores the value and
 * repaints the control.
 */
#include "UI/Style/HoverProgress.h"

#include "UI/Style/Easing.h"

#include <QVariantAnimation>
#include <QWidget>

HoverProgress::HoverProgress(QWidget& control, int milliseconds)
    : QObject(&control)
    , control_(control)
    , motion_(new QVariantAnimation(this))
{
    motion_->setDuration(milliseconds);
    motion_->setEasingCurve(Easing::easeOut());
    connect(motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        value_ = value.toDouble();
        control_.update();
    });
}

void HoverProgress::setHovered(bool hovered)
{
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    motion_->stop();
    // Starting from the present value avoids a jump: left at 0.6, it eases from 0.6 down to 0.
    motion_->setStartValue(value_);
    motion_->setEndValue(hovered ? 1.0 : 0.0);
    motion_->start();
}
