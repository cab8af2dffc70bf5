/*
 * Turns a tree of sizes into ring segments whose angles are proportional to bytes, and finds
 * segments by position. The constructor has a Builder walk the tree, one ring per level, puts the
 * disk bands in the first ring after the root's share, then flattens the rings into segments_ with
 * ringStarts_ as the index. rings slices that array, and hitTest and ancestors search the slices.
 * hitTest takes its widths from radii with ringCount_ as the depth, so a drawing matches it only
 * when it uses the same count.
 */
#include "Chart/SunburstLayout.h"

#include "Chart/Theme.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Model/Utf8.h"
#include "Platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
// Sectors no wider than this are not worth a segment.
constexpr double thinnestSweep = 0.0008;

const ColorPair dimmed = {{0.89, 0.906, 0.925}, {0.184, 0.2, 0.231}};

// Floor rather than truncation keeps negatives in range too: -0.25 gives 0.75.
double fraction(double x)
{
    return x - std::floor(x);
}

ColorPair positionColor(double start, int64_t ring)
{
    const double level = double(std::min<int64_t>(ring, 7));
    const double hue = fraction(fraction((start - SunburstLayout::startAngle) / fullTurn) + 0.335);
    return {Color::fromHSB(hue, std::min(0.52 + 0.03 * level, 0.8), std::max(0.94 - 0.03 * level, 0.7)),
            Color::fromHSB(hue, std::max(0.86 - 0.088 * level, 0.3), std::min(0.7 + 0.048 * level, 0.99))};
}

ColorPair remainderColor(int64_t ring)
{
    const double level = double(std::min<int64_t>(ring, 7));
    return {Color::fromHSB(0.6, 0.04, std::max(0.9 - 0.03 * level, 0.7)),
            Color::fromHSB(0.6, 0.04, std::min(0.46 + 0.04 * level, 0.7))};
}

} // namespace

// The state of one construction: the rings being filled and what every segment needs.
struct SunburstLayout::Builder {
    const SunburstLayout& layout;
    std::optional<FileCategory> highlighted;
    double minSweep;
    std::vector<std::vector<Segment>> rings;
    int64_t nextSegment = 0;
    QString smallerItems = translated(QStringLiteral("%@ éléments plus petits"));
    QString unreadable = translated(QStringLiteral("Contenu non lisible"));

    Color resolve(const ColorPair& pair) const { return pair.resolve(layout.scheme_); }

    // The highlight matters only when colouring by type, since position mode returns first. A
    // category value that fromValue does not know counts as autre.
    Color nodeColor(const FileNode& node, double start, int64_t ring) const
    {
        if (layout.colorMode_ == ColorMode::position)
            return resolve(positionColor(start, ring));
        const FileCategory family = FileCategories::fromValue(node.category).value_or(FileCategory::autre);
        if (highlighted && *highlighted != family)
            return resolve(dimmed);
        return resolve(FileCategories::shades(family, int(ring)));
    }

    // The returned reference holds only until the next append to the same ring. Ids follow the
    // order of the walk, not the final storage order.
    Segment& append(int64_t ring, Segment::Kind kind, double start, double end)
    {
        Segment& s = rings[size_t(ring)].emplace_back();
        s.id = nextSegment++;
        s.depth = ring;
        s.start = start;
        s.end = end;
        s.kind = kind;
        return s;
    }

    // Lays the node's children over start to end in this ring, and goes one ring deeper for each
    // directory before moving to the next child. Stopping at sizes below 1 also keeps the divisor
    // above zero.
    void walk(const FileNode& node, const std::string& path, double start, double end, int64_t ring,
              int64_t topIndex)
    {
        const auto kids = node.children();
        if (ring > layout.maxDepth_ || node.size < 1 || kids.empty())
            return;
        const double span = end - start;
        const int64_t childrenSize = node.childrenSize();
        // Children can add up to more than the node's own size; dividing by the larger figure
        // keeps them inside the span. Under a node of 100, children of 80 and 40 divide by 120 and
        // take two thirds and one third.
        const double divisor = double(std::max(node.size, childrenSize));
        double angle = start;
        int64_t drawnBytes = 0;
        int64_t groupedCount = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            const FileNode& child = *kids[i];
            const double sweep = double(child.size) * span / divisor;
            if (sweep < minSweep) {
                // Children are kept largest first: this one and the rest form one group.
                groupedCount = int64_t(kids.size() - i);
                break;
            }
            // Ring 1 sets the index and deeper rings inherit it, so a whole branch carries one
            // number. The remainder of ring 1 itself keeps the -1 passed by the constructor.
            const int64_t childTop = ring == 1 ? int64_t(i) : topIndex;
            Segment& s = append(ring, Segment::Kind::normal, angle, angle + sweep);
            s.node = &child;
            s.name = Utf8::readable(child.name());
            s.size = child.size;
            s.color = nodeColor(child, angle, ring);
            s.path = Paths::child(path, child.name());
            s.topIndex = childTop;
            // The walk below only appends to deeper rings, so this ring's storage, and the
            // path inside it, stay where they are.
            if (child.isDir())
                walk(child, s.path, angle, angle + sweep, ring + 1, childTop);
            angle += sweep;
            drawnBytes += child.size;
        }

