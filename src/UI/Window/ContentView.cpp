/*
 * Assembles the window's widgets around the ContentViewModel it owns and routes signals between
 * them. A phase change picks the page, and reaching the ready phase without a layout builds one; a
 * layout change shows or hides the chart and the sidebar; a change in the search moves its panel
 * in or out. Requests from the chart go back to the view models. The constructor connects all this
 * first and then applies the current state itself, as signals only tell of later changes.
 */
#include "UI/Window/ContentView.h"

#include "UI/Bars/DetailBar.h"
#include "UI/Bars/ScanningPanel.h"
#include "UI/Bars/TopBar.h"
#include "UI/Search/SearchPanel.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/FocusRing.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/Welcome/WelcomeView.h"
#include "UI/Window/ContextMenuPopup.h"
#include "UI/Window/FocusedInputKeys.h"
#include "UI/Window/FolderPanel.h"
#include "UI/Window/OverlaySlide.h"
#include "UI/Window/PhaseStage.h"
#include "UI/Window/WindowAlerts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The explorer grows from this size as it fades in.
constexpr double explorerStartScale = 0.98;

} // namespace

// Members are built in the header's order, which this list relies on: view_ comes before the
// widgets that take parts of it, phases_ and explorer_ before what is made inside them, search_
// before the slide that moves it. The slide's function centres the panel: in a width of 980, a
// panel 600 wide starts at x = (980 - 600) / 2 = 190.
ContentView::ContentView(ScanServices services, LaunchArguments launchArguments, QWidget* parent)
    : QWidget(parent)
    , view_(std::move(services))
    , launchArguments_(std::move(launchArguments))
    , topBar_(new TopBar(view_.topBar(), this))
    , phases_(new PhaseStage(this))
    , welcome_(new WelcomeView(view_.welcome(), phases_))
    , scanning_(new ScanningPanel(view_.scanning(), phases_))
    , explorer_(new QWidget(phases_))
    , chartArea_(new QWidget(explorer_))
    , chart_(new SunburstView(view_.chart(), chartArea_))
    , sidebar_(new SidebarView(view_.sidebar(), explorer_))
    , search_(new SearchPanel(view_.search(), this))
    , detailBar_(new DetailBar(view_.detailBar(), this))
    , alerts_(new WindowAlerts(view_.model(), this))
    , contextMenu_(new ContextMenuPopup(view_, *this))
    , searchSlide_(new OverlaySlide(
          *search_, [this] { return QPoint((width() - search_->width()) / 2, searchTopMargin); }, this))
{
    setMinimumSize(minimumContentSize);

    auto* chartLayout = new QHBoxLayout(chartArea_);
    chartLayout->setContentsMargins(chartMargin, chartMargin, chartMargin, chartMargin);
    chartLayout->addWidget(chart_);
    auto* explorerLayout = new QHBoxLayout(explorer_);
    explorerLayout->setContentsMargins(0, 0, 0, 0);
    explorerLayout->setSpacing(0);
    explorerLayout->addWidget(chartArea_, 1);
    explorerLayout->addWidget(sidebar_);
    for (QWidget* page : std::initializer_list<QWidget*>{welcome_, scanning_, explorer_})
        phases_->addWidget(page);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar_);
    column->addWidget(phases_, 1);
    column->addWidget(detailBar_);
    // In no layout, as it lies over the pages; hidden here, since a child would otherwise appear
    // together with its parent.
    search_->hide();

    ScanModel& model = view_.model();
    connect(&model, &ScanModel::phaseChanged, this, [this] { showPhase(Entrance::fading); });
    connect(&view_.search(), &SearchPanelViewModel::changed, this, &ContentView::placeSearch);
    connect(&view_, &ContentViewModel::layoutChanged, this, &ContentView::showLayout);

    ChartViewModel& chart = view_.chart();
    connect(chart_, &SunburstView::selectRequested, &chart, &ChartViewModel::select);
    connect(chart_, &SunburstView::openRequested, &chart, &ChartViewModel::open);
    connect(chart_, &SunburstView::goUpRequested, &view_, &ContentViewModel::goUpIfPossible);
    connect(chart_, &SunburstView::contextMenuRequested, contextMenu_, &ContextMenuPopup::open);
    // The chart's margin carries the same menu; the pointer there hovers nothing.
    chartArea_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chartArea_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { contextMenu_->open(chartArea_->mapToGlobal(at)); });

    if (qGuiApp) {
        // Full Disk Access is granted in the system's settings, outside this program, so coming
        // back to the front is the moment to look again.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                this->model().probeFullDiskAccess();
        });
    }

    // The window's commands: their shortcuts work in every phase, with or without a menu bar.
    WindowActions& actions = view_.actions();
    for (QAction* action : actions.keyboardCommands())
        addAction(action);
    for (QAction* action : {actions.colorByPosition(), actions.colorByType(), actions.freeSpace()})
        addAction(action);
    // window() is asked when the panel opens, so the panel belongs to the window that holds the
    // view by then.
    view_.setFolderPicker([this] { return FolderPanel::pick(window()); });
    FocusRing::hideOnPointer(*this);
    // Owned by this view, which it takes as its parent.
    new FocusedInputKeys(*this);
    // Every text of the window follows the language through its widgets' LanguageChange. Qt
    // posts one only when a translator comes or goes; this one arrives at once, and after the
    // view models made above have followed the language themselves.
    connect(&Localizer::shared(), &Localizer::languageChanged, this, [this] {
        // Sent rather than posted, so it is handled before the call returns and may live on the
        // stack; QWidget hands it on to its children.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(this, &change);
    });

    showPhase(Entrance::atOnce);
    showLayout();
}

ContentView::~ContentView() = default;

// Any phase but idle and scanning shows the explorer, yet only ready may build a layout.
void ContentView::showPhase(Entrance entrance)
{
    const ScanModel::Phase phase = model().phase();
    QWidget* page = explorer_;
    if (phase == ScanModel::Phase::idle)
        page = welcome_;
    else if (phase == ScanModel::Phase::scanning)
        page = scanning_;
    if (entrance == Entrance::fading)
        phases_->fadeTo(page, page == explorer_ ? explorerStartScale : 1.0);
    else
        phases_->setCurrentWidget(page);
    // The first chart of a scan, unless a trigger already built it.
    if (phase == ScanModel::Phase::ready && !view_.layout())
        view_.rebuildLayout();
    placeSearch();
}

// The area around the chart is not hidden when there is no layout, so it keeps its place and its
// context menu.
void ContentView::showLayout()
{
    const auto& layout = view_.layout();
    chart_->setVisible(bool(layout));
    sidebar_->setVisible(bool(layout));
}

void ContentView::placeSearch()
{
    searchSlide_->setShown(view_.search().isShown(), view_.search().slides());
}

void ContentView::paintEvent(QPaintEvent* event)
{
    background_.paint(*this, event->rect());
}

void ContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored. The
    // other shows hand the arguments over, each time and not just the first.
    if (!event->spontaneous())
        view_.scanLaunchArgument(launchArguments_);
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout moves the panel, so its centred place is worked out again for the new width.
    searchSlide_->place();
}
