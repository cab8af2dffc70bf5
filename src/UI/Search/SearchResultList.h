#pragma once

#include "UI/Style/OneClickRowList.h"

class SearchResultsModel;

// The search's hits under the field. Only the rows in view are drawn. The row under the
// pointer brightens; a click chooses it, and the rest of a double click, which would land on
// the chart once the panel has gone, goes nowhere. The arrows move through the rows, Up from
// the first one goes back to the field, and Return chooses the row the keyboard stands on.
class SearchResultList : public OneClickRowList {
    Q_OBJECT
public:
    explicit SearchResultList(SearchResultsModel& hits, QWidget* parent = nullptr);

    // Takes the keyboard on its first row (Down in the field).
    void enterFromAbove();

signals:
    void chosen(int row);
    // Up on the first row.
    void leftAtTop();

protected:
    void rowClicked(int row) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    SearchResultsModel& hits_;
};
