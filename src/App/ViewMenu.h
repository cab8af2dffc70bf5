#pragma once

#include <QObject>

#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

// The menu bar's "Affichage": the two colour commands (Ctrl+1, Ctrl+2), the free-space
// switch (Ctrl+L), and the "Apparence" and "Langue" choices, each bound to its shared
// setting both ways. Every text follows the interface language at once.
class ViewMenu : public QObject {
    Q_OBJECT
public:
    explicit ViewMenu(QMenuBar& bar, QObject* parent = nullptr);

    QMenu* menu() const { return menu_; }
    QAction* byPosition() const { return byPosition_; }
    QAction* byType() const { return byType_; }
    QAction* freeSpace() const { return freeSpace_; }
    QMenu* appearanceMenu() const { return appearance_; }
    QMenu* languageMenu() const { return language_; }
    // In the order of their menus: system, light, dark; French, English.
    const std::vector<QAction*>& themeChoices() const { return themes_; }
    const std::vector<QAction*>& languageChoices() const { return languages_; }

private:
    void retranslate();
    void showSettings();

    QMenu* menu_;
    QAction* byPosition_;
    QAction* byType_;
    QAction* freeSpace_;
    QMenu* appearance_;
    QMenu* language_;
    std::vector<QAction*> themes_;
    std::vector<QAction*> languages_;
};
