/*
 * Lets a focused input keep Return or Escape from the window's shortcuts. Qt offers a key as a
 * ShortcutOverride before it fires a shortcut; once that is accepted, the key arrives as an
 * ordinary key press instead.
 */
#include "UI/Window/FocusedInputKeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool isTextInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// Whether the focused `widget` acts on the bare `key` itself, before the window's shortcut.
bool takesKey(const QWidget* widget, const QKeyEvent& key)
{
    // Enter on the number pad carries KeypadModifier and still counts as bare; Shift+Return does
    // not.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return isTextInput(widget) || qobject_cast<const QAbstractItemView*>(widget);
    case Qt::Key_Escape:
        return isTextInput(widget);
    default:
        return false;
    }
}

} // namespace

FocusedInputKeys::FocusedInputKeys(QWidget& window)
    : QObject(&window)
{
    window.installEventFilter(this);
}

bool FocusedInputKeys::eventFilter(QObject*, QEvent* event)
{
    // The override climbs from the focused widget to its parents, so the focus is asked for here,
    // not the watched object. With no focus the casts give null and the shortcut stays.
    if (event->type() == QEvent::ShortcutOverride &&
        takesKey(QApplication::focusWidget(), *static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return false;
}
