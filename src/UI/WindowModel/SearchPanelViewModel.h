#pragma once

#include "UI/WindowModel/SearchResultsModel.h"

#include <QObject>
#include <QString>

class ScanModel;

// The search panel over the chart: whether it is shown, the query, the hits as rows and what
// the panel says, in the interface language; and the three ways the panel opens and closes,
// written here once. `changed` fires with every new query, result list, opening or closing and
// phase.
//
// For whoever builds the panel on it: bind the field to query()/setQuery(), show results() in a
// Qt item view (only visible rows are built) and call reveal(row) for a chosen hit; Escape and
// the panel's close button call close(). The window's Ctrl+F is toggle() (through the window's
// search action), the top bar's button flip(). The panel's field and list keep Return and
// Escape: the window's shortcuts yield to a focused text field or list.
class SearchPanelViewModel : public QObject {
    Q_OBJECT
public:
    explicit SearchPanelViewModel(ScanModel& model, QObject* parent = nullptr);

    // Shown while the search is open over a chart.
    bool isShown() const;
    // Whether the change of isShown() under way moves the panel in from the top edge rather
    // than showing it at once: only the keyboard's toggle moves it.
    bool slides() const { return slides_; }

    const QString& query() const;
    void setQuery(const QString& query);
    SearchResultsModel& results() { return results_; }
    // A query long enough to search was given.
    bool isSearching() const;
    bool hasResults() const;

    QString placeholder() const;
    QString closeText() const;
    QString noResultText() const;

    // The keyboard's rule (Ctrl+F): only while a chart is shown; closing empties the query.
    void toggle();
    // The top bar's button: opens or closes at once and keeps the query.
    void flip();
    // The panel's own way out (Escape, "Fermer"): keeps the query.
    void close();
    // Shows the hit of that row on the chart, which closes the panel.
    void reveal(int row);

signals:
    void changed();

private:
    ScanModel& model_;
    SearchResultsModel results_;
    bool slides_ = false;
};
