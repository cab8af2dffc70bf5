#pragma once

#include "Chart/SunburstLayout.h"
#include "UI/Menus/MenuEntry.h"

#include <functional>
#include <string>

class ScanModel;

// The context menu of one chart segment (and of a sidebar row): for a real file or folder,
// show it in the file manager, copy its path, enter it, and move it to the Trash, or empty
// the Trash when the segment is the user's Trash; for a band or a grouped segment, only
// what it stands for. Choosing an entry acts on the model at once; the Trash entries only
// publish a request, which the window confirms.
namespace SegmentMenu {

MenuEntries entries(const Segment& segment, ScanModel& model, std::function<void()> onOpen);

// The menu of an item of the displayed folder that has no sector of its own (a row of the
// smaller items), found at `path`: show it in the file manager, copy its path, move it to the
// Trash. The guard judges the move when it is asked for, whatever the item.
MenuEntries itemEntries(const std::string& path, ScanModel& model);

// "Vider la corbeille…" for the user's Trash folder `trash`: asks the window to confirm;
// nothing to empty, or an emptying under way, disables it.
MenuEntry emptyTrashEntry(const FileNode& trash, ScanModel& model);

} // namespace SegmentMenu
