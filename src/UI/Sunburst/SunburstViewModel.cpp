/*
 * Answers the view's questions about the chart: what lies under a point, what a click there means,
 * which shapes to light and what the hub says. Answers are worked out afresh on each call from the
 * chart model's layout, selection and shared hover, together with the widget size and whether the
 * pointer is in the hub. Pointer calls are what change that state; the hub is tested before the
 * sectors throughout, so a point inside it never reaches a segment.
 */
#include "UI/Sunburst/SunburstViewModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "UI/WindowModel/Hover.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this radius the sectors would be specks.
constexpr double smallestDrawnRadius = 20;

// The gap that separates highlights from their neighbours, half on each side.
double halfGap(const Segment& s)
{
    // The gap is 0.009 radians but at most a tenth of the sector, so thin ones are not swallowed.
    // A sector of 1 radian loses 0.0045 on each side; one of 0.02 loses 0.001 on each side and
    // keeps 0.018.
    return std::min(0.009, 0.1 * (s.end - s.start)) * 0.5;
}

// Segments of these kinds get no wedge to the rim when hovered.
bool isBand(Segment::Kind kind)
{
    return kind == Segment::Kind::free || kind == Segment::Kind::unmeasured || kind == Segment::Kind::systemVolumes;
}

} // namespace

SunburstViewModel::SunburstViewModel(ChartViewModel& chart)
    : chart_(chart)
{
}

SunburstViewModel::Geometry SunburstViewModel::geometry() const
{
    return ChartGeometry::of(size_);
}

bool SunburstViewModel::drawsChart() const
{
    // highlights() relies on the layout being checked here before it dereferences it.
    return layout() && geometry().outerRadius > smallestDrawnRadius;
}

const std::optional<Segment>& SunburstViewModel::hovered() const
{
    return chart_.hover().segment();
}

const Segment* SunburstViewModel::outlined() const
{
    const auto& layout = chart_.layout();
    const auto& selected = chart_.selectedPath();
    if (!layout || !selected)
        return nullptr;
    // The result points into the layout's own segments, so it must not outlive that layout. It is
    // null when the selected item has no segment in the chart.
    for (const Segment& s : layout->segments()) {
        if (s.node && s.path == *selected)
            return &s;
    }
    return nullptr;
}

bool SunburstViewModel::inHub(QPointF point) const
{
    const Geometry g = geometry();
    const QPointF offset = point - g.centre;
    return std::hypot(offset.x(), offset.y()) <= g.hubRadius;
}

const Segment* SunburstViewModel::segmentAt(QPointF point) const
{
    if (!layout())
        return nullptr;
    const Geometry g = geometry();
    return layout()->hitTest(point.x() - g.centre.x(), point.y() - g.centre.y(), g.outerRadius);
}

bool SunburstViewModel::pointerMoved(QPointF point)
{
    Hover& hover = chart_.hover();
    if (inHub(point)) {
        // Set before the hover is cleared: the view answers the hover's signal by reading the
        // hub's state, which depends on this flag.
        centerHover_ = true;
        return hover.clear();
    }
    centerHover_ = false;
    const Segment* hit = segmentAt(point);
    // With a hit, the ids must match; without one, nothing must be hovered.
    const auto& hovered = hover.segment();
    // Staying on the same segment, or on nothing, leaves the shared value untouched.
    if (hit ? hovered && hovered->id == hit->id : !hovered)
        return false;
    return hover.set(hit ? std::optional<Segment>(*hit) : std::nullopt);
}

bool SunburstViewModel::pointerLeft()
{
    centerHover_ = false;
    return chart_.hover().clear();
}

SunburstViewModel::Click SunburstViewModel::click(QPointF point) const
{
    // Without a chart there is no hub to click either.
    if (!layout())
        return {};
    if (inHub(point))
        return {chart_.canGoUp() ? Click::Action::goUp : Click::Action::none, std::nullopt};
    if (const Segment* hit = segmentAt(point))
        return {Click::Action::select, *hit};
    return {};
}

std::optional<Segment> SunburstViewModel::openTarget(QPointF point) const
{
    // In the hub the sectors are not consulted, and a segment without a node, or whose node is not
    // a folder, opens nothing.
    const Segment* hit = inHub(point) ? nullptr : segmentAt(point);
    if (hit && hit->node && hit->node->isDir())
        return *hit;
    return std::nullopt;
}

