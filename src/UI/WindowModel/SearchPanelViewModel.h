#pragma once

#include "UI/WindowModel/SearchResultsModel.h"

#include <QObject>
#include <QString>

class ScanModel;

// The search panel over the chart: whether it is shown, the query, the hits as rows and what
// the panel says, in the interface language; and the three ways the panel opens and closes,
// each with its own rule, written here once. `changed` fires with every new query, result
// list, opening or closing and phase.
//
// The panel binds its field to query()/setQuery(), shows results() in a Qt item view (only
// visible rows are built) and calls reveal(row) for a chosen hit and submit() for Return in
// the field; Escape and the panel's close button call close(), its clear button clear(). The
// panel keeps Return and Escape from the window's shortcuts.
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
    // A query long enough to search was given: the results area shows, with the hits of the
    // last search (even before the pending one has run) or the note that there is none.
    bool isSearching() const;
    bool hasResults() const;
    // Any text at all, spaces included: the clear button shows.
    bool showsClear() const { return !query().isEmpty(); }
    // The height of the list of hits: a row's pitch for each hit and the margins, up to a
    // cap past which it scrolls.
    int resultsHeight() const;

    static constexpr int resultPitch = 44;
    static constexpr int resultsMargin = 8;
    static constexpr int maxResultsHeight = 340;

    QString placeholder() const;
    QString clearToolTip() const;
    QString closeText() const;
    QString noResultText() const;
    // The list of hits, for assistive technology.
    QString resultsName() const;

    // --- Opening and closing, by whoever asks
    // The window's Ctrl+F (its search action): only while a chart is shown, sliding in from
    // the top; closing empties the query.
    void toggleByKeyboard();
    // The top bar's search button (shown only with a chart): opens or closes at once and keeps
    // the query.
    void toggleByTopBarButton();
    // The panel's own way out (Escape, "Fermer"): keeps the query.
    void close();
    // Empties the query, which empties the results at once.
    void clear();
    // Shows the hit of that row on the chart, which closes the panel.
    void reveal(int row);
    // Return in the field: the first (largest) hit, when there is one.
    void submit() { reveal(0); }

signals:
    void changed();

private:
    ScanModel& model_;
    SearchResultsModel results_;
    bool slides_ = false;
};
