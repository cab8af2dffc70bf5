/*
 * Checks how pointer, click and selection input turn into what a sunburst chart shows, with no
 * window or painting involved. The view model is given a size and then points in view coordinates;
 * hovering writes to a hover shared with the lists, while the selected path comes from the shared
 * model. Highlights, hub texts and click results are read back from that state. The size has to be
 * set first, because ring radii and hit tests derive from it, and test points must be computed for
 * the same size.
 */
#include "UI/Sunburst/SunburstViewModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "UI/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup on QString, which is why it sits at global
// scope and not in the unnamed namespace below. With it, a failed comparison prints the text in
// quotes.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Role = SunburstViewModel::Highlight::Role;
using Action = SunburstViewModel::Click::Action;

const QSizeF viewSize(600, 400); // R = 200, hub radius 43

class SunburstViewModelTest : public ::testing::Test {
protected:
    void SetUp() override { model.setSize(viewSize); }

    // The size passed here must be the one the model currently has, or the point lands in another
    // sector; tests that resize the model call middleOf themselves.
    QPointF on(const Segment& s) const { return middleOf(s, *chart.layout, viewSize); }
    QPointF centre() const { return {viewSize.width() / 2, viewSize.height() / 2}; }

    // Keeps the order of highlights(), so a comparison checks both which shapes exist and the
    // sequence they come in.
    std::vector<Role> roles() const
    {
        std::vector<Role> list;
        for (const auto& h : model.highlights())
            list.push_back(h.role);
        return list;
    }

    // Shows what the chart shows with the hub going up or not.
    void setCanGoUp(bool canGoUp) { state.chart.show(chart.layout, QStringLiteral("data"), canGoUp); }
    // Goes through the shared model, not the view model, so that tests also prove the chart reads
    // its selection from there.
    void select(const std::optional<std::string>& path) { state.model.setSelectedPath(path); }

    // The order of these members matters: the state is built from the chart, and the view model
    // from the state's chart.
    ChartFixture chart;
    ChartState state{chart};
    SunburstViewModel model{state.chart};
};

// ---- Geometry ----

TEST_F(SunburstViewModelTest, ChartIsCentredWithHalfTheSmallerSideAsRadius)
{
    const auto g = model.geometry();
    EXPECT_EQ(g.centre, QPointF(300, 200));
    EXPECT_DOUBLE_EQ(g.outerRadius, 200);
    EXPECT_DOUBLE_EQ(g.hubRadius, 0.215 * 200);
}

TEST_F(SunburstViewModelTest, ViewOf40PointsOrLessDrawsNoHighlightButStillHitTests)
{
    // The limit itself counts as too small: min(300, 40) / 2 is exactly 20, while the height of 42
    // used further down gives 21 and the chart appears.
    model.setSize(QSizeF(300, 40)); // R = 20
    select("/data/Films");
    const Segment& films = chart.segment("/data/Films");
    EXPECT_FALSE(model.drawsChart());
    EXPECT_TRUE(model.pointerMoved(middleOf(films, *chart.layout, QSizeF(300, 40))));
    ASSERT_TRUE(model.hovered());
    EXPECT_EQ(model.hovered()->id, films.id);
    EXPECT_TRUE(model.highlights().empty());

    // Growing the view is enough to bring the highlights back; neither hover nor selection is set
    // again.
    model.setSize(QSizeF(300, 42));
    EXPECT_TRUE(model.drawsChart());
    EXPECT_FALSE(model.highlights().empty());
}

// ---- Pointer ----

TEST_F(SunburstViewModelTest, PointerResolvesSegmentsThroughTheLayoutsHitTest)
{
    for (const Segment& s : chart.layout->segments()) {
        // The hover is shared and outlives each view model. Cleared here, every move starts from
        // no segment and has to report a change.
        state.hover.clear();
        SunburstViewModel fresh(state.chart);
        fresh.setSize(viewSize);
        EXPECT_TRUE(fresh.pointerMoved(on(s))) << s.path;
        ASSERT_TRUE(fresh.hovered()) << s.path;
        EXPECT_EQ(fresh.hovered()->id, s.id) << s.path;
    }
}

