#include "UI/WindowModel/ChartAreaMenu.h"

#include "Session/ScanModel.h"
#include "UI/WindowModel/ItemCommands.h"
#include "UI/WindowModel/WindowActions.h"

#include <QAction>

namespace ChartAreaMenu {

namespace {

// An entry for one of the window's actions: its text and enabled state as the action holds
// them when the menu opens, and choosing it triggers the action.
MenuEntry entryOf(QAction* action)
{
    return MenuEntry::command(action->text(), [action] { action->trigger(); }, action->isEnabled());
}

} // namespace

MenuEntries entries(ScanModel& model, const WindowActions& actions)
{
    MenuEntries menu = {entryOf(actions.goUp()), entryOf(actions.rescan())};
    const ConstNodeRef current = model.current();
    for (MenuEntry& entry : ItemCommands(model, model.currentPath(), current.get()).chartAreaEntries())
        menu.push_back(std::move(entry));
    return menu;
}

} // namespace ChartAreaMenu
