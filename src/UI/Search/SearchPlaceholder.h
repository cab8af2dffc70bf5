#pragma once

#include <QWidget>

class GhostButton;
class QLineEdit;
class QListView;
class ScanModel;
class SearchResultsModel;
class TextLine;

// Until the real search panel: a field bound to the model's search text and the list of
// hits; choosing a hit (a click, or Return for the first) reveals it in the chart. Escape
// or "Fermer" close the panel and keep the text.
class SearchPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit SearchPlaceholder(ScanModel& model, QWidget* parent = nullptr);

    static constexpr int panelWidth = 520;

    QLineEdit* field() const { return field_; }
    QListView* results() const { return list_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void revealRow(int row);

    ScanModel& model_;
    QLineEdit* field_;
    GhostButton* close_;
    QListView* list_;
    SearchResultsModel* rows_;
    TextLine* empty_;
};