        // Bytes of the undrawn children, plus those no child accounts for. With a node of 100, one
        // drawn child of 60 and thirty grouped ones of 1, that is 90 - 60 = 30, plus 10, so one
        // segment of 40.
        int64_t leftover = childrenSize - drawnBytes;
        if (node.size - childrenSize >= 0)
            leftover += node.size - childrenSize;
        if (leftover < 1)
            return;
        const double sweep = std::min(span * double(leftover) / divisor, end - angle);
        if (sweep <= thinnestSweep)
            return;
        const bool grouped = groupedCount > 0;
        Segment& s = append(ring, grouped ? Segment::Kind::other : Segment::Kind::unreadable, angle, angle + sweep);
        s.name = grouped ? QString(smallerItems).replace(QStringLiteral("%@"), Fmt::count(groupedCount)) : unreadable;
        s.size = leftover;
        s.color = resolve(highlighted ? dimmed : remainderColor(ring));
        s.path = path;
        s.topIndex = topIndex;
    }
};

SunburstLayout::SunburstLayout(const FileNode& root, std::string rootPath, ColorMode colorMode,
                               std::span<const DiskBand> trailingBands, std::optional<FileCategory> highlighted,
                               ColorScheme scheme, int64_t maxDepth, double minSweepDeg)
    : maxDepth_(std::max<int64_t>(maxDepth, 0))
    , colorMode_(colorMode)
    , scheme_(scheme)
{
    std::vector<const DiskBand*> bands;
    int64_t circle = root.size;
    for (const DiskBand& band : trailingBands) {
        if (band.size > 0) {
            bands.push_back(&band);
            circle += band.size;
        }
    }
    // At least 1, because it divides below. A root of 600 with bands of 300 and 100 makes 1000,
    // hence 0.6, 0.3 and 0.1 of the turn.
    total_ = std::max<int64_t>(circle, 1);
    id_ = ++nextID;

    // The builder reads the depth, colour mode and scheme through *this, so they must be set
    // before it runs. Ring 0 has a slot that stays empty, which lets ring numbers serve as
    // indexes.
    Builder builder{*this, highlighted, minSweepDeg * std::numbers::pi / 180,
                    std::vector<std::vector<Segment>>(size_t(maxDepth_ + 1))};
    const double rootEnd = startAngle + double(root.size) * fullTurn / double(total_);
    builder.walk(root, rootPath, startAngle, rootEnd, 1, -1);

    // A layout of depth 0 has no first ring for the bands.
    if (maxDepth_ < 1)
        bands.clear();
    double angle = rootEnd;
    for (const DiskBand* band : bands) {
        const double end = std::min(angle + double(band->size) * fullTurn / double(total_), startAngle + fullTurn);
        // Skipping a band leaves angle where it was, so the next one starts right after the last
        // drawn.
        if (end - angle <= thinnestSweep)
            continue;
        Segment& s = builder.append(1, band->kind, angle, end);
        s.name = band->name;
        s.size = band->size;
        s.color = band->color;
        s.path = rootPath;
        angle = end;
    }

    size_t count = 0;
    for (const auto& ring : builder.rings)
        count += ring.size();
    segments_.reserve(count);
    ringStarts_.reserve(builder.rings.size() + 1);
    // Ring k runs from ringStarts_[k] to ringStarts_[k + 1], hence the extra entry after the loop.
    // Rings of 0, 3 and 5 segments give 0, 0, 3, 8, so ring 2 is the five from index 3.
    for (size_t k = 0; k < builder.rings.size(); ++k) {
        ringStarts_.push_back(segments_.size());
        if (!builder.rings[k].empty())
            ringCount_ = std::max(ringCount_, int64_t(k));
        std::move(builder.rings[k].begin(), builder.rings[k].end(), std::back_inserter(segments_));
    }
    ringStarts_.push_back(segments_.size());
}

