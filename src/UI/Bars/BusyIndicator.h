#pragma once

#include <QTimer>
#include <QWidget>

// The small indeterminate progress indicator of a scan under way: spokes around a circle, the
// brightest one turning. It turns only while it is shown.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    bool isTurning() const { return turn_.isActive(); }
    QSize sizeHint() const override;

    static constexpr int side = 14;
    static constexpr int spokes = 8;
    static constexpr int stepsPerSecond = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer turn_;
    int step_ = 0;
};
