#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>

// A safety net for a window that failed to appear: once, a while after launching, if no
// window of the application is visible, the main window is shown again. It runs at most
// once per process, even if the window is still missing afterwards.
class WindowRecovery : public QObject {
    Q_OBJECT
public:
    explicit WindowRecovery(QWidget* window, QObject* parent = nullptr);

    // Checks once, `delay` from now; a second call does nothing.
    void schedule(std::chrono::milliseconds delay = std::chrono::milliseconds(900));
    bool didRecoverWindow() const { return didRecover_; }
    // Whether the scheduled check has run.
    bool hasChecked() const { return checked_; }

signals:
    void windowRecovered();

private:
    void check();

    QPointer<QWidget> window_;
    bool scheduled_ = false;
    bool checked_ = false;
    bool didRecover_ = false;
};
