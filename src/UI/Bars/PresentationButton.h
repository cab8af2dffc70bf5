#pragma once

#include "UI/Style/EntryMenu.h"
#include "UI/Style/GhostButton.h"

#include <QPointer>

// The top bar's "Affichage" button: a click opens the presentation menu beneath it, built
// afresh each time so that it shows the settings in force and the current language.
class PresentationButton : public GhostButton {
    Q_OBJECT
public:
    explicit PresentationButton(QWidget* parent = nullptr);

    // The menu while it is open.
    EntryMenu* openMenu() const { return menu_; }

private:
    void retranslate();
    void showMenu();

    QPointer<EntryMenu> menu_;
};