TEST_F(SunburstViewModelTest, MovingWithinOneSegmentOrOverNothingLeavesHoverUntouched)
{
    const Segment& films = chart.segment("/data/Films");
    ASSERT_TRUE(model.pointerMoved(on(films)));
    // Elsewhere in the same sector.
    const auto ring = SunburstLayout::radii(200, 1, chart.layout->ringCount());
    // Two points past the inner edge and 0.01 radian past the start is far from the sector's
    // middle but still inside it. The return value tells whether the hovered segment changed, so
    // it is false.
    EXPECT_FALSE(model.pointerMoved(pointAt(viewSize, ring.inner + 2, films.start + 0.01)));
    EXPECT_EQ(model.hovered()->id, films.id);

    // Past the rim nothing is hit: hover clears once, then stays clear.
    EXPECT_TRUE(model.pointerMoved(pointAt(viewSize, 250, 0.2)));
    EXPECT_FALSE(model.hovered());
    EXPECT_FALSE(model.pointerMoved(pointAt(viewSize, 260, 0.3)));
}

TEST_F(SunburstViewModelTest, HubClearsHoverAndTakesTheHubHoverItsEdgeIncluded)
{
    ASSERT_TRUE(model.pointerMoved(on(chart.segment("/data/big.iso"))));
    // A distance of exactly 43 still belongs to the hub; half a point further out, at 43.5, the
    // first ring begins to answer.
    EXPECT_TRUE(model.pointerMoved(pointAt(viewSize, 0.215 * 200, 0.3)));
    EXPECT_FALSE(model.hovered());
    EXPECT_TRUE(model.centerHover());

    model.pointerMoved(pointAt(viewSize, 0.215 * 200 + 0.5, 0.3));
    EXPECT_FALSE(model.centerHover());
    EXPECT_TRUE(model.hovered());

    model.pointerMoved(centre());
    EXPECT_TRUE(model.centerHover());
    // False although the hub hover is cleared: the return value covers the hovered segment alone,
    // and over the hub there was none.
    EXPECT_FALSE(model.pointerLeft());
    EXPECT_FALSE(model.centerHover());
}

TEST_F(SunburstViewModelTest, PointerLeavingClearsHover)
{
    model.pointerMoved(on(chart.segment("/data/Photos/z.jpg")));
    EXPECT_TRUE(model.pointerLeft());
    EXPECT_FALSE(model.hovered());
    EXPECT_FALSE(model.pointerLeft());
}

TEST_F(SunburstViewModelTest, TheHoverIsTheSharedOneBothWays)
{
    // Set by a list, it is what the chart draws.
    const Segment& photos = chart.segment("/data/Photos");
    state.hover.set(photos);
    ASSERT_TRUE(model.hovered());
    EXPECT_EQ(model.hovered()->id, photos.id);
    EXPECT_EQ(model.hub().name, QStringLiteral("Photos"));
    // Set by the pointer, it is what the lists read.
    model.pointerMoved(on(chart.segment("/data/big.iso")));
    ASSERT_TRUE(state.hover.segment());
    EXPECT_EQ(state.hover.segment()->path, "/data/big.iso");
}

// ---- Clicks ----

TEST_F(SunburstViewModelTest, SingleClickSelectsAnySegmentAndGoesUpFromTheHubOnlyWhenPossible)
{
    // One click and its expected result; a segmentId of -1 means that the click carries no
    // segment.
    struct Case {
        const char* what;
        QPointF point;
        bool canGoUp;
        Action action;
        int64_t segmentId;
    };
    // Grouped items and free space both carry the path of their parent, so the kind is needed to
    // tell the two apart.
    const Segment& other = chart.segment("/data", Segment::Kind::other);
    const Segment& band = chart.segment("/data", Segment::Kind::free);
    const Segment& file = chart.segment("/data/Films/a.mkv");
    const Case cases[] = {
        {"a file", on(file), false, Action::select, file.id},
        {"grouped items", on(other), false, Action::select, other.id},
        {"the free-space band", on(band), true, Action::select, band.id},
        {"the hub, at the top", centre(), true, Action::goUp, -1},
        {"the hub, at the top", centre(), false, Action::none, -1},
        {"outside the chart", QPointF(5, 5), true, Action::none, -1},
    };
    for (const Case& c : cases) {
        // Set before each click, since the same point in the hub gives goUp or none depending on
        // it. The point (5, 5) is about 354 from the centre, well past the rim at 200, so it gives
        // none even with going up allowed.
        setCanGoUp(c.canGoUp);
        const auto click = model.click(c.point);
        EXPECT_EQ(click.action, c.action) << c.what;
        EXPECT_EQ(click.segment ? click.segment->id : -1, c.segmentId) << c.what;
    }
}

