#pragma once

#include "UI/WindowModel/ButtonListModel.h"

#include <QObject>
#include <QString>

class ScanModel;
class SearchPanelViewModel;
class WindowActions;

// The bar across the top of the window, as its widgets show it in each phase: the home
// button, the breadcrumbs as a row of buttons, the status text, and which buttons show, all
// ready to show in the interface language. `changed` fires whenever the phase, the figures,
// the crumbs or the last scan's duration change; the crumbs' rows are rebuilt only when the
// crumbs themselves change, never on a progress tick.
//
// For whoever builds the bar on it: each control calls one command here and reads one value;
// "Réanalyser" and "Choisir un dossier" are the window's shared actions (rescan(), pick()), so
// the bar, the keyboard and the menu bar run the same command. The presentation button opens
// a popup of the window's presentation actions (WindowActions::presentation()), which the menu
// bar's "Affichage" shares. Read the scan model only through this view model.
class TopBarViewModel : public QObject {
    Q_OBJECT
public:
    TopBarViewModel(ScanModel& model, SearchPanelViewModel& search, WindowActions& actions,
                    QObject* parent = nullptr);

    QString homeText() const;
    bool homeEnabled() const;
    // Only while going home is possible.
    QString homeToolTip() const;
    // The breadcrumbs: the scanned folder first, each later one after a chevron.
    ButtonListModel& crumbs() { return crumbs_; }
    // The scan's running figures, or the last scan's duration.
    QString status() const;
    QString stopText() const;
    bool stopShown() const;
    QString rescanText() const;
    bool rescanShown() const;
    QString searchToolTip() const;
    bool searchShown() const;
    QString presentationText() const;
    QString presentationToolTip() const;
    bool presentationShown() const;
    QString pickText() const;
    // The folder button stands out on the welcome screen.
    bool pickProminent() const;

    void goHome();
    // Back to the crumb's folder.
    void goTo(int crumb);
    void stop();
    void rescan();
    void toggleSearch();
    void pick();

    WindowActions& actions() const { return actions_; }

signals:
    void changed();

private:
    void rebuildCrumbs();
    bool ready() const;

    ScanModel& model_;
    SearchPanelViewModel& search_;
    WindowActions& actions_;
    ButtonListModel crumbs_;
};
