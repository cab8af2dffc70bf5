#pragma once

#include "UI/Menus/MenuEntry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FileNode;
class ScanModel;

// What can be done to one item of the tree, wherever it is offered.
enum class ItemCommand { showInChart, reveal, copyPath, moveToTrash, emptyTrash };

// A button of the detail bar for the selected item: the command it runs, as the bar shows it.
struct DetailBarButton {
    ItemCommand command;
    QString text;
    QString symbol;
    bool enabled = true;

    bool operator==(const DetailBarButton&) const = default;
};

// The commands on one item of the tree (a file or folder at `path`, with its node when the
// tree holds it), written once for every place that offers them. The places do not offer the
// same ones: each place's list is below, side by side, and so are the two rules for when
// emptying the Trash can be chosen. Every command acts on the model or its workspace at once;
// the Trash commands only publish a request, which the window confirms, and the guard judges
// a move when it is asked for, whatever the item.
//
// The node's figures are kept as values: a menu may outlive the tree it was made from.
class ItemCommands {
public:
    ItemCommands(ScanModel& model, std::string path, const FileNode* node);

    // --- Each place's commands, top to bottom or left to right
    // A chart sector's menu, which that sector's row in the contents list shows too: show in
    // the file manager, copy the path, enter a folder (`enter`), and move to the Trash, or
    // empty it when the item is the user's Trash.
    MenuEntries sectorMenu(std::function<void()> enter) const;
    // A smaller item's row: the same without entering, and always a move to the Trash, even
    // for the user's Trash.
    MenuEntries smallItemMenu() const;
    // An insight row: show in the chart, show in the file manager and, where the list offers
    // it, copy the path; nothing to the Trash.
    enum class Copy { offered, none };
    MenuEntries insightMenu(Copy copy) const;
    // The end of the chart area's menu, for the displayed folder: a separator and emptying it
    // when it is the user's Trash, nothing otherwise.
    MenuEntries chartAreaEntries() const;
    // The detail bar's buttons: show in the file manager, copy the path, and move to the
    // Trash, or empty it when the item is the user's Trash; symbols, and no ellipsis.
    std::vector<DetailBarButton> detailBarButtons() const;

    // Runs `command` on the item, whichever place offered it. Emptying needs the Trash's node
    // to count what goes, and waits for an emptying under way to end.
    void run(ItemCommand command) const;

private:
    bool isTrash() const;
    // The two rules for emptying the Trash. The menus': nothing to empty, or an emptying under
    // way, disables it.
    bool menusMayEmptyTrash() const;
    // The detail bar's: only an emptying under way disables it; an empty Trash can be asked.
    bool detailBarMayEmptyTrash() const;

    MenuEntry menuEntry(ItemCommand command, bool enabled = true) const;
    DetailBarButton button(ItemCommand command, bool enabled = true) const;

    ScanModel& model_;
    std::string path_;
    bool hasNode_ = false;
    bool isDir_ = false;
    int64_t size_ = 0;
    int64_t fileCount_ = 0;
};
