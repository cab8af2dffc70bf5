#pragma once

#include "UI/Menus/MenuEntry.h"

#include <functional>

class ScanModel;

// The context menu of the chart area where no segment is under the pointer: go up a level,
// scan again, and, when the displayed folder is the user's Trash, empty it.
namespace ChartAreaMenu {

MenuEntries entries(ScanModel& model, std::function<void()> goUp);

} // namespace ChartAreaMenu
