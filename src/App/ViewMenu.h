#pragma once

#include <QObject>

#include <vector>

class QAction;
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
    QAction* byPosition() const;
    QAction* byType() const;
    QAction* freeSpace() const;
    QMenu* appearanceMenu() const { return appearance_; }
    QMenu* languageMenu() const { return language_; }
    // In the order of their menus: system, light, dark; French, English.
    const std::vector<QAction*>& themeChoices() const;
    const std::vector<QAction*>& languageChoices() const;

private:
    void retranslate();

    WindowActions& actions_;
    QMenu* menu_;
    QMenu* appearance_;
    QMenu* language_;
};
