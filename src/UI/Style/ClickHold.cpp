/*
 * Turns press, release and double click into one delayed clicked signal: release() starts the
 * timer, and its timeout reports the position held.
 */
#include "UI/Style/ClickHold.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>
#include <utility>

ClickHold::ClickHold(QObject* parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    connect(&timer_, &QTimer::timeout, this, [this] { emit clicked(held_); });
}

void ClickHold::press(QPointF at)
{
    pressed_ = at;
}

bool ClickHold::release(QPointF at)
{
    const std::optional<QPointF> pressed = std::exchange(pressed_, std::nullopt);
    // Both exchanges clear their state even when the release is refused, so nothing carries over
    // to the next click.
    if (std::exchange(swallowRelease_, false) || !pressed)
        return false;
    const QPointF moved = at - *pressed;
    if (std::hypot(moved.x(), moved.y()) > QGuiApplication::styleHints()->startDragDistance())
        return false;
    if (timer_.isActive()) {
        // The older click is reported before held_ is overwritten.
        timer_.stop();
        emit clicked(held_);
    }
    held_ = at;
    timer_.start();
    return true;
}

void ClickHold::doubleClick()
{
    timer_.stop();
    swallowRelease_ = true;
}
