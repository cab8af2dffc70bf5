#pragma once

#include <QObject>

class QMenu;
class QMenuBar;
class WindowActions;

// The menu bar's "Affichage", opened by Alt+A (Alt+V in English): the two colour commands
// (Ctrl+1, Ctrl+2), the free-space switch (Ctrl+L), and the "Apparence" and "Langue" choices.
// Its entries are the window's own presentation actions, shared with the top bar's popup, so
// their checks follow the settings wherever they change.
class ViewMenu : public QObject {
    Q_OBJECT
public:
    ViewMenu(QMenuBar& bar, WindowActions& actions, QObject* parent = nullptr);

    QMenu* menu() const { return menu_; }
    QMenu* appearanceMenu() const { return appearance_; }
    QMenu* languageMenu() const { return language_; }

private:
    void retranslate();

    QMenu* menu_;
    QMenu* appearance_;
    QMenu* language_;
};
