#pragma once

#include "UI/Sidebar/HoverFade.h"
#include "UI/Style/OneClickRowList.h"

class InsightListModel;
class InsightRowDelegate;

// The rows of an insight list (largest files, cleanup suggestions, changes). Only the rows in
// view are drawn. The row under the pointer brightens, eased in and out; a click shows its item
// in the chart, which brings back the contents page, so the rest of a double click goes
// nowhere; the right button or the menu key opens the row's menu. The arrows move through the
// rows and Return or Space shows the one the keyboard stands on.
class InsightRowsView : public OneClickRowList {
    Q_OBJECT
public:
    explicit InsightRowsView(InsightListModel& rows, QWidget* parent = nullptr);

    // How far a row's hover has come (0 to 1).
    double hoverOf(int row) const;
    // Every hover at rest at once (pictures).
    void finishFades() { fades_.finish(); }

protected:
    MenuEntries rowMenu(int row) const override;
    void pointerMoved(int left, int entered) override;
    void rowPressed(int row) override;
    void rowClicked(int row) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void rowsReset();

    InsightListModel& rows_;
    InsightRowDelegate* delegate_;
    HoverFade fades_;
};
