#pragma once

#include "Chart/SunburstLayout.h"
#include "Model/Color.h"
#include "UI/Sunburst/ChartGeometry.h"
#include "UI/WindowModel/ChartViewModel.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the chart shows and what pointer input means, apart from the painting: the view
// feeds it sizes and pointer positions and paints what it answers, so tests check the
// chart's behaviour without pixels. The layout, the hub's values, the hover and the
// selection are the chart view model's, asked for each time; only the pointer's place in the
// hub, the size and the sweep's progress are the view's own. Main thread only.
class SunburstViewModel {
public:
    using Geometry = ChartGeometry;

    // One shape drawn over the chart in white: an annular sector whose angles already have
    // their half gap taken off and whose radii already have their inset applied.
    struct Highlight {
        enum class Role { selection, ancestor, wedge, hovered, hoveredOutline };
        Role role = Role::hovered;
        int64_t segmentId = 0;
        double start = 0;
        double end = 0;
        double innerRadius = 0;
        double outerRadius = 0;
        double opacity = 0;
        double lineWidth = 0; // 0 fills the shape, otherwise the outline's width

        bool operator==(const Highlight&) const = default;
    };

    // The texts of the round hub in the centre.
    struct Hub {
        bool goUp = false;  // the arrow and "Remonter" instead of the figures
        QString number;     // the size's figure
        QString unit;       // its unit
        QString name;
        QString percent;    // empty unless a segment is hovered and holds a share of the total
        QString goUpLabel;  // "Remonter", translated
        bool operator==(const Hub&) const = default;
    };

    // What a single click asks for once no double click followed it.
    struct Click {
        enum class Action { none, goUp, select };
        Action action = Action::none;
        std::optional<Segment> segment; // for select
    };

    explicit SunburstViewModel(ChartViewModel& chart);

    const std::shared_ptr<const SunburstLayout>& layout() const { return chart_.layout(); }

    void setSize(QSizeF size) { size_ = size; }
    QSizeF size() const { return size_; }
    Geometry geometry() const;
    // No sector and no highlight below this radius; the hub and hit testing still work.
    bool drawsChart() const;

    const std::optional<Segment>& hovered() const;
    bool centerHover() const { return centerHover_; }
    // The first segment with the selected path that stands for a node (never a grouped,
    // unreadable or band sector), or null.
    const Segment* outlined() const;

    // Progress of the sweep-in, 0 to 1.
    double reveal() const { return reveal_; }
    void setReveal(double reveal) { reveal_ = reveal; }

    // The pointer moved to `point` in the view's coordinates: sets the shared hover. Returns
    // whether the hovered segment changed (the hub's own hover state may change without it).
    bool pointerMoved(QPointF point);
    // The pointer left the view. Returns whether the hovered segment changed.
    bool pointerLeft();

    // What a single click at `point` asks for.
    Click click(QPointF point) const;
    // The folder a double click at `point` opens, if any.
    std::optional<Segment> openTarget(QPointF point) const;

    // Back to front: the selection outline, then the hovered segment's ancestors, its wedge
    // to the rim, its fill and its outline. Empty while the chart is not drawn.
    std::vector<Highlight> highlights() const;
    Hub hub() const;
    // The hub's border is brighter while a click in it goes up.
    double hubBorderOpacity() const;

    // The chart as one accessible element.
    QString accessibleName() const;
    QString accessibleDescription() const;

private:
    bool inHub(QPointF point) const;
    const Segment* segmentAt(QPointF point) const;

    ChartViewModel& chart_;
    QSizeF size_;
    bool centerHover_ = false;
    double reveal_ = 0;
};
