#include "UI/Window/ContentView.h"

#include "UI/Style/AppBackground.h"
#include "UI/Bars/DetailBarPlaceholder.h"
#include "UI/Style/Easing.h"
#include "UI/Style/EntryMenu.h"
#include "UI/Style/OverlaySlide.h"
#include "UI/Style/PhaseTransition.h"
#include "UI/Bars/ScanningPlaceholder.h"
#include "UI/Search/SearchPlaceholder.h"
#include "UI/Sidebar/SidebarPlaceholder.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/Bars/TopBarPlaceholder.h"
#include "UI/Welcome/WelcomePlaceholder.h"
#include "UI/Window/WindowAlerts.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int phaseFadeMilliseconds = 250;
// The explorer grows from this size as it fades in.
constexpr double explorerStartScale = 0.98;

} // namespace

ContentView::ContentView(ScanServices services, LaunchArguments launchArguments, QWidget* parent)
    : QWidget(parent)
    , view_(std::move(services))
    , launchArguments_(std::move(launchArguments))
    , topBar_(new TopBarPlaceholder(view_.model(), [this] { pickFolder(); }, this))
    , phases_(new QStackedWidget(this))
    , welcome_(new WelcomePlaceholder(view_.model(), [this] { pickFolder(); }, phases_))
    , scanning_(new ScanningPlaceholder(view_.model(), phases_))
    , explorer_(new QWidget(phases_))
    , chartArea_(new QWidget(explorer_))
    , chart_(new SunburstView(view_.chart(), chartArea_))
    , sidebar_(new SidebarPlaceholder(view_.sidebar(), explorer_))
    , search_(new SearchPlaceholder(view_.model(), this))
    , alerts_(new WindowAlerts(view_.model(), this))
    , fade_(new QVariantAnimation(this))
    , searchSlide_(new OverlaySlide(
          *search_, [this] { return QPoint((width() - search_->width()) / 2, searchTopMargin); }, this))
{
    setMinimumSize(980, 660);

    auto* chartLayout = new QHBoxLayout(chartArea_);
    chartLayout->setContentsMargins(chartMargin, chartMargin, chartMargin, chartMargin);
    chartLayout->addWidget(chart_);
    auto* explorerLayout = new QHBoxLayout(explorer_);
    explorerLayout->setContentsMargins(0, 0, 0, 0);
    explorerLayout->setSpacing(0);
    explorerLayout->addWidget(chartArea_, 1);
    explorerLayout->addWidget(sidebar_);
    for (QWidget* page : {welcome_, scanning_, explorer_})
        phases_->addWidget(page);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar_);
    column->addWidget(phases_, 1);
    column->addWidget(new DetailBarPlaceholder(view_.model(), this));
    search_->hide();

    ScanModel& model = view_.model();
    connect(&model, &ScanModel::phaseChanged, this, &ContentView::showPhase);
    connect(&model, &ScanModel::isSearchOpenChanged, this, &ContentView::placeSearch);
    connect(&view_, &ContentViewModel::layoutChanged, this, &ContentView::showLayout);

    ChartViewModel& chart = view_.chart();
    connect(chart_, &SunburstView::selectRequested, &chart, &ChartViewModel::select);
    connect(chart_, &SunburstView::openRequested, &chart, &ChartViewModel::open);
    connect(chart_, &SunburstView::goUpRequested, &view_, &ContentViewModel::goUpIfPossible);
    connect(chart_, &SunburstView::contextMenuRequested, this,
            [this](const std::optional<Segment>&, const QPoint& at) { openContextMenu(at); });
    // The chart's margin carries the same menu; the pointer there hovers nothing.
    chartArea_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chartArea_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { openContextMenu(chartArea_->mapToGlobal(at)); });

    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                this->model().probeFullDiskAccess();
        });
    }
    // Repaint the painted parts whenever the scheme may have changed.
    connect(&DisplaySettings::shared(), &DisplaySettings::themeModeChanged, this, [this] { update(); });
    connect(&DisplaySettings::shared(), &DisplaySettings::systemIsDarkChanged, this, [this] { update(); });

    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] { pickFolder(); });
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] {
        // Only this way in or out slides; the search button and Escape act at once.
        const QScopedValueRollback animated(searchAnimated_, true);
        view_.toggleSearch();
    });
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] { this->model().rescan(); });
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { view_.goUpIfPossible(); });
    addShortcut({QKeySequence(Qt::Key_Escape)}, [this] { view_.goUpIfPossible(); });
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { view_.openSelection(); });
    addShortcut({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, [this] { view_.openSelection(); });

    // Every change of phase fades the new content in; the explorer grows as it does.
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setDuration(phaseFadeMilliseconds);
    fade_->setEasingCurve(Easing::easeInOut());
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (auto* effect = qobject_cast<PhaseTransition*>(phases_->graphicsEffect()))
            effect->setProgress(value.toDouble());
    });
    // Drawn straight again once opaque: the effect paints through an offscreen picture.
    connect(fade_, &QVariantAnimation::finished, this, [this] { phases_->setGraphicsEffect(nullptr); });

    showPhase();
    showLayout();
    connect(&model, &ScanModel::phaseChanged, this, &ContentView::fadeIn);
}

