#include "UI/Window/ContentView.h"

#include "UI/Bars/DetailBar.h"
#include "UI/Bars/ScanningPanel.h"
#include "UI/Bars/TopBar.h"
#include "UI/Search/SearchPanel.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/Easing.h"
#include "UI/Style/EntryMenu.h"
#include "UI/Style/FocusRing.h"
#include "UI/Style/PhaseTransition.h"
#include "UI/Style/StyleColors.h"
#include "UI/Sunburst/SunburstView.h"
#include "UI/Welcome/WelcomeView.h"
#include "UI/Window/AppBackground.h"
#include "UI/Window/OverlaySlide.h"
#include "UI/Window/WindowAlerts.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int phaseFadeMilliseconds = 250;
// The explorer grows from this size as it fades in.
constexpr double explorerStartScale = 0.98;

bool isTextInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// Whether the focused `widget` acts on the bare key itself, before the window's shortcut: a
// text field on Return and Escape, a list on Return (it acts on its row). A list has no use
// of its own for Escape, which goes up a level from there too.
bool takesKey(const QWidget* widget, const QKeyEvent& key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return isTextInput(widget) || qobject_cast<const QAbstractItemView*>(widget);
    case Qt::Key_Escape:
        return isTextInput(widget);
    default:
        return false;
    }
}

} // namespace

ContentView::ContentView(ScanServices services, LaunchArguments launchArguments, QWidget* parent)
    : QWidget(parent)
    , view_(std::move(services))
    , launchArguments_(std::move(launchArguments))
    , topBar_(new TopBar(view_.topBar(), this))
    , phases_(new QStackedWidget(this))
    , welcome_(new WelcomeView(view_.welcome(), phases_))
    , scanning_(new ScanningPanel(view_.scanning(), phases_))
    , explorer_(new QWidget(phases_))
    , chartArea_(new QWidget(explorer_))
    , chart_(new SunburstView(view_.chart(), chartArea_))
    , sidebar_(new SidebarView(view_.sidebar(), explorer_))
    , search_(new SearchPanel(view_.search(), this))
    , detailBar_(new DetailBar(view_.detailBar(), this))
    , alerts_(new WindowAlerts(view_.model(), this))
    , fade_(new QVariantAnimation(this))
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
    search_->hide();

    ScanModel& model = view_.model();
    connect(&model, &ScanModel::phaseChanged, this, &ContentView::showPhase);
    connect(&view_.search(), &SearchPanelViewModel::changed, this, &ContentView::placeSearch);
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

    // The window's commands: their shortcuts work in every phase, with or without a menu bar.
    WindowActions& actions = view_.actions();
    for (QAction* action : actions.keyboardCommands())
        addAction(action);
    for (QAction* action : {actions.colorByPosition(), actions.colorByType(), actions.freeSpace()})
        addAction(action);
    view_.setFolderChooser([this] { return picker_(window()); });
    FocusRing::hideOnPointer(*this);
    // Every text of the window follows the language through its widgets' LanguageChange.
    connect(&Localizer::shared(), &Localizer::languageChanged, this, [this] {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(this, &change);
    });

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

QWidget* ContentView::phaseArea() const
{
    return phases_->currentWidget();
}

EntryMenu* ContentView::openContextMenu(const QPoint& globalPosition)
{
    if (menu_)
        menu_->close();
    menu_ = new EntryMenu(view_.contextMenu(), this);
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
    searchSlide_->setShown(view_.search().isShown(), view_.search().slides());
}

void ContentView::paintEvent(QPaintEvent* event)
{
    const ColorScheme scheme = StyleColors::scheme(*this);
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

bool ContentView::event(QEvent* event)
{
    // Return and Escape are window shortcuts, but a focused text field or list may have them
    // first; other keys of these widgets reach here only when they did not want them.
    if (event->type() == QEvent::ShortcutOverride &&
        takesKey(QApplication::focusWidget(), *static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    searchSlide_->place();
}
