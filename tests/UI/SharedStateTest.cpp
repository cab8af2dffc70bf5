#include "UI/WindowTesting.h"

#include "UI/Sunburst/SunburstView.h"
#include "UI/UiFixtures.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// ---- The hover ----

TEST(Hover, SegmentsCompareByIdAndARowClearsOnlyItsOwnHover)
{
    const ChartFixture chart;
    Hover hover;
    QSignalSpy changes(&hover, &Hover::changed);
    const Segment& films = chart.segment("/data/Films");
    EXPECT_TRUE(hover.set(films));
    Segment sameId = chart.segment("/data/Photos");
    sameId.id = films.id;
    EXPECT_FALSE(hover.set(sameId));
    EXPECT_EQ(changes.count(), 1);

    // The pointer left the Photos row after it had entered the Films one: Films stays.
    hover.leave(chart.segment("/data/Photos").id);
    ASSERT_TRUE(hover.segment());
    EXPECT_EQ(hover.segment()->id, films.id);
    hover.leave(films.id);
    EXPECT_FALSE(hover.segment());
    EXPECT_FALSE(hover.clear());
    EXPECT_EQ(changes.count(), 2);
}

TEST(ChartViewModel, ANewLayoutDropsTheHoveredSegmentTheSameOneKeepsIt)
{
    const ChartFixture chart;
    ChartState state(chart);
    state.hover.set(chart.segment("/data/Films"));
    state.chart.show(chart.layout, QStringLiteral("data"), true);
    EXPECT_TRUE(state.hover.segment()) << "the same chart, going up now";
    EXPECT_TRUE(state.chart.canGoUp());

    const ChartFixture other;
    state.chart.show(other.layout, QStringLiteral("data"), false);
    EXPECT_FALSE(state.hover.segment());
    state.hover.set(other.segment("/data/Films"));
    state.chart.show(nullptr, QString(), false);
    EXPECT_FALSE(state.hover.segment()) << "no chart, no hover";
}

// ---- One owner in the window ----

TEST_F(WindowTest, TheHoverHasOneOwnerThatTheChartAndTheSidebarBothReadAndSet)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    ContentViewModel& state = content.viewModel();
    SidebarRowsModel& rows = state.sidebar().contents();
    const auto rowOf = [&](const Segment& s) { return rows.rowOfSegment(s.id); };

    // The pointer on the chart: the sidebar's row reads it.
    const Segment big = segment("big");
    QTest::mouseMove(window(), on(big));
    ASSERT_TRUE(state.hovered());
    EXPECT_EQ(state.hovered()->id, big.id);
    ASSERT_GE(rowOf(big), 0);
    EXPECT_TRUE(rows.row(rowOf(big)).hovered);

    // A sidebar row: the chart shows it, and the row that is left clears only its own.
    const Segment file = segment("file.bin");
    rows.enter(rowOf(file));
    EXPECT_EQ(content.chart()->viewModel().hub().name, QStringLiteral("file.bin"));
    EXPECT_EQ(content.chart()->hovered()->id, file.id);
    EXPECT_FALSE(rows.row(rowOf(big)).hovered);
    rows.leave(rowOf(big));
    EXPECT_TRUE(content.chart()->hovered());
    rows.leave(rowOf(file));
    EXPECT_FALSE(content.chart()->hovered());
    EXPECT_FALSE(rows.row(rowOf(file)).hovered);
}

TEST_F(WindowTest, ASelectionFromAnyViewReachesTheChartsOutlineThroughTheModel)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    ScanModel& model = content.model();
    const SunburstViewModel& chart = content.chart()->viewModel();
    const auto outlined = [&]() -> std::string { return chart.outlined() ? chart.outlined()->path : "none"; };

    // A click on the chart.
    QTest::mouseClick(window(), Qt::LeftButton, {}, on(segment("file.bin")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.selectedPath().has_value(); }, 5000));
    EXPECT_EQ(outlined(), folder.path("file.bin"));
    // A sidebar row.
    SidebarRowsModel& rows = content.viewModel().sidebar().contents();
    rows.select(rows.rowOfSegment(segment("big").id));
    EXPECT_EQ(model.selectedPath(), folder.path("big"));
    EXPECT_EQ(outlined(), folder.path("big"));
    // The model itself, as the detail bar or a list would set it.
    model.select(nodeAt(model.root().get(), "small.txt"), folder.path("small.txt"));
    EXPECT_EQ(outlined(), folder.path("small.txt"));
    // A search hit revealed one level down: a new chart, the item outlined on it.
    model.reveal(folder.path("big/b.bin"));
    ASSERT_TRUE(chartAtRest());
    EXPECT_EQ(outlined(), folder.path("big/b.bin"));
    // Going up clears the selection, and with it the outline.
    model.goUp();
    ASSERT_TRUE(chartAtRest());
    EXPECT_EQ(outlined(), "none");
}

} // namespace
