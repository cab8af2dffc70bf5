#pragma once

#include "Scan/VolumeInfo.h"
#include "UI/WindowModel/ItemCommands.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class FileNode;
class ScanModel;

// The bar along the bottom of the window, as its widgets show it, in the interface language.
// With a selection: the item's icon, name, place (home written "~"), size and, for a folder,
// its file count, and the buttons of its commands; without one, the usage hint and the volume's
// figures. `changed` fires once for each change of what the bar shows: the selection, its
// figures as the tree is patched (a move to the Trash, the Trash emptied), the volume, the
// emptying of the Trash; never on a progress tick.
//
// The selection is the scan model's alone (path and node set together): what the bar shows is
// read from it each time, the last figures kept only to tell a change from a repeat. Each
// button runs one of the item's commands; the window confirms the requests.
class DetailBarViewModel : public QObject {
    Q_OBJECT
public:
    explicit DetailBarViewModel(ScanModel& model, QObject* parent = nullptr);

    bool hasSelection() const;

    // --- With a selection
    QIcon icon() const;
    QString name() const;
    QString place() const;
    // The whole path, as it is.
    QString placeToolTip() const;
    // Empty without the selection's node.
    QString size() const;
    // Only for a folder.
    QString fileCount() const;
    // The buttons for the selected item's commands, left to right (ItemCommands).
    std::vector<DetailBarButton> buttons() const;
    // The button for `command` was clicked.
    void click(ItemCommand command);

    // --- Without a selection
    QString hintSymbol() const;
    QString hint() const;
    // Empty without the volume's figures.
    QString volume() const;
    QString volumeToolTip() const;

signals:
    void changed();

private:
    // What the bar's figures and buttons are made of, as last announced.
    struct Shown {
        std::optional<std::string> path;
        const FileNode* node = nullptr;
        int64_t size = 0;
        int64_t fileCount = 0;
        std::optional<VolumeInfo> volume;
        bool emptyingTrash = false;

        bool operator==(const Shown&) const = default;
    };
    Shown shownNow() const;
    // Announces a change of what the bar shows, once, whichever signals brought it.
    void follow();

    ScanModel& model_;
    Shown shown_;
    // The selected item's icon, looked up once per selected path.
    QIcon icon_;
};
