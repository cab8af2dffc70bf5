#pragma once

#include <QListView>
#include <QWidget>

class FamilyLegendModel;
class FamilyRowDelegate;
class QAbstractButton;
class SectionTitle;
class TextLine;

// The family legend: the title "Répartition par type" with, while a family is highlighted,
// the button that shows every family again, then a row per family, largest first, or a note
// when no family holds any byte. A click on a row, or Return or Space on it, highlights its
// family or shows every family again.
class FamilyLegend : public QWidget {
    Q_OBJECT
public:
    explicit FamilyLegend(FamilyLegendModel& legend, QWidget* parent = nullptr);

    QListView* list() const { return list_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    FamilyLegendModel& legend_;
    SectionTitle* title_;
    QAbstractButton* showAll_;
    QListView* list_;
    FamilyRowDelegate* delegate_;
    TextLine* empty_;
};
