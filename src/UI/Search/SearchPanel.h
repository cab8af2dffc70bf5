#pragma once

#include <QWidget>

class DrawnButton;
class GhostButton;
class QLineEdit;
class SearchPanelViewModel;
class SearchResultList;
class TextLine;

// The floating panel that searches the scanned tree by name: a field bound to the search's
// text with its clear button and the close button; under it, once the text is long enough,
// the hits (or a note that there is none). The field takes the keyboard when the panel comes
// on screen and again after clearing; Return reveals the first hit, Down goes into the hits,
// Escape anywhere in the panel closes it and keeps the text. A shadow of its own falls on the
// window beneath it.
class SearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit SearchPanel(SearchPanelViewModel& search, QWidget* parent = nullptr);

    static constexpr int panelWidth = 520;

    // Parts, for tests and pictures.
    QLineEdit* field() const { return field_; }
    DrawnButton* clearButton() const { return clear_; }
    GhostButton* closeButton() const { return close_; }
    SearchResultList* results() const { return list_; }
    TextLine* noResult() const { return empty_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ClearButton;

    void refresh();
    void clearQuery();
    // The bottom of the field's row, where the divider runs.
    int fieldRowBottom() const;

    SearchPanelViewModel& search_;
    QWidget* glass_;
    QLineEdit* field_;
    DrawnButton* clear_;
    GhostButton* close_;
    SearchResultList* list_;
    TextLine* empty_;
};
