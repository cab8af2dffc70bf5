#pragma once

#include "UI/Window/BackgroundCache.h"
#include "UI/WindowModel/ContentViewModel.h"

#include <QSize>
#include <QWidget>

class ContextMenuPopup;
class DetailBar;
class PhaseStage;
class ScanningPanel;
class SearchPanel;
class SidebarView;
class SunburstView;
class OverlaySlide;
class TopBar;
class WelcomeView;
class WindowAlerts;

// The main window's content: the background, the top bar, the area that follows the scan
// (welcome screen, scanning panel, or chart with sidebar), the detail bar, the search
// overlay, the window's actions with their shortcuts, the confirmations and the chart's
// context menu. Each area is given its own view model; this view places them.
class ContentView : public QWidget {
    Q_OBJECT
public:
    // `launchArguments` are the process's (the program's path first): the first folder
    // among them is scanned when the view is shown while idle.
    explicit ContentView(ScanServices services = {}, LaunchArguments launchArguments = {}, QWidget* parent = nullptr);
    ~ContentView() override;

    ContentViewModel& viewModel() { return view_; }
    ScanModel& model() { return view_.model(); }

    // The folder panel by default; tests hand in their own.
    void setFolderPicker(FolderPicker picker) { view_.setFolderPicker(std::move(picker)); }

    // Parts of the window, for tests and pictures.
    PhaseStage& phases() const { return *phases_; }
    ContextMenuPopup& contextMenu() const { return *contextMenu_; }
    SunburstView* chart() const { return chart_; }
    QWidget* chartArea() const { return chartArea_; }
    WindowAlerts& alerts() const { return *alerts_; }
    SidebarView* sidebar() const { return sidebar_; }
    SearchPanel* searchPanel() const { return search_; }
    TopBar* topBar() const { return topBar_; }
    WelcomeView* welcome() const { return welcome_; }
    ScanningPanel* scanningPanel() const { return scanning_; }
    DetailBar* detailBar() const { return detailBar_; }

    // The smallest the window lets the content be, unless the screen is smaller still.
    static constexpr QSize minimumContentSize{980, 660};
    static constexpr int chartMargin = 28;
    static constexpr int searchTopMargin = 56;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Entrance { atOnce, fading };
    void showPhase(Entrance entrance);
    void showLayout();
    void placeSearch();

    ContentViewModel view_;
    LaunchArguments launchArguments_;
    TopBar* topBar_;
    PhaseStage* phases_;
    WelcomeView* welcome_;
    ScanningPanel* scanning_;
    QWidget* explorer_;
    QWidget* chartArea_;
    SunburstView* chart_;
    SidebarView* sidebar_;
    SearchPanel* search_;
    DetailBar* detailBar_;
    WindowAlerts* alerts_;
    ContextMenuPopup* contextMenu_;
    BackgroundCache background_;
    OverlaySlide* searchSlide_;
};
