#pragma once

#include "UI/Sidebar/HoverFade.h"
#include "UI/Style/ClickHold.h"
#include "UI/Style/RowListView.h"

#include <string>

class SidebarRowsModel;
class SidebarRowDelegate;

// The contents list of the sidebar: a row per sector of the chart's first ring, the summary of
// the smaller items and, unfolded, their rows. Only the rows in view are drawn, whatever their
// number. The pointer on a sector's row lights its sector on the chart (and the chart lights
// the row); a click selects, held for the double-click interval so that a double click enters
// a folder without selecting it first; the enter chevron enters at once; a click on the summary
// folds or unfolds it. The keyboard moves through the rows, selecting as it goes; Return
// enters a folder or folds the summary; the menu key or Shift+F10 opens the row's menu.
class SidebarRowsView : public RowListView {
    Q_OBJECT
public:
    explicit SidebarRowsView(SidebarRowsModel& rows, QWidget* parent = nullptr);
    ~SidebarRowsView() override;

    void setDoubleClickInterval(int milliseconds) { clicks_.setInterval(milliseconds); }
    bool hasPendingClick() const { return clicks_.isHolding(); }

    // Where a row's enter chevron takes clicks (empty for a row without one), in the
    // viewport's coordinates.
    QRect enterRect(int row) const;

    // How far a row's hover has come (0 to 1).
    double hoverOf(int row) const;
    // Every hover at rest at once (pictures).
    void finishFades() { fades_.finish(); }

protected:
    MenuEntries rowMenu(int row) const override;
    void pointerMoved(int left, int entered) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What a press on a row is about to do on its release.
    enum class Press { none, held, enter, summary };

    void clicked();
    void rowsReset();
    void hoveredRowChanged(int previous, int current);
    // The scan model's selection, as the model's rows place it (-1: none of them).
    void showSelection(int row);

    SidebarRowsModel& rows_;
    SidebarRowDelegate* delegate_;
    ClickHold clicks_;
    HoverFade fades_;
    Press press_ = Press::none;
    int pressedRow_ = -1;
    // The row a held click was made on.
    int heldRow_ = -1;
    // A click on the enter chevron acts at once: the double click it may start is dropped.
    bool dropDoubleClick_ = false;
    // The item the keyboard stood on while the rows are made again.
    std::string keptItem_;
};
