#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class GhostButton;
class QVBoxLayout;
class ScanModel;
class TextLine;

// Until the real welcome screen: the question, the button that opens the folder panel,
// and the recent scans, each a button that scans it again.
class WelcomePlaceholder : public QWidget {
    Q_OBJECT
public:
    WelcomePlaceholder(ScanModel& model, std::function<void()> onPick, QWidget* parent = nullptr);

    const std::vector<GhostButton*>& recentButtons() const { return recents_; }

private:
    void refresh();

    ScanModel& model_;
    TextLine* title_;
    TextLine* prompt_;
    GhostButton* pick_;
    QVBoxLayout* recentColumn_;
    std::vector<GhostButton*> recents_;
};
