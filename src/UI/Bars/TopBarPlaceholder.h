#pragma once

#include "UI/Style/BarSurface.h"

#include <vector>

class ButtonRow;
class GhostButton;
class PresentationButton;
class TextLine;
class TopBarViewModel;

// Until the real top bar: the way home, the breadcrumbs, the scan's figures or its
// duration, and the buttons that scan again, search, present the chart and choose a folder,
// as its view model gives them.
class TopBarPlaceholder : public BarSurface {
    Q_OBJECT
public:
    explicit TopBarPlaceholder(TopBarViewModel& bar, QWidget* parent = nullptr);

    const std::vector<GhostButton*>& crumbButtons() const;
    GhostButton* pickButton() const { return pick_; }
    GhostButton* searchButton() const { return search_; }
    PresentationButton* presentationButton() const { return presentation_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    TopBarViewModel& bar_;
    GhostButton* home_;
    ButtonRow* crumbs_;
    TextLine* status_;
    GhostButton* stop_;
    GhostButton* rescan_;
    GhostButton* search_;
    PresentationButton* presentation_;
    GhostButton* pick_;
};
