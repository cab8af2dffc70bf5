#pragma once

#include "Chart/SunburstLayout.h"
#include "UI/Sunburst/ChartCanvas.h"
#include "UI/Sunburst/HubPainter.h"
#include "UI/Sunburst/SunburstViewModel.h"

#include <QPointF>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QVariantAnimation;

// The interactive sunburst chart: draws a built layout, sweeps it in whenever a new one
// arrives, outlines the selected item, highlights the hovered sector with its ancestors and
// a wedge to the rim, and shows the hub in the centre. Hover and clicks resolve through the
// layout's hit test; the view reports them and never changes the scan model itself.
//
// The sectors are kept as a cached image (ChartCanvas): hover and selection repaint only the
// highlights and the hub, and only where they change.
class SunburstView : public QWidget {
    Q_OBJECT
public:
    explicit SunburstView(QWidget* parent = nullptr);
    ~SunburstView() override;

    // The chart to draw. A layout with a new id drops the hovered segment (reported) and
    // sweeps the chart in; the same layout again changes nothing. The layout is built for the
    // colour scheme in force, which also sets the strength of the shadows and the hub's colours.
    void setLayout(std::shared_ptr<const SunburstLayout> layout);
    const std::shared_ptr<const SunburstLayout>& layout() const { return model_.layout(); }

    // The displayed folder's name and size for the hub, and the total a hovered segment's
    // share is taken of.
    void setCenter(const QString& name, int64_t size, int64_t total);
    // Whether a click in the hub goes up a level (the hub then offers it on hover).
    void setCanGoUp(bool canGoUp);
    // The segment under the pointer, shared with the sidebar. Setting it reports nothing;
    // the pointer's changes are reported by hoveredChanged.
    void setHovered(const std::optional<Segment>& segment);
    const std::optional<Segment>& hovered() const { return model_.hovered(); }
    // The selected item's path, outlined when one of its sectors is drawn.
    void setSelectedPath(const std::optional<std::string>& path);

    // Ends the sweep-in and any fade of the hub at once (pictures of the chart at rest); a
    // later show sweeps in again, so call it once the view is shown.
    void finishSweep();
    // A single click waits this long for a second one before it acts.
    void setDoubleClickInterval(int milliseconds) { pendingClick_.setInterval(milliseconds); }
    bool hasPendingClick() const { return pendingClick_.isActive(); }

    // What the chart shows, for tests and pictures.
    const SunburstViewModel& viewModel() const { return model_; }
    // How many times the sectors were painted.
    int64_t canvasRenders() const { return canvas_.renders(); }

signals:
    // The pointer moved onto another segment or off every segment.
    void hoveredChanged(const std::optional<Segment>& segment);
    // A single click on a segment of any kind.
    void selectRequested(const Segment& segment);
    // A double click on a folder's segment.
    void openRequested(const Segment& segment);
    // A single click in the hub while going up is possible.
    void goUpRequested();
    // A context menu was asked for: the hovered segment at that moment (none over the hub,
    // a gap or empty space) and where the menu goes, in global coordinates.
    void contextMenuRequested(const std::optional<Segment>& segment, const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void animateIn();
    void firePendingClick();
    // The pointer is at `point`, or gone: repaints what changed and reports a new hovered
    // segment.
    void pointerAt(std::optional<QPointF> point);
    // Repaints the highlights where they were and where they are now.
    void refreshHighlights();
    // Shows the hub's new content, if it changed: hover changes fade in, others at once.
    void refreshHub(bool fade = false);
    QRegion highlightRegion() const;
    QRect hubRect() const;
    void updateAccessibleTexts();

    SunburstViewModel model_;
    ChartCanvas canvas_;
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

    QTimer pendingClick_;
    QPointF clickPoint_;
    std::optional<QPointF> pressPoint_;
    bool swallowRelease_ = false;
};
