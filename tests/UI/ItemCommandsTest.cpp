#include "Model/NodeLookup.h"
#include "Platform/Paths.h"
#include "Support/PreservedSettings.h"
#include "Support/ScanModelTesting.h"
#include "Support/ScopedEnvironment.h"
#include "UI/MenuLines.h"
#include "UI/WindowModel/ContentViewModel.h"
#include "UI/WindowTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// What the places show, as lines of text (MenuLines; a detail bar button as its text).
const std::string finder = "Afficher dans le gestionnaire de fichiers";
const std::string copyPath = "Copier le chemin";
const std::string enter = "Entrer dans le dossier";
const std::string inChart = "Afficher dans le graphique";
// The window's own commands, at the top of the chart area's menu.
const std::string goUp = "Remonter d'un niveau";
const std::string rescan = "Réanalyser";
// The Trash commands as the detail bar shows them.
const std::string moveButton = "Mettre à la corbeille";
const std::string emptyButton = "Vider la corbeille";

std::string off(const std::string& line)
{
    return line + " (off)";
}

// A Trash command as a menu shows it: with an ellipsis, since a confirmation follows, and red.
std::string inMenu(const std::string& button, bool enabled = true)
{
    return (enabled ? button + "…" : off(button + "…")) + " (red)";
}

// The place never shows such an item.
const Lines none;

// The items, each with the state of the Trash it needs.
enum class Item { file, folder, trash, trashBeingEmptied, emptyTrash };
constexpr size_t itemCount = 5;