TEST_F(SunburstViewModelTest, DoubleClickOpensFoldersOnly)
{
    EXPECT_EQ(model.openTarget(on(chart.segment("/data/Photos/Vacances")))->path, "/data/Photos/Vacances");
    EXPECT_EQ(model.openTarget(on(chart.segment("/data/Films")))->path, "/data/Films");
    EXPECT_FALSE(model.openTarget(on(chart.segment("/data/big.iso"))));
    EXPECT_FALSE(model.openTarget(on(chart.segment("/data", Segment::Kind::other))));
    EXPECT_FALSE(model.openTarget(on(chart.segment("/data", Segment::Kind::free))));
    // Going up is allowed here, so the empty result at the centre comes from the hub having no
    // folder to open, not from a disabled hub.
    setCanGoUp(true);
    EXPECT_FALSE(model.openTarget(centre()));
    EXPECT_FALSE(model.openTarget(QPointF(1, 1)));
}

// ---- Highlights ----

TEST_F(SunburstViewModelTest, SelectionOutlinesTheFirstDrawnSectorOfThePathThatHasANode)
{
    select("/data/Photos/Vacances");
    auto shapes = model.highlights();
    ASSERT_EQ(shapes.size(), 1u);
    const Segment& vacances = chart.segment("/data/Photos/Vacances");
    EXPECT_EQ(shapes[0].role, Role::selection);
    EXPECT_EQ(shapes[0].segmentId, vacances.id);
    EXPECT_DOUBLE_EQ(shapes[0].lineWidth, 1.6);
    EXPECT_DOUBLE_EQ(shapes[0].opacity, 0.9);
    const auto ring = SunburstLayout::radii(200, vacances.depth, chart.layout->ringCount());
    // The outline is inset by 0.9 on both edges, a little more than half its 1.6 width, so a line
    // centred there stays 0.1 inside the ring.
    EXPECT_DOUBLE_EQ(shapes[0].innerRadius, ring.inner + 0.9);
    EXPECT_DOUBLE_EQ(shapes[0].outerRadius, ring.outer - 0.9);
    // A wide sector: half of the full 0.009 radian gap on each side.
    EXPECT_DOUBLE_EQ(shapes[0].start, vacances.start + 0.0045);
    EXPECT_DOUBLE_EQ(shapes[0].end, vacances.end - 0.0045);

    // The root's own path belongs to its grouped and band sectors only: nothing to outline.
    select("/data");
    EXPECT_TRUE(model.highlights().empty());
    // An item grouped into "other" has no sector of its own.
    select("/data/note7.txt");
    EXPECT_TRUE(model.highlights().empty());
    select(std::nullopt);
    EXPECT_TRUE(model.highlights().empty());
}

TEST_F(SunburstViewModelTest, HoveringAFolderHighlightsItsAncestorsAWedgeToTheRimAndItself)
{
    const Segment& vacances = chart.segment("/data/Photos/Vacances");
    // The selected file lies in another branch than the hovered folder, so the selection shape
    // cannot be confused with an ancestor or the hovered sector.
    select("/data/Films/a.mkv");
    state.hover.set(vacances);
    EXPECT_EQ(roles(), (std::vector<Role>{Role::selection, Role::ancestor, Role::wedge, Role::hovered,
                                          Role::hoveredOutline}));
    const auto shapes = model.highlights();
    EXPECT_EQ(shapes[1].segmentId, chart.segment("/data/Photos").id);
    const auto wedge = shapes[2];
    // The wedge starts at the folder's own ring and runs to the rim at 200, so it also covers the
    // rings where its contents are drawn.
    EXPECT_DOUBLE_EQ(wedge.innerRadius, SunburstLayout::radii(200, vacances.depth, chart.layout->ringCount()).inner);
    EXPECT_DOUBLE_EQ(wedge.outerRadius, 200);
    EXPECT_DOUBLE_EQ(wedge.opacity, 0.12);
    EXPECT_DOUBLE_EQ(shapes[3].opacity, 0.22);
    EXPECT_DOUBLE_EQ(shapes[4].lineWidth, 1.4);
    EXPECT_DOUBLE_EQ(shapes[4].opacity, 0.8);
}

