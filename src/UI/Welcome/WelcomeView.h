#pragma once

#include <QPointer>
#include <QScrollArea>

#include <vector>

class DecorativeSunburst;
class DiskAccessCard;
class GhostButton;
class TargetCard;
class TextLine;
class WelcomeListSection;
class WelcomeViewModel;

// The window's welcome screen, in a column that scrolls: the decorative sunburst, the
// question and the prompt, a grid of eight start targets, the button that opens the folder
// panel, then, when they apply, the other volumes, the recent scans and the Full Disk Access
// card. Tab goes through them in that order. It tells its view model when it comes into view
// and leaves it, so that the volumes are listed again and the mount table watched only then.
class WelcomeView : public QScrollArea {
    Q_OBJECT
public:
    explicit WelcomeView(WelcomeViewModel& welcome, QWidget* parent = nullptr);

    // Its parts, for tests and pictures.
    DecorativeSunburst* ornament() const { return ornament_; }
    const std::vector<TargetCard*>& cards() const { return cards_; }
    GhostButton* pickButton() const { return pick_; }
    WelcomeListSection* volumes() const { return volumes_; }
    WelcomeListSection* recents() const { return recents_; }
    DiskAccessCard* diskAccessCard() const { return access_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    // Rows made again join the focus chain at the end: put everything back in visual order.
    void orderFocus();
    // Where the keyboard goes when `section` empties under it: the control drawn above it.
    void focusBefore(const WelcomeListSection* section);

    WelcomeViewModel& welcome_;
    // The window's view model goes before the window's widgets, whose closing hides this view.
    QPointer<WelcomeViewModel> alive_;
    DecorativeSunburst* ornament_;
    TextLine* title_;
    TextLine* prompt_;
    std::vector<TargetCard*> cards_;
    GhostButton* pick_;
    WelcomeListSection* volumes_;
    WelcomeListSection* recents_;
    DiskAccessCard* access_;
};
