#pragma once

#include "Chart/SunburstLayout.h"
#include "UI/Style/ClickHold.h"
#include "UI/Sunburst/ChartCanvas.h"
#include "UI/Sunburst/HighlightLayer.h"
#include "UI/Sunburst/HubPainter.h"
#include "UI/Sunburst/SunburstViewModel.h"
#include "UI/WindowModel/ChartViewModel.h"

#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QVariantAnimation;

// The interactive sunburst chart: draws the chart view model's layout, sweeps it in whenever a
// new one arrives, outlines the selected item, highlights the hovered sector with its
// ancestors and a wedge to the rim, and shows the hub in the centre. The pointer sets the
// shared hover through the layout's hit test; clicks are reported as requests, and the view
// never changes the scan model itself. Assistive technology meets one chart element, named
// for the folder it breaks down and described by what it shows.
//
// The sectors are kept as a cached image (ChartCanvas), the highlights as another
// (HighlightLayer), the hub's disc as a third: hover and selection draw only the highlights
// again, and repaint only where they were and where they are.
class SunburstView : public QWidget {
    Q_OBJECT
public:
    explicit SunburstView(ChartViewModel& chart, QWidget* parent = nullptr);
    ~SunburstView() override;

    const std::shared_ptr<const SunburstLayout>& layout() const { return model_.layout(); }
    const std::optional<Segment>& hovered() const { return model_.hovered(); }

    // Ends the sweep-in and any fade of the hub at once (pictures of the chart at rest); a
    // later show sweeps in again, so call it once the view is shown.
    void finishSweep();
    // A single click waits this long for a second one before it acts.
    void setDoubleClickInterval(int milliseconds) { clicks_.setInterval(milliseconds); }
    bool hasPendingClick() const { return clicks_.isHolding(); }

    // What the chart shows, for tests and pictures.
    const SunburstViewModel& viewModel() const { return model_; }
    // How many times the sectors were painted.
    int64_t canvasRenders() const { return canvas_.renders(); }
    // How many times the highlights were drawn.
    int64_t highlightRenders() const { return highlights_.renders(); }

signals:
    // A single click on a segment of any kind.
    void selectRequested(const Segment& segment);
    // A double click on a folder's segment.
    void openRequested(const Segment& segment);
    // A single click in the hub while going up is possible.
    void goUpRequested();
    // A context menu was asked for, of what the shared hover holds at that moment (nothing
    // over the hub, a gap or empty space), to go at a point in global coordinates.
    void contextMenuRequested(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A new chart sweeps in; another selection or hub value only repaints.
    void chartChanged();
    void animateIn();
    void clicked(QPointF point);
    // The pointer is at `point`, or gone: sets the shared hover and repaints the hub's own
    // hover state (a new hover repaints through the hover's signal).
    void pointerAt(std::optional<QPointF> point);
    // Repaints the highlights where they were and where they are now.
    void refreshHighlights();
    // Shows the hub's new content, if it changed: hover changes fade in, others at once.
    void refreshHub(bool fade = false);
    QRegion highlightRegion() const;
    QRect hubRect() const;
    void updateAccessibleTexts();

    SunburstViewModel model_;
    // The id of the layout on screen, -1 for none.
    int64_t shownLayout_ = -1;
    ChartCanvas canvas_;
    HighlightLayer highlights_;
    HubPainter hubPainter_;
    QTimer sweepStart_;
    QVariantAnimation* sweep_;
    // Where the highlights were last asked to be painted.
    QRegion paintedHighlights_;
    // The hub's content fades from the previous one to the current one.
    QVariantAnimation* hubFade_;
    SunburstViewModel::Hub shownHub_;
    SunburstViewModel::Hub fadingHub_;
    double shownBorder_ = 0;

    ClickHold clicks_;
    // The menu asked for on the chart, while it is open.
    bool menuOpening_ = false;
    QPointer<QWidget> menu_;
};
