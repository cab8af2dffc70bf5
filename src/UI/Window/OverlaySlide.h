#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QVariantAnimation;
class QWidget;

// Shows and hides an overlay at its resting place or, when asked, moves it in from above its
// parent's top edge as it fades in, and back out the same way before it hides. Shown, the
// overlay takes the keyboard (its focus proxy says where); hidden, it gives the keyboard back
// at once to the control that had it before.
class OverlaySlide : public QObject {
    Q_OBJECT
public:
    static constexpr int milliseconds = 150;

    OverlaySlide(QWidget& overlay, std::function<QPoint()> restingPlace, QObject* parent = nullptr);

    void setShown(bool shown, bool animated);
    // Places the overlay again, as far along as it is (after the parent's size changed).
    void place();

private:
    void apply(double progress);
    void settle();
    void takeKeyboard();
    void giveKeyboardBack();

    QWidget& overlay_;
    std::function<QPoint()> restingPlace_;
    QVariantAnimation* motion_;
    bool shown_ = false;
    double progress_ = 0; // 0 above the top edge and transparent, 1 at rest
    QPointer<QWidget> focusBefore_;
};
