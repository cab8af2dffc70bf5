#pragma once

#include "UI/Style/RowListView.h"
#include "UI/Style/SecondClickGuard.h"

// A row list whose rows act on one click: the left button pressed and released on the same
// row. The click changes what lies under the pointer (the list closes or gives way to
// another), so the rest of a double click goes nowhere; a double click on the list is one
// more click.
class OneClickRowList : public RowListView {
    Q_OBJECT
protected:
    OneClickRowList(QAbstractItemModel& rows, RowMenus menus, QWidget* parent);

    // What a click on `row` does.
    virtual void rowClicked(int row) = 0;
    // The left button went down on `row`, which acts if it comes up there too.
    virtual void rowPressed(int row);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    SecondClickGuard guard_;
    int pressed_ = -1;
};
