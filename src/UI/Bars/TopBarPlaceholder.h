#pragma once

#include "UI/Style/BarSurface.h"

#include <functional>
#include <vector>

class GhostButton;
class PresentationButton;
class QHBoxLayout;
class ScanModel;
class TextLine;

// Until the real top bar: the way home, the breadcrumbs, the scan's figures or its
// duration, and the buttons that scan again, search, present the chart and choose a folder.
class TopBarPlaceholder : public BarSurface {
    Q_OBJECT
public:
    TopBarPlaceholder(ScanModel& model, std::function<void()> onPick, QWidget* parent = nullptr);

    const std::vector<GhostButton*>& crumbButtons() const { return crumbs_; }
    GhostButton* pickButton() const { return pick_; }
    GhostButton* searchButton() const { return search_; }
    PresentationButton* presentationButton() const { return presentation_; }

private:
    void refresh();
    void rebuildCrumbs();

    ScanModel& model_;
    GhostButton* home_;
    QHBoxLayout* crumbRow_;
    std::vector<GhostButton*> crumbs_;
    TextLine* status_;
    GhostButton* stop_;
    GhostButton* rescan_;
    GhostButton* search_;
    PresentationButton* presentation_;
    GhostButton* pick_;
};
