/*
 * Switches the pages of a stack and fades the new one in through a graphics effect set on the
 * whole stack. fadeTo() changes the page at once and installs the effect, then one reused
 * animation from 0 to 1 drives its progress. The effect is there only for the fade: its presence
 * is what transition() reports.
 */
#include "UI/Window/PhaseStage.h"

#include "UI/Style/Easing.h"
#include "UI/Style/PhaseTransition.h"

#include <QVariantAnimation>

namespace {

constexpr int fadeMilliseconds = 250;

} // namespace

PhaseStage::PhaseStage(QWidget* parent)
    : QStackedWidget(parent)
    , fade_(new QVariantAnimation(this))
{
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setDuration(fadeMilliseconds);
    fade_->setEasingCurve(Easing::easeInOut());
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (auto* effect = qobject_cast<PhaseTransition*>(graphicsEffect()))
            effect->setProgress(value.toDouble());
    });
    // Drawn straight again once opaque: the effect paints through an offscreen picture.
    connect(fade_, &QVariantAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
}

void PhaseStage::fadeTo(QWidget* page, double startScale)
{
    setCurrentWidget(page);
    // Setting an effect deletes the one installed before, so a fade begun during another replaces
    // it.
    setGraphicsEffect(new PhaseTransition(startScale, this));
    fade_->stop();
    fade_->start();
}

void PhaseStage::finishFade()
{
    // stop() does not emit finished, so the effect has to be removed here as well.
    fade_->stop();
    setGraphicsEffect(nullptr);
}

bool PhaseStage::isFading() const
{
    return fade_->state() == QAbstractAnimation::Running;
}

const PhaseTransition* PhaseStage::transition() const
{
    return qobject_cast<const PhaseTransition*>(graphicsEffect());
}