// The user's data folder, which holds the Trash, scanned by the window's view model in French
// on a volume with a terabyte free:
//   rapport.pdf             60 kB
//   node_modules/paquet.js  50 kB, a folder the cleanup list suggests
//   Trash/                  the user's Trash: files/old.txt 40 kB, or nothing for the empty Trash
class ItemCommandPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        Localizer::shared().setLanguage(Language::french);
        DisplaySettings::shared().setShowFreeSpace(false);
        folder.file("data/rapport.pdf", 60'000);
        folder.file("data/node_modules/paquet.js", 50'000);
    }
    void TearDown() override
    {
        window.reset();
        settle();
    }

    // Scans the data folder with the Trash as `item` needs it; returns the item's path.
    std::string show(Item item)
    {
        window.reset();
        settle();
        trash.reset();
        trash.emplace(item == Item::emptyTrash ? FilledTrashItems{} : FilledTrashItems{{"old.txt", 40'000}});
        ScanServices services = testServices.make();
        services.volumeFigures = [](const std::string&) {
            VolumeInfo volume;
            volume.name = QStringLiteral("Test");
            volume.total = 2'000'000'000'000;
            volume.free = 1'000'000'000'000;
            return std::optional<VolumeInfo>(volume);
        };
        window = std::make_unique<ContentViewModel>(services);
        EXPECT_TRUE(scanToReady(model(), folder.path("data")));
        settle();
        if (item == Item::trashBeingEmptied) {
            // Under way until the event loop takes the emptying's end: the places are read before.
            const FileNode* node = nodeOf(FilledTrash::folder());
            model().requestEmptyTrash(node->fileCount, node->size);
            model().confirmEmptyTrash();
        }
        switch (item) {
        case Item::file:
            return folder.path("data/rapport.pdf");
        case Item::folder:
            return folder.path("data/node_modules");
        case Item::trash:
        case Item::trashBeingEmptied:
        case Item::emptyTrash:
            break;
        }
        return FilledTrash::folder();
    }

public:
    // --- Each place, as the user finds the item there: what it offers as lines, after choosing
    // there the entry or button that reads `choosing`, if any
    Lines chartSector(const std::string& path)
    {
        const Segment* sector = sectorOf(path);
        if (!sector)
            return none;
        window->hover().set(*sector);
        const Lines lines = offer(window->contextMenu());
        window->hover().clear();
        return lines;
    }

    Lines chartAreaShowingIt(const std::string& path)
    {
        const FileNode* node = nodeOf(path);
        if (!node->isDir())
            return none;
        model().open(node, path);
        window->hover().clear();
        const Lines lines = offer(window->contextMenu());
        model().goUp();
        return lines;
    }

    Lines contentsRow(const std::string& path)
    {
        const Segment* sector = sectorOf(path);
        return sector ? offer(rows().menu(rows().rowOfSegment(sector->id))) : none;
    }

    // Next to the volume's free space, every item is too small to draw: it has a row among the
    // smaller items.
    Lines smallerItemsRow(const std::string& path)
    {
        DisplaySettings::shared().setShowFreeSpace(true);
        if (!rows().isExpanded())
            rows().toggleSmallItems();
        Lines lines = none;
        for (int row = rows().sectorRows() + 1; row < rows().rowCount(); ++row) {
            if (rows().row(row).name == QString::fromStdString(Paths::lastComponent(path)))
                lines = offer(rows().menu(row));
        }
        DisplaySettings::shared().setShowFreeSpace(false);
        return lines;
    }

    Lines detailBar(const std::string& path)
    {
        model().select(nodeOf(path), path);
        Lines lines;
        for (const DetailBarButton& button : window->detailBar().buttons()) {
            lines.push_back(button.text.toStdString() + (button.enabled ? "" : " (off)"));
            if (button.text.toStdString() == choosing)
                window->detailBar().click(button.command);
        }
        return lines;
    }

    Lines largestFilesRow(const std::string& path) { return insightRow(window->sidebar().largest(), path); }
    Lines cleanupRow(const std::string& path) { return insightRow(window->sidebar().cleanup(), path); }

protected:
    // The menu as lines; the entry that reads `choosing`, if any, is chosen.
    Lines offer(const MenuEntries& menu) const
    {
        for (const MenuEntry& entry : menu) {
            if (entry.kind == MenuEntry::Kind::action && entry.enabled && entry.text.toStdString() == choosing)
                entry.run();
        }
        return shown(menu);
    }

    Lines insightRow(InsightListModel& list, const std::string& path)
    {
        model().setSidebarMode(list.mode());
        Lines lines = none;
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.row(row).path == path)
                lines = offer(list.menu(row));
        }
        model().setSidebarMode(SidebarMode::contents);
        return lines;
    }

    ScanModel& model() { return window->model(); }
    SidebarRowsModel& rows() { return window->sidebar().contents(); }
    const FileNode* nodeOf(const std::string& path)
    {
        return NodeLookup::find(*model().root(), model().rootPath(), path);
    }
    const Segment* sectorOf(const std::string& path)
    {
        for (const Segment& s : window->layout()->segments()) {
            if (s.node && s.path == path)
                return &s;
        }
        return nullptr;
    }

    using FilledTrashItems = std::vector<std::pair<std::string, int>>;

    PreservedSettings preserved;
    HomeFolder folder;
    // The user's Trash lies in the scanned folder.
    ScopedEnvironment dataHome{{"XDG_DATA_HOME", folder.path("data")}};
    std::optional<FilledTrash> trash;
    TestServices testServices;
    std::unique_ptr<ContentViewModel> window;
    // The text of the entry or button each place chooses as it is read.
    std::string choosing;
};

// Every place that offers commands on an item, side by side: which entries each shows for a
// file, a folder and the user's Trash, and which can be chosen. The menus cannot empty a Trash
// that holds nothing, the detail bar can; only an emptying under way stops both. A smaller
// item's row offers a move to the Trash even for the Trash itself, which the guard refuses
// when asked; the insight rows offer nothing to the Trash.
TEST_F(ItemCommandPlaces, EachPlaceOffersTheCommandsOfItsOwnRule)
{
    using Place = Lines (ItemCommandPlaces::*)(const std::string&);
    const Lines fileMenu{finder, copyPath, "—", inMenu(moveButton)};
    const Lines folderMenu{finder, copyPath, "—", enter, "—", inMenu(moveButton)};
    const Lines trashMenu{finder, copyPath, "—", enter, "—", inMenu(emptyButton)};
    const Lines trashMenuOff{finder, copyPath, "—", enter, "—", inMenu(emptyButton, false)};
    const Lines smallItemMenu{finder, copyPath, "—", inMenu(moveButton)};
    const Lines bar{finder, copyPath, moveButton};
    const Lines trashBar{finder, copyPath, emptyButton};
    const struct {
        const char* place;
        Place read;
        // A file, a folder, the Trash, the Trash being emptied, the empty Trash.
        std::array<Lines, itemCount> offered;
    } places[] = {
        // An empty Trash has no sector: there is nothing to draw.
        {"chart sector", &ItemCommandPlaces::chartSector, {fileMenu, folderMenu, trashMenu, trashMenuOff, none}},
        {"contents row", &ItemCommandPlaces::contentsRow, {fileMenu, folderMenu, trashMenu, trashMenuOff, none}},
        {"chart area showing it",
         &ItemCommandPlaces::chartAreaShowingIt,
         {none,
          Lines{goUp, rescan},
          Lines{goUp, rescan, "—", inMenu(emptyButton)},
          Lines{goUp, rescan, "—", inMenu(emptyButton, false)},
          Lines{goUp, rescan, "—", inMenu(emptyButton, false)}}},
        {"smaller items row",
         &ItemCommandPlaces::smallerItemsRow,
         {smallItemMenu, smallItemMenu, smallItemMenu, smallItemMenu, smallItemMenu}},
        {"detail bar",
         &ItemCommandPlaces::detailBar,
         {bar, bar, trashBar, Lines{finder, copyPath, off(emptyButton)}, trashBar}},
        {"largest files row",
         &ItemCommandPlaces::largestFilesRow,
         {Lines{inChart, finder, copyPath}, none, none, none, none}},
        // The changes list's rows offer the same as the cleanup list's. An empty Trash is no
        // suggestion.
        {"cleanup row",
         &ItemCommandPlaces::cleanupRow,
         {none, Lines{inChart, finder}, Lines{inChart, finder}, Lines{inChart, finder}, none}},
    };
    const char* const items[] = {"a file", "a folder", "the Trash", "the Trash being emptied", "the empty Trash"};
    for (size_t item = 0; item < itemCount; ++item) {
        const std::string path = show(Item(item));
        ASSERT_TRUE(nodeOf(path)) << items[item];
        for (const auto& place : places)
            EXPECT_EQ((this->*place.read)(path), place.offered[item]) << place.place << ", " << items[item];
    }
}

// Whichever place a command is chosen in, it acts on that place's item, and a Trash command
// asks the window to confirm first.
TEST_F(ItemCommandPlaces, ACommandChosenInAnyPlaceActsOnThatPlacesItem)
{
    using Place = Lines (ItemCommandPlaces::*)(const std::string&);
    // What the last command left, cleared for the next: the path it acted on, or a count.
    const auto lastOf = [](std::vector<std::string>& paths) {
        const std::string last = paths.empty() ? std::string() : paths.back();
        paths.clear();
        return last;
    };
    const auto revealed = [&] { return lastOf(testServices.workspace.revealed); };
    const auto copied = [&] { return lastOf(testServices.workspace.copied); };
    const auto shownInChart = [&] { return model().selectedPath().value_or(""); };
    const auto trashAsked = [&] {
        const std::string path = model().trashRequest() ? model().trashRequest()->path : "";
        model().setTrashRequest(std::nullopt);
        return path;
    };
    const auto emptyingAsked = [&] {
        const std::string files =
            model().emptyTrashRequest() ? std::to_string(model().emptyTrashRequest()->fileCount) + " files" : "";
        model().setEmptyTrashRequest(std::nullopt);
        return files;
    };
    const std::vector<Place> everyPlaceOfAFile{&ItemCommandPlaces::chartSector, &ItemCommandPlaces::contentsRow,
                                               &ItemCommandPlaces::smallerItemsRow, &ItemCommandPlaces::detailBar,
                                               &ItemCommandPlaces::largestFilesRow};
    const std::vector<Place> barOnly{&ItemCommandPlaces::detailBar};
    const struct {
        std::string command;
        Item item;
        std::vector<Place> places;
        std::function<std::string()> outcome;
        // Empty: the item's path.
        std::string expected;
    } cases[] = {
        {finder, Item::file, everyPlaceOfAFile, revealed, {}},
        {copyPath, Item::file, everyPlaceOfAFile, copied, {}},
        {inChart, Item::folder, {&ItemCommandPlaces::cleanupRow}, shownInChart, {}},
        {moveButton + "…",
         Item::file,
         {&ItemCommandPlaces::chartSector, &ItemCommandPlaces::contentsRow, &ItemCommandPlaces::smallerItemsRow},
         trashAsked,
         {}},
        {moveButton, Item::file, barOnly, trashAsked, {}},
        // The Trash folder counts old.txt and its record in info/.
        {emptyButton + "…",
         Item::trash,
         {&ItemCommandPlaces::chartSector, &ItemCommandPlaces::contentsRow, &ItemCommandPlaces::chartAreaShowingIt},
         emptyingAsked,
         "2 files"},
        {emptyButton, Item::trash, barOnly, emptyingAsked, "2 files"},
    };
    for (const auto& c : cases) {
        const std::string path = show(c.item);
        for (size_t place = 0; place < c.places.size(); ++place) {
            choosing = c.command;
            (this->*c.places[place])(path);
            choosing.clear();
            EXPECT_EQ(c.outcome(), c.expected.empty() ? path : c.expected) << c.command << ", place " << place;
        }
    }
}

} // namespace
