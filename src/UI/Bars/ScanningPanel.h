#pragma once

#include <QWidget>

#include <array>

class DecorativeSunburst;
class GhostButton;
class ScanningPanelViewModel;
class TextLine;

// What fills the window while a folder is read: the turning ornament, "Analyse en cours…",
// the folder being read, four live figures (files, folders, bytes, seconds) and the button
// that stops the scan, in a column centred in the space it is given. A progress tick only
// sets the texts.
class ScanningPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScanningPanel(ScanningPanelViewModel& panel, QWidget* parent = nullptr);

    // The parts of the panel, for tests and pictures.
    DecorativeSunburst* ornament() const { return ornament_; }
    TextLine* title() const { return title_; }
    TextLine* currentFolder() const { return current_; }
    // Each figure's value and label.
    const std::array<TextLine*, 4>& values() const { return values_; }
    const std::array<TextLine*, 4>& labels() const { return labels_; }
    GhostButton* stopButton() const { return stop_; }

    static constexpr int ornamentSide = 150;
    static constexpr int spacing = 20;
    static constexpr int titleSpacing = 6;
    static constexpr int currentFolderWidth = 420;
    static constexpr int figureSpacing = 26;
    static constexpr int figureMinimumWidth = 76;
    static constexpr int figureLineSpacing = 2;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    ScanningPanelViewModel& panel_;
    DecorativeSunburst* ornament_;
    TextLine* title_;
    TextLine* current_;
    std::array<TextLine*, 4> values_;
    std::array<TextLine*, 4> labels_;
    GhostButton* stop_;
};
