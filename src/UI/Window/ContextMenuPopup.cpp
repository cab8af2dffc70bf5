/*
 * Builds a fresh menu at each opening and holds it through a QPointer, so a menu that is gone
 * leaves no dangling pointer.
 */
#include "UI/Window/ContextMenuPopup.h"

#include "UI/Style/EntryMenu.h"
#include "UI/WindowModel/ContentViewModel.h"

ContextMenuPopup::ContextMenuPopup(ContentViewModel& view, QWidget& owner)
    : QObject(&owner)
    , view_(view)
    , owner_(owner)
{
    connect(&view_, &ContentViewModel::layoutChanged, this, &ContextMenuPopup::close);
}

EntryMenu* ContextMenuPopup::open(const QPoint& globalPosition)
{
    close();
    menu_ = new EntryMenu(view_.contextMenu(), &owner_);
    // popup() returns at once, so nothing here waits to delete the menu: closing it does, and
    // menu_ then turns null.
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    menu_->popup(globalPosition);
    return menu_;
}

EntryMenu* ContextMenuPopup::menu() const
{
    return menu_;
}

void ContextMenuPopup::close()
{
    if (menu_)
        menu_->close();
}
