#include "UI/Style/SecondClickGuard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

SecondClickGuard::SecondClickGuard(QObject* parent)
    : QObject(parent)
    , interval_(QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
}

void SecondClickGuard::arm(QPoint globalPosition)
{
    at_ = globalPosition;
    since_.start();
    if (!armed_ && qApp)
        qApp->installEventFilter(this);
    armed_ = true;
}

void SecondClickGuard::disarm()
{
    if (armed_ && qApp)
        qApp->removeEventFilter(this);
    armed_ = false;
}

bool SecondClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const bool near = (mouse->globalPosition().toPoint() - at_).manhattanLength() <= distance;
    if (since_.elapsed() > interval_ || mouse->button() != Qt::LeftButton || !near) {
        // Too late, or another click altogether: no double click is under way.
        if (type != QEvent::MouseButtonRelease)
            disarm();
        return QObject::eventFilter(watched, event);
    }
    // Gone before the window hears it, so no widget does. The release ends the double click.
    if (type == QEvent::MouseButtonRelease)
        disarm();
    return true;
}