ContentView::~ContentView() = default;

void ContentView::addShortcut(const QList<QKeySequence>& keys, std::function<void()> action)
{
    auto* shortcut = new QAction(this);
    shortcut->setShortcuts(keys);
    shortcut->setShortcutContext(Qt::WindowShortcut);
    connect(shortcut, &QAction::triggered, this, [action = std::move(action)] { action(); });
    addAction(shortcut);
    shortcuts_.push_back(shortcut);
}

QWidget* ContentView::phaseArea() const
{
    return phases_->currentWidget();
}

void ContentView::pickFolder()
{
    if (const std::optional<QString> folder = picker_(window()))
        model().start(QFile::encodeName(*folder).toStdString());
}

EntryMenu* ContentView::openContextMenu(const QPoint& globalPosition)
{
    if (menu_)
        menu_->close();
    menu_ = new EntryMenu(view_.contextMenu(), DisplaySettings::shared().effectiveScheme(), this);
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    menu_->popup(globalPosition);
    return menu_;
}

void ContentView::showPhase()
{
    switch (model().phase()) {
    case ScanModel::Phase::idle:
        phases_->setCurrentWidget(welcome_);
        break;
    case ScanModel::Phase::scanning:
        phases_->setCurrentWidget(scanning_);
        break;
    case ScanModel::Phase::ready:
        phases_->setCurrentWidget(explorer_);
        // The first chart of a scan, unless a trigger already built it.
        if (!view_.layout())
            view_.rebuildLayout();
        break;
    }
    placeSearch();
}

void ContentView::fadeIn()
{
    const bool explorer = model().phase() == ScanModel::Phase::ready;
    phases_->setGraphicsEffect(new PhaseTransition(explorer ? explorerStartScale : 1.0, phases_));
    fade_->stop();
    fade_->start();
}

void ContentView::finishTransitions()
{
    fade_->stop();
    phases_->setGraphicsEffect(nullptr);
}

bool ContentView::isFading() const
{
    return fade_->state() == QAbstractAnimation::Running;
}

void ContentView::showLayout()
{
    // A menu made for the previous chart would act on segments that are gone.
    if (menu_)
        menu_->close();
    const auto& layout = view_.layout();
    chart_->setVisible(bool(layout));
    sidebar_->setVisible(bool(layout));
}

void ContentView::placeSearch()
{
    searchSlide_->setShown(model().isSearchOpen() && model().phase() == ScanModel::Phase::ready, searchAnimated_);
}

void ContentView::paintEvent(QPaintEvent* event)
{
    const ColorScheme scheme = DisplaySettings::shared().effectiveScheme();
    const qreal ratio = devicePixelRatioF();
    if (background_.isNull() || background_.deviceIndependentSize().toSize() != size() ||
        background_.devicePixelRatio() != ratio || backgroundScheme_ != scheme) {
        background_ = AppBackground::render(size(), ratio, scheme);
        backgroundScheme_ = scheme;
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), background_, QRectF(QPointF(event->rect().topLeft()) * ratio,
                                                         QSizeF(event->rect().size()) * ratio));
}

void ContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        view_.scanLaunchArgument(launchArguments_);
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    searchSlide_->place();
}
