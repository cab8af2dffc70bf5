#pragma once

#include <QObject>
#include <QString>

class ScanModel;

// The bar along the bottom of the window, as its widgets show it: with a selection, its name,
// its place (home written "~") and its figures; without one, the usage hint and the volume's
// figures; all in the interface language. `changed` fires when the selection or the volume
// changes.
//
// For whoever builds the bar on it: the selection is the scan model's alone (path and node
// set together); read it through this view model and keep no copy. The bar's actions (reveal,
// copy the path, enter, move to the Trash or empty it) belong here as commands, each asking
// the scan model, whose requests the window confirms.
class DetailBarViewModel : public QObject {
    Q_OBJECT
public:
    explicit DetailBarViewModel(ScanModel& model, QObject* parent = nullptr);

    bool hasSelection() const;
    // The selected item's name, or the usage hint without a selection.
    QString name() const;
    QString place() const;
    // Its size and, for a folder, its file count.
    QString figures() const;
    // The volume's use, shown without a selection.
    QString volume() const;

signals:
    void changed();

private:
    ScanModel& model_;
};
