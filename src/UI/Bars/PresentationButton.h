#pragma once

#include "UI/Style/EntryMenu.h"
#include "UI/Style/GhostButton.h"

#include <QPointer>

class WindowActions;

// The top bar's "Affichage" button: a click opens the presentation popup beneath it, which
// shows the window's own presentation actions (those of the menu bar's "Affichage"), so its
// checks are those in force and change with them.
class PresentationButton : public GhostButton {
    Q_OBJECT
public:
    explicit PresentationButton(WindowActions& actions, QWidget* parent = nullptr);

    // The popup while it is open.
    EntryMenu* openMenu() const { return menu_; }

private:
    void showMenu();

    WindowActions& actions_;
    QPointer<EntryMenu> menu_;
};
