#pragma once

#include "UI/WindowModel/ButtonListModel.h"

#include <QObject>
#include <QString>

class ScanModel;
class WindowActions;

// The welcome screen, as its widgets show it: the question, the prompt, the folder button's
// text and the recent scans as a row of buttons (name, symbol, path as tooltip), in the
// interface language. `changed` fires when the recent folders change; their rows are rebuilt
// only then.
//
// For whoever builds the welcome screen on it: a card, a volume or a recent row scans a folder
// with scan(path) or scanRecent(row); "Choisir un autre dossier…" is pick(), the window's
// shared folder action. Targets, volumes and the disk-access card belong here as more values
// and rows (Qt item models for the lists), computed from the scan model and the services it
// was given, never read by the widgets themselves.
class WelcomeViewModel : public QObject {
    Q_OBJECT
public:
    WelcomeViewModel(ScanModel& model, WindowActions& actions, QObject* parent = nullptr);

    QString title() const;
    QString prompt() const;
    QString pickText() const;
    ButtonListModel& recents() { return recents_; }

    // Scans `path` (as the system names it).
    void scan(const QString& path);
    void scanRecent(int row);
    void pick();

signals:
    void changed();

private:
    void rebuildRecents();

    ScanModel& model_;
    WindowActions& actions_;
    ButtonListModel recents_;
};
