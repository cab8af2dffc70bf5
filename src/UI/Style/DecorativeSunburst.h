#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

// The animated ornament of the welcome screen and the scanning panel: three rings of
// coloured wedges turning at their own speeds, with a soft shadow. It takes a square of
// `side` points in a layout and its shadow falls past that square, beneath the widgets
// laid out after it. It redraws 30 times a second only while it is on screen: hidden, in a
// page that is not shown or in a minimised window, it draws nothing and its timer sleeps.
class DecorativeSunburst : public QWidget {
    Q_OBJECT
public:
    static constexpr int framesPerSecond = 30;

    explicit DecorativeSunburst(int side, QWidget* parent = nullptr);
    ~DecorativeSunburst() override;

    // The clock the rings turn by, in seconds (DecorativeRings::secondsNow by default);
    // pictures of the window fix it.
    void setClock(std::function<double()> clock);
    bool isAnimating() const { return frames_.isActive(); }
    // Frames painted so far (the benchmark counts them).
    long framesPainted() const { return framesPainted_; }

    // How far the shadow reaches past the square, left and right, above and below.
    struct ShadowReach {
        int side;
        int above;
        int below;
    };
    static ShadowReach shadowReach();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Shadow;

    void nextFrame();
    // The shadow of the rings as they stand, drawn beneath them by the shadow effect.
    void paintShadow(QPainter& painter);

    std::function<double()> clock_;
    // The moment drawn, taken once per frame so that the rings and their shadow agree.
    double moment_ = 0;
    QTimer frames_;
    long framesPainted_ = 0;
    // Each ring's shadow at rest, cast once per radius; a moment turns them as its rings turn.
    double shadowRadius_ = -1;
    std::array<QImage, 3> ringShadows_;
    QImage shadowFrame_;
};
