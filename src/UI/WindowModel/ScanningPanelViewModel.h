#pragma once

#include <QObject>
#include <QString>

class ScanModel;

// The scanning panel, as its widgets show it: the title, the folder being read (home written
// "~"), the live figures and the stop button's text, in the interface language. `changed`
// fires on each progress tick (15 a second) and each second of elapsed time.
//
// For whoever builds the panel on it: a tick only sets texts; build nothing on `changed` (no
// widget made or destroyed), so a tick stays well under a millisecond. stop() cancels the scan.
class ScanningPanelViewModel : public QObject {
    Q_OBJECT
public:
    explicit ScanningPanelViewModel(ScanModel& model, QObject* parent = nullptr);

    QString title() const;
    QString currentFolder() const;
    // Files, folders, bytes and seconds, each with its label.
    QString figures() const;
    QString stopText() const;

    void stop();

signals:
    void changed();

private:
    ScanModel& model_;
};
