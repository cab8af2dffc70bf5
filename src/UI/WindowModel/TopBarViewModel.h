#pragma once

#include "UI/WindowModel/ButtonListModel.h"

#include <QObject>
#include <QString>

#include <vector>

class ScanModel;
class WindowActions;

// One control of the top bar, ready to show in the interface language.
struct TopBarItem {
    // In the bar's order, left to right.
    enum class Kind {
        home,         // the logo and the product word
        crumbs,       // the divider and the breadcrumbs (TopBarViewModel::crumbs())
        progress,     // the small spinning indicator of a scan under way
        figures,      // the scan's running counts
        stop,
        summary,      // how long the last scan took
        deniedNote,   // the count of unreadable folders, as a label
        deniedButton, // the same count, as a button to the disk-access settings
        rescan,
        search,
        presentation,
        pick,
    };

    Kind kind;
    QString text;
    QString symbol;
    QString toolTip;
    // For assistive technology; empty when the text says it.
    QString accessibleName;
    bool enabled = true;
    bool prominent = false;

    bool operator==(const TopBarItem&) const = default;
};

// The bar across the top of the window: which controls it shows in the scan's phase, in
// their order, with their texts, symbols, tooltips and states. `changed` fires whenever the
// phase, the figures, the crumbs, the disk-access flag or the last scan's duration change; the
// crumbs' rows are rebuilt only when the crumbs themselves change, never on a progress tick.
//
// Each control runs one command here. "Réanalyser", "Choisir un dossier" and the search button
// trigger the window's shared actions (rescan(), pick(), toggleSearch()), so the bar, the
// keyboard and the menu bar run the same commands; the search button's action keeps the
// button's own rule (WindowActions::searchFromTopBar). The presentation button opens a popup
// of the window's presentation actions, which the menu bar's "Affichage" shares.
class TopBarViewModel : public QObject {
    Q_OBJECT
public:
    TopBarViewModel(ScanModel& model, WindowActions& actions, QObject* parent = nullptr);

    std::vector<TopBarItem> items() const;
    // The breadcrumbs: the scanned folder first, each later one with a chevron before it.
    ButtonListModel& crumbs() { return crumbs_; }

    void goHome();
    // Back to the crumb's folder; the last crumb changes nothing.
    void goTo(int crumb);
    void stop();
    void openDiskAccessSettings();
    void rescan();
    void toggleSearch();
    void pick();

    WindowActions& actions() const { return actions_; }

signals:
    void changed();

private:
    void rebuildCrumbs();
    void addStatus(std::vector<TopBarItem>& items) const;
    void addDenied(std::vector<TopBarItem>& items) const;

    ScanModel& model_;
    WindowActions& actions_;
    ButtonListModel crumbs_;
};
