#pragma once

#include "UI/Style/SecondClickGuard.h"

#include <QListView>

class SearchResultsModel;

// The search's hits under the field. Only the rows in view are drawn. The row under the
// pointer brightens; a click chooses it, and the rest of a double click, which would land on
// the chart once the panel has gone, goes nowhere. The arrows move through the rows, Up from
// the first one goes back to the field, and Return chooses the row the keyboard stands on.
class SearchResultList : public QListView {
    Q_OBJECT
public:
    explicit SearchResultList(SearchResultsModel& hits, QWidget* parent = nullptr);

    // Where a row is drawn, in the viewport's coordinates; the row drawn at a point, or -1.
    QRect rowRect(int row) const;
    int rowAt(QPoint point) const;
    // The row under the pointer, -1 for none.
    int pointedRow() const { return pointed_; }
    // The keyboard's ring goes around this row.
    bool showsFocusOn(int row) const;

    // Takes the keyboard on its first row (Down in the field).
    void enterFromAbove();

    SecondClickGuard& secondClickGuard() { return guard_; }

signals:
    void chosen(int row);
    // Up on the first row.
    void leftAtTop();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void pointAt(int row);
    void repaintRow(int row);

    SearchResultsModel& hits_;
    SecondClickGuard guard_;
    int pointed_ = -1;
    int pressed_ = -1;
    bool keysUsed_ = false;
};
