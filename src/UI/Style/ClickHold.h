#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <optional>

// Tells a single click from the first half of a double click, so that a double click never
// also does what a single click does: a click is held for the double-click interval before
// it is reported, and a double click drops it. Fed the left button's press, release and
// double click in one widget's coordinates; a press that travels further than the drag
// distance before its release is no click.
class ClickHold : public QObject {
    Q_OBJECT
public:
    explicit ClickHold(QObject* parent = nullptr);

    // A single click waits this long for a second one before it is reported.
    void setInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    bool isHolding() const { return timer_.isActive(); }

    void press(QPointF at);
    // Returns whether a click at `at` is now held. A click still held when another comes is
    // no first half of a double click (that would have arrived as one): it is reported first.
    bool release(QPointF at);
    // The held click goes, and the release that ends the double click is no click of its own.
    void doubleClick();
    // The held click goes unreported: what it was made on is gone.
    void drop() { timer_.stop(); }

signals:
    void clicked(QPointF at);

private:
    QTimer timer_;
    QPointF held_;
    std::optional<QPointF> pressed_;
    bool swallowRelease_ = false;
};