std::span<const Segment> SunburstLayout::rings(int64_t number) const
{
    if (number < 1 || number > maxDepth_)
        return {};
    return std::span(segments_).subspan(ringStarts_[size_t(number)],
                                        ringStarts_[size_t(number) + 1] - ringStarts_[size_t(number)]);
}

// Each ring is 0.885 times as thick as the one inside it, scaled so that the last ends at
// outerRadius. For radius 100 and two rings, the hole is 21.5 and the weights sum to 1.885: ring 1
// reaches about 63.1 and ring 2 reaches 100. A depth out of range gets a ring of no width.
SunburstLayout::Radii SunburstLayout::radii(double outerRadius, int64_t depth, int64_t maxDepth)
{
    if (maxDepth <= 0 || depth < 1 || depth > maxDepth)
        return {outerRadius, outerRadius};
    constexpr double narrowing = 0.885;
    const double hole = 0.215 * outerRadius;
    const double available = outerRadius - hole;
    double weights = 0;
    for (int64_t k = 0; k < maxDepth; ++k)
        weights += std::pow(narrowing, double(k));
    Radii ring{hole, hole};
    for (int64_t k = 1; k <= depth; ++k) {
        ring.inner = ring.outer;
        ring.outer = ring.inner + available * std::pow(narrowing, double(k - 1)) / weights;
    }
    return ring;
}

const Segment* SunburstLayout::hitTest(double dx, double dy, double outerRadius) const
{
    const double squared = dx * dx + dy * dy;
    if (squared == 0)
        return nullptr;
    double theta = std::atan2(dy, dx);
    // atan2 answers between -pi and pi, while segments lie within one turn from startAngle, so
    // theta is brought into that turn before comparing.
    while (theta < startAngle)
        theta += fullTurn;
    const double r = std::sqrt(squared);
    while (theta >= startAngle + fullTurn)
        theta -= fullTurn;

    for (int64_t d = 1; d <= ringCount_; ++d) {
        const Radii ring = radii(outerRadius, d, ringCount_);
        if (ring.inner <= r && r < ring.outer) {
            const auto list = rings(d);
            // Each ring is sorted by start and its segments never overlap.
            auto after = std::upper_bound(list.begin(), list.end(), theta,
                                          [](double angle, const Segment& s) { return angle < s.start; });
            if (after == list.begin())
                return nullptr;
            // The last segment starting at or before theta is the only one that can hold it. With
            // segments from 0 to 1 and from 1 to 1.8, a theta of 1.9 picks the second, fails 1.9 <
            // 1.8 and hits nothing.
            const Segment& candidate = *(after - 1);
            return theta < candidate.end ? &candidate : nullptr;
        }
    }
    return nullptr;
}

std::vector<const Segment*> SunburstLayout::ancestors(const Segment& segment) const
{
    std::vector<const Segment*> chain;
    if (segment.depth < 2)
        return chain;
    // The middle is compared rather than an edge, since neighbouring segments meet at edges and
    // rounding could pick the wrong one. The chain runs from ring 1 outwards and leaves out the
    // segment itself.
    const double middle = (segment.start + segment.end) / 2;
    for (int64_t ring = 1; ring < segment.depth; ++ring) {
        for (const Segment& s : rings(ring)) {
            if (s.start <= middle && middle < s.end) {
                chain.push_back(&s);
                break;
            }
        }
    }
    return chain;
}

// The order of the add calls is the order round the circle, and a size of 0 or less gives no band.
// Names and colours are settled here, so a new language or scheme needs new bands.
std::vector<DiskBand> trailingDiskBands(int64_t systemVolumes, int64_t unmeasured, int64_t free, ColorScheme scheme)
{
    std::vector<DiskBand> bands;
    const auto add = [&](const char* name, int64_t size, Segment::Kind kind, const ColorPair& colors) {
        if (size > 0)
            bands.push_back({translated(QString::fromUtf8(name)), size, kind, colors.resolve(scheme)});
    };
    add("Volumes système", systemVolumes, Segment::Kind::systemVolumes, Theme::systemVolumesBand());
    add("Non détaillé", unmeasured, Segment::Kind::unmeasured, Theme::unmeasuredBand());
    add("Espace libre", free, Segment::Kind::free, Theme::freeBand());
    return bands;
}