std::vector<SunburstViewModel::Highlight> SunburstViewModel::highlights() const
{
    std::vector<Highlight> shapes;
    if (!drawsChart())
        return shapes;
    const SunburstLayout& layout = *chart_.layout();
    const double radius = geometry().outerRadius;
    const int64_t rings = layout.ringCount();
    // The inset draws both arcs in towards the middle of the ring: a ring from 60 to 80 with an
    // inset of 0.9 gives 60.9 to 79.1. Radii are held at 0 or above. Filled roles pass a line
    // width of 0.
    const auto shape = [&](Highlight::Role role, const Segment& s, double inset, double opacity, double lineWidth) {
        const SunburstLayout::Radii ring = SunburstLayout::radii(radius, s.depth, rings);
        const double gap = halfGap(s);
        shapes.push_back({role, s.id, s.start + gap, s.end - gap, std::max(ring.inner + inset, 0.0),
                          std::max(ring.outer - inset, 0.0), opacity, lineWidth});
    };

    if (const Segment* selected = outlined())
        shape(Highlight::Role::selection, *selected, 0.9, 0.9, 1.6);
    if (const auto& hovered = chart_.hover().segment()) {
        const Segment& s = *hovered;
        for (const Segment* ancestor : layout.ancestors(s))
            shape(Highlight::Role::ancestor, *ancestor, 0.9, 0.1, 0);
        if (!isBand(s.kind)) {
            // The wedge runs from the inner edge of the hovered ring out to the rim, without an
            // inset, so it spans the hovered sector and the rings beyond it.
            const double gap = halfGap(s);
            const double inner = SunburstLayout::radii(radius, s.depth, rings).inner;
            shapes.push_back({Highlight::Role::wedge, s.id, s.start + gap, s.end - gap, inner, radius, 0.12, 0});
        }
        shape(Highlight::Role::hovered, s, 0.9, 0.22, 0);
        shape(Highlight::Role::hoveredOutline, s, 0.4, 0.8, 1.4);
    }
    return shapes;
}

SunburstViewModel::Hub SunburstViewModel::hub() const
{
    Hub hub;
    hub.goUpLabel = translated(QStringLiteral("Remonter"));
    const auto& hovered = chart_.hover().segment();
    // The hover is shared, so an item can be hovered from elsewhere while the pointer rests in the
    // hub; that item is then shown in place of the offer to go up.
    if (chart_.canGoUp() && centerHover_ && !hovered) {
        hub.goUp = true;
        return hub;
    }
    const QString name = hovered ? hovered->name : chart_.centerName();
    const int64_t bytes = hovered ? hovered->size : chart_.centerSize();
    const Fmt::BytesParts parts = Fmt::bytesParts(bytes);
    hub.number = parts.value;
    hub.unit = parts.unit;
    hub.name = name;
    const int64_t total = chart_.centerSize();
    // An empty total gives a share of 0 rather than a division by zero. A hovered item of 25 bytes
    // out of 200 gives 0.125; the centre's own total, or an item of size 0, gets no percentage.
    const double share = total > 0 ? double(bytes) / double(total) : 0;
    if (hovered && share > 0)
        hub.percent = Fmt::percent(share);
    return hub;
}

double SunburstViewModel::hubBorderOpacity() const
{
    // Unlike hub(), this ignores the hovered item, so the border can change while the content
    // stays the same; the view compares the two separately.
    return centerHover_ && chart_.canGoUp() ? 0.28 : 0.1;
}

QString SunburstViewModel::accessibleName() const
{
    return fillPlaceholders(translated(QStringLiteral("Répartition de l'espace de %@")), {chart_.centerName()});
}

QString SunburstViewModel::accessibleDescription() const
{
    // Without a layout the count is 0, so the description can still be built.
    const int64_t sectors = layout() ? int64_t(layout()->segments().size()) : 0;
    return fillPlaceholders(
        translated(QStringLiteral(
            "%@ au total, %@ secteurs affichés. Utilisez la liste à droite pour parcourir le contenu.")),
        {Fmt::bytes(chart_.centerSize()), Fmt::count(sectors)});
}
