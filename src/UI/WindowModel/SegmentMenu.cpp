/*
 * Chooses a chart segment's menu by what it stands for: the item's commands when it has a node,
 * otherwise lines that say its name and size.
 */
#include "UI/WindowModel/SegmentMenu.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "UI/WindowModel/ItemCommands.h"

namespace SegmentMenu {

MenuEntries entries(const Segment& segment, ScanModel& model, std::function<void()> onOpen)
{
    // `onOpen` is used in this branch alone; a segment without a node drops it, as there is no
    // folder to enter.
    if (segment.node)
        return ItemCommands(model, segment.path, segment.node).sectorMenu(std::move(onOpen));
    if (segment.kind == Segment::Kind::free)
        return {MenuEntry::line(fillPlaceholders(translated(QStringLiteral("Espace libre du volume : %@")),
                                                 {Fmt::bytes(segment.size)}))};
    return {
        MenuEntry::line(
            fillPlaceholders(translated(QStringLiteral("%@ : %@")), {segment.name, Fmt::bytes(segment.size)})),
        MenuEntry::separator(),
        MenuEntry::command(translated(QStringLiteral("Entrer dans le dossier parent")), {}, false),
    };
}

} // namespace SegmentMenu
