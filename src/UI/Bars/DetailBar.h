#pragma once

#include "UI/Bars/BarSurface.h"
#include "UI/WindowModel/DetailBarViewModel.h"

#include <array>
#include <vector>

class GhostButton;
class QLabel;
class QStackedLayout;
class SymbolView;
class TextLine;

// The bar along the bottom of the window, in every phase. With a selection: the item's icon,
// name and place, its size and (for a folder) its file count, and the buttons that show it in
// the file manager, copy its path and move it to the Trash (or, on the Trash itself, empty
// it). Without one: how to use the chart, and the volume's figures as the system gives them.
class DetailBar : public BarSurface {
    Q_OBJECT
public:
    explicit DetailBar(DetailBarViewModel& bar, QWidget* parent = nullptr);

    // The parts of the bar, for tests and pictures.
    QWidget* selectionRow() const { return selection_; }
    QWidget* hintRow() const { return hint_; }
    QLabel* icon() const { return icon_; }
    TextLine* name() const { return name_; }
    TextLine* place() const { return place_; }
    TextLine* size() const { return size_; }
    TextLine* fileCount() const { return fileCount_; }
    // Left to right.
    const std::array<GhostButton*, 3>& buttons() const { return buttons_; }
    TextLine* hintText() const { return hintText_; }
    TextLine* volume() const { return volume_; }

    static constexpr int fixedHeight = 46;
    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 9;
    static constexpr int spacing = 12;
    static constexpr int iconSide = 26;
    static constexpr int sizeLeadingRoom = 6;
    // The flexible gap before the buttons keeps at least this much, a spacing on either side.
    static constexpr int minimumGap = 12;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void showSelection();
    void showHint();

    DetailBarViewModel& bar_;
    QStackedLayout* rows_;
    QWidget* selection_;
    QLabel* icon_;
    TextLine* name_;
    TextLine* place_;
    TextLine* size_;
    TextLine* fileCount_;
    std::array<GhostButton*, 3> buttons_;
    // The command each button runs, as last shown.
    std::vector<ItemCommand> commands_;
    QWidget* hint_;
    SymbolView* hintSymbol_;
    TextLine* hintText_;
    TextLine* volume_;
};
