#pragma once

#include "Chart/SunburstLayout.h"
#include "UI/Menus/MenuEntry.h"

#include <functional>

class ScanModel;

// The context menu of one chart segment (and of its row in the contents list): for a real
// file or folder, the item's commands as a sector offers them (ItemCommands); for a band or a
// grouped segment, only what it stands for.
namespace SegmentMenu {

MenuEntries entries(const Segment& segment, ScanModel& model, std::function<void()> onOpen);

} // namespace SegmentMenu
