#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

// A click that changes what lies under the pointer (a row that closes its list, or switches
// it for another, as it is chosen) must not hand the rest of a double click to whatever
// appears there: once armed, the next press, double click and release of the left button near
// the same place within the double-click interval go nowhere, in the whole application.
class SecondClickGuard : public QObject {
    Q_OBJECT
public:
    explicit SecondClickGuard(QObject* parent = nullptr);

    // The platform's by default.
    void setInterval(int milliseconds) { interval_ = milliseconds; }
    // A click that acted was made at `globalPosition`.
    void arm(QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void disarm();

    int interval_;
    bool armed_ = false;
    QPoint at_;
    QElapsedTimer since_;
};
