#pragma once

#include "UI/Menus/MenuEntry.h"

class ScanModel;
class WindowActions;

// The context menu of the chart area where no segment is under the pointer: the window's own
// "go up" and "scan again", and then the displayed folder's commands (ItemCommands).
namespace ChartAreaMenu {

MenuEntries entries(ScanModel& model, const WindowActions& actions);

} // namespace ChartAreaMenu
