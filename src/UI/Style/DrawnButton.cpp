#include "UI/Style/DrawnButton.h"

#include "UI/Style/FocusRing.h"
#include "UI/Style/PlainText.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

bool isBare(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isBareReturn(const QKeyEvent& key)
{
    return isBare(key) && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

bool isBareSpace(const QKeyEvent& key)
{
    return isBare(key) && key.key() == Qt::Key_Space;
}

bool isArrow(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Left || key.key() == Qt::Key_Right || key.key() == Qt::Key_Up ||
           key.key() == Qt::Key_Down;
}

} // namespace

DrawnButton::DrawnButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void DrawnButton::setText(const QString& text)
{
    const QString shown = PlainText::oneLine(text);
    if (shown == this->text())
        return;
    QAbstractButton::setText(shown);
    setShortcut(QKeySequence());
}

bool DrawnButton::showsFocusRing() const
{
    return FocusRing::shown(*this);
}

// The window gives its first button the focus when it opens, without a ring: keys press a
// button only while its ring shows, so that Return then still reaches the window's shortcut.
bool DrawnButton::event(QEvent* event)
{
    // Return is also a window shortcut (entering the selected folder): a button that shows
    // its focus has it first.
    if (event->type() == QEvent::ShortcutOverride && isBareReturn(*static_cast<QKeyEvent*>(event)) &&
        showsFocusRing()) {
        event->accept();
        return true;
    }
    return QAbstractButton::event(event);
}

void DrawnButton::keyPressEvent(QKeyEvent* event)
{
    // A button would pass the focus on with the arrows, even with Ctrl held for a shortcut
    // that does not apply at the moment: Tab alone moves between buttons.
    if (isArrow(*event) || ((isBareReturn(*event) || isBareSpace(*event)) && !showsFocusRing())) {
        event->ignore();
        return;
    }
    if (isBareReturn(*event)) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
