/*
 * Turns Qt events into calls on the view model, and the model's state back into repaints. Pointer
 * events move the shared hover, whose signal comes back here to refresh the highlights and the
 * hub; clicks go through the click holder and leave as request signals. A new layout starts a
 * sweep that feeds the model's reveal value step by step, and painting reads that value along with
 * the highlights and the hub. What was last shown is remembered, so a hover or selection change
 * repaints only the areas it affects.
 */
#include "UI/Sunburst/SunburstView.h"

#include "UI/Style/AccessibleRole.h"
#include "UI/Style/Easing.h"
#include "UI/WindowModel/Hover.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <chrono>
#include <cstdio>

namespace {

constexpr int sweepMilliseconds = 700;
constexpr int hubFadeMilliseconds = 120;

// With KORVEX_FIRST_SWEEP_STAMP set, the process's first frame of a sweep that shows
// sectors says when it was painted, in microseconds since the epoch, on standard error:
// bench/first-chart measures the time from launch to the chart with it.
void stampFirstSweepFrame()
{
    // Starts out true when the variable is not set, so an ordinary run reads the environment once
    // and then returns at the check below.
    static bool stamped = !qEnvironmentVariableIsSet("KORVEX_FIRST_SWEEP_STAMP");
    if (stamped)
        return;
    stamped = true;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "korvex: first sweep frame %lld\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

} // namespace

SunburstView::SunburstView(ChartViewModel& chart, QWidget* parent)
    : QWidget(parent)
    , model_(chart)
    , sweep_(new QVariantAnimation(this))
    , hubFade_(new QVariantAnimation(this))
{
    AccessibleRole::set(*this, QAccessible::Chart);
    setMouseTracking(true);
    // The size goes in before anything is read from the model, since its geometry derives from it.
    model_.setSize(size());

    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setDuration(sweepMilliseconds);
    sweep_->setEasingCurve(Easing::easeOut());
    connect(sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        model_.setReveal(value.toDouble());
        update();
    });
    // The sweep starts on the next turn of the event loop, once the new layout is in place.
    sweepStart_.setSingleShot(true);
    sweepStart_.setInterval(0);
    connect(&sweepStart_, &QTimer::timeout, sweep_, [this] { sweep_->start(); });

    hubFade_->setStartValue(0.0);
    hubFade_->setEndValue(1.0);
    hubFade_->setDuration(hubFadeMilliseconds);
    hubFade_->setEasingCurve(Easing::easeOut());
    // The value is not passed on: paintEvent reads it from the animation, so each step only has to
    // repaint the hub.
    connect(hubFade_, &QVariantAnimation::valueChanged, this, [this] { update(hubRect()); });

    connect(&clicks_, &ClickHold::clicked, this, &SunburstView::clicked);

    connect(&chart, &ChartViewModel::changed, this, &SunburstView::chartChanged);
    connect(&chart.hover(), &Hover::changed, this, [this] {
        refreshHighlights();
        refreshHub(true);
    });
    // Taken before chartChanged() so that its refreshHub() compares with the present content and
    // finds no change to fade from.
    shownHub_ = model_.hub();
    shownBorder_ = model_.hubBorderOpacity();
    chartChanged();
}

SunburstView::~SunburstView() = default;

void SunburstView::chartChanged()
{
    // The layout's id tells a new chart from a mere change of selection or totals. A layout
    // arriving while the view is hidden is recorded but not swept in; showEvent does that later.
    const auto& layout = model_.layout();
    const int64_t id = layout ? layout->id() : -1;
    if (id != shownLayout_) {
        shownLayout_ = id;
        // A click held for a double click belongs to the chart it was made on.
        clicks_.drop();
        paintedHighlights_ = QRegion();
        update();
        if (layout && isVisible())
            animateIn();
    } else {
        refreshHighlights();
    }
    refreshHub();
    updateAccessibleTexts();
}

void SunburstView::finishSweep()
{
    // The timer goes first: a start still pending would otherwise sweep again after this. Stopping
    // the animation leaves the reveal where it was, hence the explicit 1, while a stopped hub fade
    // counts as complete in paintEvent.
    sweepStart_.stop();
    sweep_->stop();
    hubFade_->stop();
    model_.setReveal(1);
    update();
}

