/*
 * Opens a new popup of the window's shared presentation actions under the button at each click,
 * closing one that is still there.
 */
#include "UI/Bars/PresentationButton.h"

#include "UI/WindowModel/WindowActions.h"

PresentationButton::PresentationButton(WindowActions& actions, QWidget* parent)
    : GhostButton({}, QStringLiteral("paintpalette"), parent)
    , actions_(actions)
{
    connect(this, &GhostButton::clicked, this, &PresentationButton::showMenu);
}

void PresentationButton::showMenu()
{
    if (menu_)
        menu_->close();
    menu_ = new EntryMenu(this);
    for (QAction* action : actions_.presentation()) {
        // A null entry in the list marks the place of a separator.
        if (action)
            menu_->addShared(action, WindowActions::symbolOf(action));
        else
            menu_->addSeparator();
    }
    // Closing deletes the popup, and the QPointer then turns null by itself, so openMenu() does
    // not return a dangling pointer.
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    menu_->popup(mapToGlobal(rect().bottomLeft()));
}
