#pragma once

#include <QWidget>

class GhostButton;
class QLabel;
class TextLine;
class WelcomeViewModel;

// The card that explains, while the system withholds part of the disk, why access to the
// whole disk matters, with a button to the settings that grant it and one that shows the
// program's file to drag there.
class DiskAccessCard : public QWidget {
    Q_OBJECT
public:
    explicit DiskAccessCard(WelcomeViewModel& welcome, QWidget* parent = nullptr);

    // Takes the texts in the interface language.
    void refresh();
    GhostButton* settingsButton() const { return settings_; }
    GhostButton* revealButton() const { return reveal_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void colourExplanation();

    WelcomeViewModel& welcome_;
    TextLine* title_;
    QLabel* explanation_;
    GhostButton* settings_;
    GhostButton* reveal_;
};
