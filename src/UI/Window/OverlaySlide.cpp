/*
 * Slides an overlay down from above its parent's top edge and back, or switches it at once.
 * setShown() records the target, then either starts the animation, whose values go through apply()
 * and whose natural end calls settle(), or goes to settle() directly. The progress reached so far
 * is kept between calls, so a slide reversed midway carries on from where the overlay stands.
 */
#include "UI/Window/OverlaySlide.h"

#include "UI/Style/Easing.h"
#include "UI/Style/PhaseTransition.h"

#include <QApplication>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>

OverlaySlide::OverlaySlide(QWidget& overlay, std::function<QPoint()> restingPlace, QObject* parent)
    : QObject(parent)
    , overlay_(overlay)
    , restingPlace_(std::move(restingPlace))
    , motion_(new QVariantAnimation(this))
{
    motion_->setEasingCurve(Easing::easeOut());
    connect(motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { apply(value.toDouble()); });
    connect(motion_, &QVariantAnimation::finished, this, &OverlaySlide::settle);
}

void OverlaySlide::setShown(bool shown, bool animated)
{
    if (shown == shown_) {
        place();
        return;
    }
    shown_ = shown;
    motion_->stop();
    if (shown) {
        overlay_.adjustSize();
        overlay_.raise();
    } else {
        // At once, not when the overlay has left.
        giveKeyboardBack();
    }
    if (animated) {
        // stop() does not emit finished, so a slide reversed midway has not been settled and still
        // carries its effect, which is used again.
        if (!overlay_.graphicsEffect())
            overlay_.setGraphicsEffect(new PhaseTransition(1.0, &overlay_));
        apply(progress_);
        overlay_.show();
        motion_->setStartValue(progress_);
        motion_->setEndValue(shown ? 1.0 : 0.0);
        // The time shrinks with the distance left: hiding from 0.4 takes 150 × 0.4 = 60 ms. The
        // floor of 1 keeps the animation from having no length when the progress is already at its
        // target.
        motion_->setDuration(std::max(1, int(std::lround(milliseconds * std::abs((shown ? 1 : 0) - progress_)))));
        motion_->start();
    } else {
        progress_ = shown ? 1 : 0;
        if (shown)
            apply(1);
        settle();
    }
    // Once visible, which it may already have been while it slid out.
    if (shown)
        takeKeyboard();
}

void OverlaySlide::takeKeyboard()
{
    // Read before the overlay takes the focus, or it would name the overlay's own control.
    focusBefore_ = QApplication::focusWidget();
    overlay_.setFocus(Qt::OtherFocusReason);
}

void OverlaySlide::giveKeyboardBack()
{
    QWidget* parent = overlay_.parentWidget();
    // Focus that has already moved outside the overlay is left where it is.
    if (!parent || !overlay_.isAncestorOf(parent->focusWidget()))
        return;
    if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    else
        parent->setFocus();
}

void OverlaySlide::place()
{
    if (overlay_.isVisible())
        apply(progress_);
}

void OverlaySlide::apply(double progress)
{
    progress_ = progress;
    const QPoint rest = restingPlace_();
    const int above = rest.y() + overlay_.height();
    // With a resting y of 20 and a height of 100, `above` is 120: progress 0 puts the overlay at
    // -100, just out of sight, and 0.5 puts it at -40.
    overlay_.move(rest.x(), rest.y() - int(std::lround((1 - progress) * above)));
    if (auto* transition = qobject_cast<PhaseTransition*>(overlay_.graphicsEffect()))
        transition->setProgress(progress);
}

void OverlaySlide::settle()
{
    // At rest the overlay is drawn straight, without the picture the fade needs.
    overlay_.setGraphicsEffect(nullptr);
    overlay_.setVisible(shown_);
}
