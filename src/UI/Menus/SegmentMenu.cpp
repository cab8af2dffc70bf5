/*
 * Chooses the entries that fit a segment or a path. A segment without a node gets lines of text
 * and at most a disabled command; one with a node gets the location entries, a way in when it is a
 * directory, and a Trash entry. The callbacks keep the model by reference, so it must outlive the
 * menu.
 */
#include "UI/Menus/SegmentMenu.h"

#include "Access/UserTrash.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Workspace.h"
#include "Session/ScanModel.h"

namespace SegmentMenu {

namespace {

// Show in the file manager, copy the path.
MenuEntries locationEntries(const std::string& path, ScanModel& model)
{
    // The path is copied into each callback, since the segment it came from may be gone when the
    // entry is chosen.
    return {
        MenuEntry::command(translated(QStringLiteral("Afficher dans le Finder")),
                           [&model, path] { model.workspace().reveal(path); }),
        MenuEntry::command(translated(QStringLiteral("Copier le chemin")),
                           [&model, path] { model.workspace().copyPath(path); }),
    };
}

MenuEntry moveToTrashEntry(const std::string& path, ScanModel& model)
{
    return MenuEntry::destroying(translated(QStringLiteral("Mettre à la corbeille…")),
                                 [&model, path] { model.requestTrash(path); });
}

MenuEntry trashEntry(const Segment& segment, ScanModel& model)
{
    // Needs a segment with a node: entries() has already returned for the others.
    const FileNode& node = *segment.node;
    if (UserTrash::isTrash(segment.path))
        return emptyTrashEntry(node, model);
    return moveToTrashEntry(segment.path, model);
}

} // namespace

MenuEntry emptyTrashEntry(const FileNode& trash, ScanModel& model)
{
    // The file count and size are copied now, so the request carries the figures known when the
    // menu was built and does not touch `trash` later. A size of 0 disables the entry, even if the
    // folder holds empty files.
    return MenuEntry::destroying(
        translated(QStringLiteral("Vider la corbeille…")),
        [&model, files = int64_t(trash.fileCount), size = trash.size] { model.requestEmptyTrash(files, size); },
        trash.size != 0 && !model.isEmptyingTrash());
}

MenuEntries entries(const Segment& segment, ScanModel& model, std::function<void()> onOpen)
{
    if (!segment.node) {
        if (segment.kind == Segment::Kind::free)
            return {MenuEntry::line(fillPlaceholders(
                translated(QStringLiteral("Espace libre du volume : %@")), {Fmt::bytes(segment.size)}))};
        return {
            MenuEntry::line(
                fillPlaceholders(translated(QStringLiteral("%@ : %@")), {segment.name, Fmt::bytes(segment.size)})),
            MenuEntry::separator(),
            MenuEntry::command(translated(QStringLiteral("Entrer dans le dossier parent")), {}, false),
        };
    }

    MenuEntries menu = locationEntries(segment.path, model);
    if (segment.node->isDir()) {
        menu.push_back(MenuEntry::separator());
        // `onOpen` is moved out here, its one use; for a plain file it is dropped.
        menu.push_back(MenuEntry::command(translated(QStringLiteral("Entrer dans le dossier")), std::move(onOpen)));
    }
    menu.push_back(MenuEntry::separator());
    menu.push_back(trashEntry(segment, model));
    return menu;
}

MenuEntries itemEntries(const std::string& path, ScanModel& model)
{
    MenuEntries menu = locationEntries(path, model);
    menu.push_back(MenuEntry::separator());
    menu.push_back(moveToTrashEntry(path, model));
    return menu;
}

} // namespace SegmentMenu
