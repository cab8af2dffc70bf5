#pragma once

#include <QWidget>

class EmptyNote;
class InsightRowsView;
class InsightListModel;
class QVBoxLayout;

// The page of an insight mode of the sidebar: its rows, or the note that stands for them when
// there is none. The largest files' page is this alone; the cleanup and changes pages add what
// they show around the rows.
class InsightPage : public QWidget {
    Q_OBJECT
public:
    explicit InsightPage(InsightListModel& rows, QWidget* parent = nullptr);

    // Parts, for tests and pictures.
    InsightRowsView* list() const { return list_; }
    EmptyNote* emptyNote() const { return empty_; }

protected:
    // The page's column: the rows and the note, to which the pages add above and below.
    QVBoxLayout* column() const { return column_; }
    // The list's data was rebuilt: the page shows what it now holds.
    virtual void refresh();

    InsightListModel& rows_;

private:
    QVBoxLayout* column_;
    InsightRowsView* list_;
    EmptyNote* empty_;
};
