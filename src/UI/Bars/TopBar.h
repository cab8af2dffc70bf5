#pragma once

#include "UI/Bars/BarSurface.h"
#include "UI/WindowModel/TopBarViewModel.h"

#include <vector>

class BusyIndicator;
class CrumbButton;
class CrumbTrail;
class DrawnButton;
class GhostButton;
class HomeButton;
class PresentationButton;
class TextLine;

// The bar across the top of the window, in every phase: the home button, the breadcrumbs,
// a flexible gap, the status of the scan (its progress, figures and stop button, or the last
// scan's duration, the unreadable folders and "Réanalyser"), the search and presentation
// buttons beside a chart, and "Choisir un dossier". It shows what its view model lists, in the
// same order; Tab visits the controls from left to right.
class TopBar : public BarSurface {
    Q_OBJECT
public:
    explicit TopBar(TopBarViewModel& bar, QWidget* parent = nullptr);

    // The parts of the bar, for tests and pictures.
    HomeButton* homeButton() const { return home_; }
    CrumbTrail* crumbTrail() const { return crumbs_; }
    std::vector<CrumbButton*> crumbButtons() const;
    TextLine* figures() const { return figures_; }
    BusyIndicator* progress() const { return progress_; }
    GhostButton* stopButton() const { return stop_; }
    TextLine* summary() const { return summary_; }
    GhostButton* deniedButton() const { return deniedButton_; }
    GhostButton* rescanButton() const { return rescan_; }
    GhostButton* searchButton() const { return search_; }
    PresentationButton* presentationButton() const { return presentation_; }
    GhostButton* pickButton() const { return pick_; }
    // The widget that shows an item of this kind.
    QWidget* control(TopBarItem::Kind kind) const;

    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 10;
    static constexpr int spacing = 12;
    // The flexible gap before the status keeps at least this much, a spacing on either side.
    static constexpr int minimumGap = 12;
    // Between the scan's progress, its figures and "Arrêter".
    static constexpr int scanningSpacing = 8;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void show(const TopBarItem& item);
    // Tab follows the bar from left to right, the crumbs made last included.
    void orderTabs();

    TopBarViewModel& bar_;
    HomeButton* home_;
    CrumbTrail* crumbs_;
    BusyIndicator* progress_;
    TextLine* figures_;
    GhostButton* stop_;
    TextLine* summary_;
    QWidget* deniedNote_;
    TextLine* deniedText_;
    GhostButton* deniedButton_;
    GhostButton* rescan_;
    GhostButton* search_;
    PresentationButton* presentation_;
    GhostButton* pick_;
};
