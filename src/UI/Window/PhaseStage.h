#pragma once

#include <QStackedWidget>

class PhaseTransition;
class QVariantAnimation;

// The area that follows the scan: one page per phase. A change of page fades the new page
// in, and can grow it from a little smaller as it does.
class PhaseStage : public QStackedWidget {
    Q_OBJECT
public:
    explicit PhaseStage(QWidget* parent = nullptr);

    // Shows `page` fading in from transparent, from `startScale` of its size (1 for a
    // plain fade).
    void fadeTo(QWidget* page, double startScale);
    // Ends the fade at once (pictures of the window at rest).
    void finishFade();
    bool isFading() const;
    // The fade drawing the page, while one runs.
    const PhaseTransition* transition() const;

private:
    QVariantAnimation* fade_;
};
