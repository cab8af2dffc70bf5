/*
 * Builds the menu from the model's state at the moment of the call; the rescan callback holds the
 * model by reference, so the model must outlive the menu.
 */
#include "UI/Menus/ChartAreaMenu.h"

#include "Access/UserTrash.h"
#include "Model/Localization.h"
#include "Session/ScanModel.h"
#include "UI/Menus/SegmentMenu.h"

namespace ChartAreaMenu {

MenuEntries entries(ScanModel& model, std::function<void()> goUp)
{
    // Going up needs two nodes in the stack: with one, the entry is shown disabled.
    MenuEntries menu = {
        MenuEntry::command(translated(QStringLiteral("Remonter d'un niveau")), std::move(goUp),
                           model.nodeStack().size() >= 2),
        MenuEntry::command(translated(QStringLiteral("Réanalyser")), [&model] { model.rescan(); }),
    };
    const ConstNodeRef current = model.current();
    if (current && UserTrash::isTrash(model.currentPath())) {
        menu.push_back(MenuEntry::separator());
        menu.push_back(SegmentMenu::emptyTrashEntry(*current, model));
    }
    return menu;
}

} // namespace ChartAreaMenu
