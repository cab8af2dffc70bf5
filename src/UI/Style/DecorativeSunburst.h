#pragma once

#include "Model/Color.h"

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
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Drawing;

    void nextFrame();
    // The rings as they stand over their shadow, drawn by the widget's effect, which may draw
    // past the widget's edges: each ring is a picture at rest, turned.
    void paint(QPainter& painter);
    // The shadow for the rings as they stand, cast again only when it would look different.
    void drawShadow(qreal pixelRatio);
    bool shadowStandsStill(qreal pixelRatio) const;
    // Each ring at rest, as a picture to turn: paths are not filled again at every frame.
    void drawRings(qreal pixelRatio, ColorScheme scheme);
    // The rings and their shadow, in the widget's coordinates.
    QRectF drawingArea() const;
    double radius() const;

    std::function<double()> clock_;
    // The moment drawn, taken once per frame so that the rings and their shadow agree.
    double moment_ = 0;
    QTimer frames_;
    long framesPainted_ = 0;
    // What `rings_` show.
    struct RingsKey {
        double radius = -1;
        qreal pixelRatio = 0;
        ColorScheme scheme = ColorScheme::dark;
        bool operator==(const RingsKey&) const = default;
    };
    RingsKey ringsKey_;
    std::array<QImage, 3> rings_;
    // Each ring's shadow at rest, cast once per radius at a low resolution (a blur keeps no
    // detail); each frame turns them as their rings turn and adds them up.
    double shadowRadius_ = -1;
    std::array<QImage, 3> ringShadows_;
    QImage shadowFrame_;
    // The shadows turned and added up, at the size of the whole drawing; and the angles they
    // were turned by.
    QImage shadowLayer_;
    std::array<double, 3> shadowAngles_{};
};