TEST_F(SunburstViewModelTest, HoveringABandOutlinesItWithoutAWedge)
{
    state.hover.set(chart.segment("/data", Segment::Kind::free));
    EXPECT_EQ(roles(), (std::vector<Role>{Role::hovered, Role::hoveredOutline}));
    // Grouped items do get a wedge; of the two, only free space goes without. Neither has an
    // ancestor shape, as the root has no sector.
    state.hover.set(chart.segment("/data", Segment::Kind::other));
    EXPECT_EQ(roles(), (std::vector<Role>{Role::wedge, Role::hovered, Role::hoveredOutline}));
}

// ---- Hub ----

TEST_F(SunburstViewModelTest, HubShowsTheFolderTheHoveredSegmentOrTheWayUp)
{
    // The unit "Mo" and the label "Remonter" exist only in French, so every text is read inside
    // this call, while the language is switched.
    Localizer::shared().withTemporaryLanguage(Language::french, [&] {
        const Segment& films = chart.segment("/data/Films");
        setCanGoUp(true);

        auto hub = model.hub();
        // Being able to go up is not enough: the hub offers it only while the pointer is over it.
        EXPECT_FALSE(hub.goUp);
        EXPECT_EQ(hub.number + QChar(0xA0) + hub.unit, Fmt::bytes(chart.layout->total()));
        EXPECT_EQ(hub.name, QStringLiteral("data"));
        EXPECT_TRUE(hub.percent.isEmpty()) << "no share without a hovered segment";

        model.pointerMoved(on(films));
        hub = model.hub();
        EXPECT_EQ(hub.number, QStringLiteral("600"));
        EXPECT_EQ(hub.unit, QStringLiteral("Mo"));
        EXPECT_EQ(hub.name, QStringLiteral("Films"));
        // The share is taken of the whole chart, free space included: 600 of 1210 + 300 = 1510,
        // about 39.7 %.
        EXPECT_EQ(hub.percent, Fmt::percent(600.0 / 1510.0));

        model.pointerMoved(centre());
        hub = model.hub();
        EXPECT_TRUE(hub.goUp);
        EXPECT_EQ(hub.goUpLabel, QStringLiteral("Remonter"));
        EXPECT_DOUBLE_EQ(model.hubBorderOpacity(), 0.28);

        // At the scanned folder the hub keeps showing it.
        setCanGoUp(false);
        // The pointer has not moved and is still over the hub; only the permission changed, and
        // that alone brings the folder back and dims the border from 0.28 to 0.1.
        hub = model.hub();
        EXPECT_FALSE(hub.goUp);
        EXPECT_EQ(hub.name, QStringLiteral("data"));
        EXPECT_DOUBLE_EQ(model.hubBorderOpacity(), 0.1);
    });
}

TEST_F(SunburstViewModelTest, HubShowsNoShareForAnEmptySegment)
{
    // A copy, so the layout keeps its real size. The hub must take the size from the hovered
    // segment itself to see the zero.
    Segment empty = chart.segment("/data/Films");
    empty.size = 0;
    state.hover.set(empty);
    EXPECT_TRUE(model.hub().percent.isEmpty());
    EXPECT_EQ(model.hub().name, QStringLiteral("Films"));
}

TEST_F(SunburstViewModelTest, AccessibleTextsNameTheFolderItsSizeAndTheSectorCount)
{
    Localizer::shared().withTemporaryLanguage(Language::english, [&] {
        EXPECT_EQ(model.accessibleName(), QStringLiteral("Space breakdown for data"));
        // 1.21 GB of files and 300 MB free; 5 + 4 + 2 sectors on three rings.
        EXPECT_EQ(model.accessibleDescription(),
                  QStringLiteral("1.51 GB in total, 11 sectors shown. Use the list on the right to browse the contents."));
    });
}

} // namespace
