#pragma once

#include <QWidget>

class GhostButton;
class ScanningPanelViewModel;
class TextLine;

// Until the real scanning panel: the folder being read, the live counts and the button that
// stops the scan, as its view model gives them.
class ScanningPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit ScanningPlaceholder(ScanningPanelViewModel& panel, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    ScanningPanelViewModel& panel_;
    TextLine* title_;
    TextLine* current_;
    TextLine* figures_;
    GhostButton* stop_;
};
