#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class ContentViewModel;
class QAction;
class QActionGroup;

// The window's commands, one action each, shared by every place that offers them: the menu
// bar, the top bar's buttons, the keyboard and the presentation popup all hold these same
// objects, so a check mark or an enabled state changes everywhere at once and each command is
// written once. Texts follow the interface language; enabled and checked states follow the
// scan model and the shared settings, and every choice writes through the setting's own
// setter. The window adds the actions to itself so that their shortcuts work in every phase.
class WindowActions : public QObject {
    Q_OBJECT
public:
    explicit WindowActions(ContentViewModel& window, QObject* parent = nullptr);

    // --- The window's commands
    // "Choisir un dossier…", Ctrl+O: the folder panel.
    QAction* pickFolder() const { return pickFolder_; }
    // The search has two rules, one per way of asking (SearchPanelViewModel).
    // Ctrl+F: shows or hides the search while a chart is shown; closing empties the query.
    QAction* search() const { return search_; }
    // The top bar's search button: shows or hides it at once, keeping the query.
    QAction* searchFromTopBar() const { return searchFromTopBar_; }
    // Ctrl+R: scans the same folder again.
    QAction* rescan() const { return rescan_; }
    // Ctrl+Up and Escape, while the displayed folder has a parent.
    QAction* goUp() const { return goUp_; }
    // Ctrl+Down and Return, while the selection is a folder.
    QAction* openSelection() const { return openSelection_; }
    // Those five, in the order of the window's shortcut table.
    std::vector<QAction*> keyboardCommands() const;

    // --- Presentation
    // Ctrl+1 and Ctrl+2: set the colour mode even when it is in force; no check mark.
    QAction* colorByPosition() const { return colorByPosition_; }
    QAction* colorByType() const { return colorByType_; }
    // The colour modes as a choice, in their declared order, the one in force checked.
    const std::vector<QAction*>& colorChoices() const { return colorChoices_; }
    // Ctrl+L: the free-space switch.
    QAction* freeSpace() const { return freeSpace_; }
    // System, light, dark.
    const std::vector<QAction*>& themeChoices() const { return themeChoices_; }
    // French, English: each language's own name in every language.
    const std::vector<QAction*>& languageChoices() const { return languageChoices_; }
    // The presentation popup's entries, top to bottom, null where a separator goes.
    std::vector<QAction*> presentation() const;

    // The symbol drawn before an action's text in the presentation popup, or empty.
    static QString symbolOf(const QAction* action);

private:
    QAction* command(const QList<QKeySequence>& keys);
    QAction* choice(QActionGroup* group, const char* symbol);
    void retranslate();
    void followModel();
    void followSettings();

    ContentViewModel& window_;
    QAction* pickFolder_;
    QAction* search_;
    QAction* searchFromTopBar_;
    QAction* rescan_;
    QAction* goUp_;
    QAction* openSelection_;
    QAction* colorByPosition_;
    QAction* colorByType_;
    std::vector<QAction*> colorChoices_;
    QAction* freeSpace_;
    std::vector<QAction*> themeChoices_;
    std::vector<QAction*> languageChoices_;
};
