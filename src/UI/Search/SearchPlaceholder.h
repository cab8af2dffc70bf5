#pragma once

#include <QWidget>

class GhostButton;
class QLineEdit;
class QListView;
class SearchPanelViewModel;
class TextLine;

// Until the real search panel: a field bound to the search text and the list of hits, as
// its view model gives them; choosing a hit (a click, or Return for the first) reveals it in
// the chart. Escape or "Fermer" close the panel and keep the text.
class SearchPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit SearchPlaceholder(SearchPanelViewModel& search, QWidget* parent = nullptr);

    static constexpr int panelWidth = 520;

    QLineEdit* field() const { return field_; }
    QListView* results() const { return list_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    SearchPanelViewModel& search_;
    QLineEdit* field_;
    GhostButton* close_;
    QListView* list_;
    TextLine* empty_;
};