void SunburstView::animateIn()
{
    // Reveal drops to 0 at once, so a frame painted before the timer fires does not flash the full
    // chart. Starting a running timer restarts it, so several calls in one turn of the event loop
    // give one sweep.
    sweep_->stop();
    model_.setReveal(0);
    update();
    sweepStart_.start();
}

QRect SunburstView::hubRect() const
{
    const SunburstViewModel::Geometry g = model_.geometry();
    // Two pixels of margin for the antialiased rim, then rounded outwards: a hub of radius 40 at
    // (150.5, 150.5) spans 108.5 to 192.5 and repaints 108 to 193.
    const double r = g.hubRadius + 2;
    return QRectF(g.centre.x() - r, g.centre.y() - r, 2 * r, 2 * r).toAlignedRect();
}

QRegion SunburstView::highlightRegion() const
{
    return HighlightLayer::region(model_.highlights(), model_.geometry().centre);
}

void SunburstView::refreshHighlights()
{
    const QRegion now = highlightRegion();
    // Both areas are needed: the old one to wipe what is no longer lit, the new one to draw what
    // now is. The model must already hold the new state when this is called.
    update(paintedHighlights_ + now);
    paintedHighlights_ = now;
}

void SunburstView::refreshHub(bool fade)
{
    const SunburstViewModel::Hub hub = model_.hub();
    const double border = model_.hubBorderOpacity();
    // Exact comparison of the doubles works because hubBorderOpacity() returns one of two
    // constants.
    if (hub == shownHub_ && border == shownBorder_)
        return;
    if (!(hub == shownHub_)) {
        // The old content is kept before it is overwritten. A change during a fade drops the
        // content that was fading out and starts again from the one that was fading in; without
        // `fade`, the stop alone makes the new content show in full.
        fadingHub_ = shownHub_;
        shownHub_ = hub;
        hubFade_->stop();
        if (fade)
            hubFade_->start();
    }
    shownBorder_ = border;
    update(hubRect());
}

void SunburstView::updateAccessibleTexts()
{
    setAccessibleName(model_.accessibleName());
    setAccessibleDescription(model_.accessibleDescription());
}

void SunburstView::paintEvent(QPaintEvent*)
{
    const auto& layout = model_.layout();
    if (!layout)
        return;
    QPainter painter(this);
    const ColorScheme scheme = layout->scheme();
    const SunburstViewModel::Geometry g = model_.geometry();
    const double pixelRatio = devicePixelRatioF();

    if (model_.drawsChart()) {
        // Both branches place the sectors at the same corner: written straight into the painter's
        // pixels when these can be reached, drawn as an image otherwise.
        const QPointF at = ChartCanvas::areaOf(g, pixelRatio, scheme).topLeft();
        if (const auto target = PainterPixels::of(painter, at, pixelRatio))
            canvas_.paint(*target, *layout, g, pixelRatio, model_.reveal(), scheme);
        else
            painter.drawImage(at, canvas_.image(*layout, g, pixelRatio, model_.reveal(), scheme));
        // A frame at reveal 0 shows no sectors yet, so it does not count as the first.
        if (model_.reveal() > 0)
            stampFirstSweepFrame();
        const QImage& lit = highlights_.image(model_.highlights(), g.centre, pixelRatio);
        if (!lit.isNull()) {
            painter.save();
            // Intersecting keeps the clip already in force, and restoring afterwards keeps this
            // one from cutting the hub drawn next.
            painter.setClipRegion(highlights_.cover(), Qt::IntersectClip);
            painter.drawImage(highlights_.area().topLeft(), lit);
            painter.restore();
        }
    }

    hubPainter_.paintDisc(painter, g.centre, g.hubRadius, shownBorder_, scheme, pixelRatio);
    // A fade that is not running counts as 1, whether it ended, was stopped or never began. At
    // 0.25 the old content is painted at 0.75 and the new at 0.25.
    const double fade = hubFade_->state() == QAbstractAnimation::Running ? hubFade_->currentValue().toDouble() : 1;
    if (fade < 1)
        hubPainter_.paintContent(painter, fadingHub_, g.centre, g.hubRadius, scheme, pixelRatio, 1 - fade);
    hubPainter_.paintContent(painter, shownHub_, g.centre, g.hubRadius, scheme, pixelRatio, fade);
}

