#pragma once

#include "UI/Style/EntryMenu.h"
#include "UI/Style/HoverFade.h"
#include "UI/Style/SecondClickGuard.h"

#include <QListView>
#include <QPointer>

class InsightListModel;
class InsightRowDelegate;

// The rows of an insight list (largest files, cleanup suggestions, changes). Only the rows in
// view are drawn. The row under the pointer brightens, eased in and out; a click shows its item
// in the chart, which brings back the contents page, so the rest of a double click goes
// nowhere; the right button or the menu key opens the row's menu. The arrows move through the
// rows and Return or Space shows the one the keyboard stands on.
class InsightList : public QListView {
    Q_OBJECT
public:
    explicit InsightList(InsightListModel& rows, QWidget* parent = nullptr);

    // Where a row is drawn, in the viewport's coordinates; the row drawn at a point, or -1 (the
    // margins and the gaps between rows are no row).
    QRect rowRect(int row) const;
    int rowAt(QPoint point) const;
    // The height every row takes together, margins included: the list needs no more.
    int contentHeight() const;
    // Asks for the height of its rows rather than for all the room there is (a list with
    // something under it).
    void setFitsRows(bool fits);
    QSize sizeHint() const override;

    // How far a row's hover has come (0 to 1), and whether the keyboard's ring goes around it.
    double hoverOf(int row) const;
    bool showsFocusOn(int row) const;
    // Every hover at rest at once (pictures).
    void finishFades() { fades_.finish(); }

    // The menu of a row, opened at `globalPosition`; it stays open until chosen or dismissed.
    EntryMenu* openMenu(int row, const QPoint& globalPosition);
    EntryMenu* menu() const { return menu_; }

    SecondClickGuard& secondClickGuard() { return guard_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void pointAt(int row);
    void repaintRow(int row);
    void rowsReset();
    void openMenuAtCurrent();

    InsightListModel& rows_;
    InsightRowDelegate* delegate_;
    HoverFade fades_;
    SecondClickGuard guard_;
    QPointer<EntryMenu> menu_;
    int pointed_ = -1;
    int pressed_ = -1;
    bool fitsRows_ = false;
    // The keys moved through the rows since the last click: the focus ring shows, wherever the
    // focus came from.
    bool keysUsed_ = false;
};
