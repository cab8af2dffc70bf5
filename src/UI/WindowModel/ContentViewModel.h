#pragma once

#include "Chart/SunburstLayout.h"
#include "Model/CategoryBreakdown.h"
#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "Session/LaunchFolder.h"
#include "Session/ScanModel.h"
#include "UI/Menus/MenuEntry.h"
#include "UI/WindowModel/ChartViewModel.h"
#include "UI/WindowModel/DetailBarViewModel.h"
#include "UI/WindowModel/Hover.h"
#include "UI/WindowModel/ScanningPanelViewModel.h"
#include "UI/WindowModel/SearchPanelViewModel.h"
#include "UI/WindowModel/SidebarViewModel.h"
#include "UI/WindowModel/TopBarViewModel.h"
#include "UI/WindowModel/WelcomeViewModel.h"
#include "UI/WindowModel/WindowActions.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How the window asks for a folder: the one chosen, or none when the user cancelled.
using FolderPicker = std::function<std::optional<QString>()>;

// The main window's state apart from its painting: the window's scan model, the hovered
// segment shared by the chart and every list, the view model of each area, the window's
// actions, and what the shortcuts, the chart's clicks and its context menu do. Each piece of
// state has one owner: the selection is the scan model's, the hover this object's Hover, the
// chart's layout the chart view model's; views ask them and keep no copy. Widgets take their
// area's view model, never the scan model.
//
// The layout is rebuilt when the model's version, the colour mode, the free-space switch,
// the highlighted family, the language, the theme or the system's dark flag changes, and
// only then: setting a value to what it already was rebuilds nothing. A layout keeps the
// tree it was built from alive. Main thread only.
class ContentViewModel : public QObject {
    Q_OBJECT
public:
    explicit ContentViewModel(ScanServices services = {}, QObject* parent = nullptr);

    ScanModel& model() { return model_; }
    const ScanModel& model() const { return model_; }
    Hover& hover() { return hover_; }
    ChartViewModel& chart() { return chart_; }
    SidebarViewModel& sidebar() { return sidebar_; }
    SearchPanelViewModel& search() { return search_; }
    TopBarViewModel& topBar() { return topBar_; }
    WelcomeViewModel& welcome() { return welcome_; }
    ScanningPanelViewModel& scanning() { return scanning_; }
    DetailBarViewModel& detailBar() { return detailBar_; }
    WindowActions& actions() { return actions_; }

    // None while no folder is displayed.
    const std::shared_ptr<const SunburstLayout>& layout() const { return chart_.layout(); }
    const std::optional<Segment>& hovered() const { return hover_.segment(); }
    // Per-family bytes of the displayed folder while colouring by family, zeros otherwise.
    const CategoryBreakdown& breakdown() const { return sidebar_.breakdown(); }

    // The hub's name for the displayed folder: the last crumb's.
    QString centerName() const;
    // The displayed folder has a parent in the focus stack.
    bool canGoUp() const;

    // Builds the layout of the displayed folder, or drops it with the hovered segment when
    // there is none (a segment points into the tree the layout kept alive); the totals stay.
    void rebuildLayout();

    // --- What the shortcuts and the chart ask for
    // The folder panel: the window gives the picker; a folder picked is scanned.
    void setFolderPicker(FolderPicker picker) { picker_ = std::move(picker); }
    void pickFolder();
    // Enters the selected item when it is a folder.
    void openSelection();
    void goUpIfPossible();
    // While idle, scans the first argument after the program's path that does not begin
    // with "-" and names an existing folder (links followed), as given, byte for byte; the
    // others are skipped without a word.
    void scanLaunchArgument(const LaunchArguments& arguments);

    // The chart area's context menu: the hovered segment's menu, or the displayed folder's.
    MenuEntries contextMenu();

signals:
    // A chart was built or dropped.
    void layoutChanged();

private:
    // The values whose change rebuilds the layout, as last seen.
    struct Triggers {
        ColorMode colorMode;
        bool showFreeSpace;
        std::optional<FileCategory> highlighted;
        Language language;
        ThemeMode themeMode;
        bool systemIsDark;
        bool operator==(const Triggers&) const = default;
    };
    static Triggers current();
    void settingsChanged();
    void dropLayout();

    ScanModel model_;
    Hover hover_;
    ChartViewModel chart_;
    SidebarViewModel sidebar_;
    SearchPanelViewModel search_;
    WindowActions actions_;
    TopBarViewModel topBar_;
    WelcomeViewModel welcome_;
    ScanningPanelViewModel scanning_;
    DetailBarViewModel detailBar_;
    FolderPicker picker_;
    Triggers seen_;
};
