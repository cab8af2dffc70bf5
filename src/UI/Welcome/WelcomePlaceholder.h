#pragma once

#include <QWidget>

#include <vector>

class ButtonRow;
class GhostButton;
class TextLine;
class WelcomeViewModel;

// Until the real welcome screen: the question, the button that opens the folder panel,
// and the recent scans, each a button that scans it again, as its view model gives them.
class WelcomePlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePlaceholder(WelcomeViewModel& welcome, QWidget* parent = nullptr);

    const std::vector<GhostButton*>& recentButtons() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    WelcomeViewModel& welcome_;
    TextLine* title_;
    TextLine* prompt_;
    GhostButton* pick_;
    ButtonRow* recents_;
};
