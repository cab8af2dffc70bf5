#pragma once

#include "UI/Style/EntryMenu.h"

#include <QStyleOptionMenuItem>

// A menu whose style options the test can read.
class MenuProbe : public EntryMenu {
public:
    using EntryMenu::EntryMenu;
    QStyleOptionMenuItem option(const QAction* action) const
    {
        QStyleOptionMenuItem o;
        initStyleOption(&o, action);
        return o;
    }
};
