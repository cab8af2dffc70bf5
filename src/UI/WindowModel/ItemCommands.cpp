/*
 * Builds the menus and detail bar buttons for one item and runs the command chosen. The
 * constructor copies the node's figures, so no pointer into the tree is kept. A menu entry carries
 * a copy of the whole object and calls run itself; a button carries only its command, which the
 * detail bar passes back to run. The scan model is held by reference and must outlive the entries.
 */
#include "UI/WindowModel/ItemCommands.h"

#include "Access/UserTrash.h"
#include "Model/FileNode.h"
#include "Model/Localization.h"
#include "Platform/Workspace.h"
#include "Session/ScanModel.h"

namespace {

// How a command reads: in a menu, and on a detail bar button with its symbol. The menus'
// Trash commands end with an ellipsis, since a confirmation follows; the bar's do not.
struct Wording {
    const char* menu;
    const char* button;
    const char* symbol;
};

Wording wording(ItemCommand command)
{
    // There is no default case, so a compiler that checks enum switches can point out a command
    // added without its wording.
    switch (command) {
    case ItemCommand::showInChart:
        return {"Afficher dans le graphique", "", ""};
    case ItemCommand::reveal:
        return {"Afficher dans le Finder", "Afficher dans le Finder", "arrow.up.forward.app"};
    case ItemCommand::copyPath:
        return {"Copier le chemin", "Copier le chemin", "doc.on.doc"};
    case ItemCommand::moveToTrash:
        return {"Mettre à la corbeille…", "Mettre à la corbeille", "trash"};
    case ItemCommand::emptyTrash:
        return {"Vider la corbeille…", "Vider la corbeille", "trash.slash"};
    }
    return {"", "", ""};
}

bool destroys(ItemCommand command)
{
    return command == ItemCommand::moveToTrash || command == ItemCommand::emptyTrash;
}

QString text(const char* french)
{
    return translated(QString::fromUtf8(french));
}

} // namespace

ItemCommands::ItemCommands(ScanModel& model, std::string path, const FileNode* node)
    : model_(model)
    , path_(std::move(path))
{
    // These are the figures at construction; a later patch of the tree does not reach an object or
    // a menu already built.
    if (node) {
        hasNode_ = true;
        isDir_ = node->isDir();
        size_ = node->size;
        fileCount_ = node->fileCount;
    }
}

MenuEntries ItemCommands::sectorMenu(std::function<void()> enter) const
{
    MenuEntries menu = {menuEntry(ItemCommand::reveal), menuEntry(ItemCommand::copyPath)};
    if (isDir_) {
        menu.push_back(MenuEntry::separator());
        menu.push_back(MenuEntry::command(text("Entrer dans le dossier"), std::move(enter)));
    }
    menu.push_back(MenuEntry::separator());
    // The Trash cannot be moved into itself, so emptying takes the place of moving.
    menu.push_back(isTrash() ? menuEntry(ItemCommand::emptyTrash, menusMayEmptyTrash())
                             : menuEntry(ItemCommand::moveToTrash));
    return menu;
}

MenuEntries ItemCommands::smallItemMenu() const
{
    return {menuEntry(ItemCommand::reveal), menuEntry(ItemCommand::copyPath), MenuEntry::separator(),
            menuEntry(ItemCommand::moveToTrash)};
}

MenuEntries ItemCommands::insightMenu(Copy copy) const
{
    MenuEntries menu = {menuEntry(ItemCommand::showInChart), menuEntry(ItemCommand::reveal)};
    if (copy == Copy::offered)
        menu.push_back(menuEntry(ItemCommand::copyPath));
    return menu;
}

MenuEntries ItemCommands::chartAreaEntries() const
{
    // The separator comes with the entry, so a menu that gains nothing here does not end in a
    // stray line.
    if (!hasNode_ || !isTrash())
        return {};
    return {MenuEntry::separator(), menuEntry(ItemCommand::emptyTrash, menusMayEmptyTrash())};
}

std::vector<DetailBarButton> ItemCommands::detailBarButtons() const
{
    return {button(ItemCommand::reveal), button(ItemCommand::copyPath),
            isTrash() ? button(ItemCommand::emptyTrash, detailBarMayEmptyTrash()) : button(ItemCommand::moveToTrash)};
}

void ItemCommands::run(ItemCommand command) const
{
    switch (command) {
    case ItemCommand::showInChart:
        model_.reveal(path_);
        break;
    case ItemCommand::reveal:
        model_.workspace().reveal(path_);
        break;
    case ItemCommand::copyPath:
        model_.workspace().copyPath(path_);
        break;
    case ItemCommand::moveToTrash:
        model_.requestTrash(path_);
        break;
    // The emptying state is tested again here, since it may have begun after the menu or button
    // was drawn. The count and size passed on are those copied at construction.
    case ItemCommand::emptyTrash:
        // A Trash without its node in the tree has nothing to count: nothing happens.
        if (hasNode_ && !model_.isEmptyingTrash())
            model_.requestEmptyTrash(fileCount_, size_);
        break;
    }
}

bool ItemCommands::isTrash() const
{
    return UserTrash::isTrash(path_);
}

bool ItemCommands::menusMayEmptyTrash() const
{
    // An empty Trash, of size 0, disables the menus' command but not the bar's button; an emptying
    // under way disables both.
    return size_ != 0 && !model_.isEmptyingTrash();
}

bool ItemCommands::detailBarMayEmptyTrash() const
{
    return !model_.isEmptyingTrash();
}

MenuEntry ItemCommands::menuEntry(ItemCommand command, bool enabled) const
{
    // Captures a copy of this object, because callers build it as a temporary that is gone before
    // the user picks an entry.
    std::function<void()> run = [commands = *this, command] { commands.run(command); };
    const QString shown = text(wording(command).menu);
    return destroys(command) ? MenuEntry::destroying(shown, std::move(run), enabled)
                             : MenuEntry::command(shown, std::move(run), enabled);
}

DetailBarButton ItemCommands::button(ItemCommand command, bool enabled) const
{
    const Wording words = wording(command);
    // The button's text is translated, but its symbol is a name and is passed as it stands.
    return {command, text(words.button), QString::fromUtf8(words.symbol), enabled};
}
