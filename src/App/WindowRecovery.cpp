/*
 * Runs one delayed check that shows the window again when no other top-level widget of the
 * application is visible. schedule arms the timer once; check then acts at most once.
 */
#include "App/WindowRecovery.h"

#include <QApplication>
#include <QTimer>

WindowRecovery::WindowRecovery(QWidget* window, QObject* parent)
    : QObject(parent)
    , window_(window)
{
}

void WindowRecovery::schedule(std::chrono::milliseconds delay)
{
    if (scheduled_)
        return;
    scheduled_ = true;
    // Tied to this object: nothing runs once it is gone.
    QTimer::singleShot(delay, this, &WindowRecovery::check);
}

void WindowRecovery::check()
{
    checked_ = true;
    // The QPointer is null if the window was destroyed during the delay.
    if (didRecover_ || !window_)
        return;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow() && widget->windowType() != Qt::ToolTip)
            return;
    }
    didRecover_ = true;
    window_->show();
    window_->raise();
    window_->activateWindow();
    emit windowRecovered();
}
