#pragma once

#include <QWidget>

class GhostButton;
class ScanModel;
class TextLine;

// Until the real scanning panel: the folder being read, the live counts and the button that
// stops the scan.
class ScanningPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit ScanningPlaceholder(ScanModel& model, QWidget* parent = nullptr);

private:
    void refresh();

    ScanModel& model_;
    TextLine* title_;
    TextLine* current_;
    TextLine* figures_;
    GhostButton* stop_;
};