void SunburstView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The hub's label and the accessible texts are translated when they are built, so they
        // have to be built again.
        refreshHub();
        updateAccessibleTexts();
    }
}

void SunburstView::resizeEvent(QResizeEvent*)
{
    // The new size must be set first, as the highlight region is computed from the geometry it
    // gives. The full update covers the region's former place.
    model_.setSize(size());
    paintedHighlights_ = highlightRegion();
    update();
}

void SunburstView::showEvent(QShowEvent* event)
{
    // Shown by the application, not brought back by the window system: sweep in again.
    if (!event->spontaneous() && model_.layout())
        animateIn();
}

void SunburstView::pointerAt(std::optional<QPointF> point)
{
    const bool hubHoverBefore = model_.centerHover();
    const bool changed = point ? model_.pointerMoved(*point) : model_.pointerLeft();
    // A changed hover has already refreshed the hub through its signal. This covers the rest, such
    // as moving from a gap into the hub, where nothing was hovered before or after.
    if (!changed && hubHoverBefore != model_.centerHover())
        refreshHub(true);
}

void SunburstView::mouseMoveEvent(QMouseEvent* event)
{
    pointerAt(event->position());
}

void SunburstView::leaveEvent(QEvent*)
{
    if (menuOpening_ || menu_)
        return;
    pointerAt(std::nullopt);
}

bool SunburstView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menu_ && event->type() == QEvent::Hide) {
        // The filter and the pointer are cleared before pointerAt(), and the cursor is asked for
        // its position because the moves made over the menu never reached this widget.
        menu_->removeEventFilter(this);
        menu_ = nullptr;
        const QPoint at = mapFromGlobal(QCursor::pos());
        pointerAt(isVisible() && rect().contains(at) ? std::optional<QPointF>(at) : std::nullopt);
    }
    return QWidget::eventFilter(watched, event);
}

void SunburstView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clicks_.press(event->position());
}

void SunburstView::mouseReleaseEvent(QMouseEvent* event)
{
    // Held until the double-click interval has passed: a double click must not select too.
    if (event->button() == Qt::LeftButton)
        clicks_.release(event->position());
}

void SunburstView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    clicks_.doubleClick();
    // The target is a copy, so it stays valid even if a receiver replaces the layout while
    // handling the signal.
    if (const std::optional<Segment> folder = model_.openTarget(event->position()))
        emit openRequested(*folder);
}

void SunburstView::clicked(QPointF point)
{
    const SunburstViewModel::Click click = model_.click(point);
    switch (click.action) {
    case SunburstViewModel::Click::Action::goUp:
        emit goUpRequested();
        break;
    case SunburstViewModel::Click::Action::select:
        // A select action always carries its segment, so the dereference has a value.
        emit selectRequested(*click.segment);
        break;
    case SunburstViewModel::Click::Action::none:
        break;
    }
}

void SunburstView::contextMenuEvent(QContextMenuEvent* event)
{
    // The hover is brought up to date before the signal, since receivers read it to know what the
    // menu is for. A menu asked for by keyboard keeps the hover as it is.
    if (event->reason() == QContextMenuEvent::Mouse)
        pointerAt(QPointF(event->pos()));
    // The menu takes the pointer into its own window as it opens: what it was opened on
    // stays lit while it is open, and the pointer is looked for again once it closes.
    menuOpening_ = true;
    emit contextMenuRequested(event->globalPos());
    menuOpening_ = false;
    // A receiver that runs its menu to the end returns with it closed, and the flag has covered
    // that time; one that only pops it up leaves it active, to be watched until it hides.
    if (QWidget* menu = QApplication::activePopupWidget()) {
        menu_ = menu;
        menu->installEventFilter(this);
    }
    event->accept();
}
