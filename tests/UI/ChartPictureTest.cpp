// What the chart paints, read back from its pixels: sectors in their colours where the hit
// test finds them, the hub, the highlights' white overlays and the sweep-in.
#include "Chart/Theme.h"
#include "UI/Sunburst/ChartCanvas.h"
#include "UI/Sunburst/HubPainter.h"
#include "UI/Sunburst/PainterPixels.h"
#include "UI/Sunburst/SunburstView.h"
#include "Support/CaseName.h"
#include "UI/PictureDifference.h"
#include "UI/UiFixtures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

const QSize viewSize(600, 400); // R = 200

struct Rgb {
    double red, green, blue; // 0 to 255
};

Rgb rgb(const Color& c)
{
    return {c.red * 255, c.green * 255, c.blue * 255};
}

Rgb rgb(const QColor& c)
{
    return {double(c.red()), double(c.green()), double(c.blue())};
}

// `base` under white at `opacity`.
Rgb underWhite(Rgb base, double opacity)
{
    const auto mix = [&](double v) { return v + (255 - v) * opacity; };
    return {mix(base.red), mix(base.green), mix(base.blue)};
}

::testing::AssertionResult near(Rgb painted, Rgb expected, double tolerance = 2.5)
{
    if (std::abs(painted.red - expected.red) <= tolerance && std::abs(painted.green - expected.green) <= tolerance &&
        std::abs(painted.blue - expected.blue) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "painted (" << painted.red << ", " << painted.green << ", " << painted.blue
                                         << "), expected (" << expected.red << ", " << expected.green << ", "
                                         << expected.blue << ")";
}

struct Look {
    ColorScheme scheme;
    ColorMode mode;
};

void PrintTo(const Look& look, std::ostream* out)
{
    *out << (look.scheme == ColorScheme::dark ? "dark" : "light") << ", by "
         << (look.mode == ColorMode::position ? "position" : "type");
}

class ChartPictureTest : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override
    {
        view.resize(viewSize);
        ASSERT_TRUE(showOnScreen(view, 1));
        view.finishSweep();
    }

    Rgb pixel(const QPoint& at) { return rgb(view.grab().toImage().pixelColor(at)); }
    QPoint on(const Segment& s) const { return middleOf(s, *chart.layout, viewSize).toPoint(); }

    ChartFixture chart{GetParam().scheme, GetParam().mode};
    ChartState state{chart};
    SunburstView view{state.chart};
};

TEST_P(ChartPictureTest, EverySectorShowsItsColourWhereTheHitTestFindsIt)
{
    const QImage picture = view.grab().toImage();
    int checked = 0;
    for (const Segment& s : chart.layout->segments()) {
        if (s.end - s.start < 0.05)
            continue;
        const QPoint at = on(s);
        EXPECT_TRUE(near(rgb(picture.pixelColor(at)), rgb(s.color))) << s.path;
        const SunburstViewModel::Geometry g = view.viewModel().geometry();
        const Segment* hit = chart.layout->hitTest(at.x() - g.centre.x(), at.y() - g.centre.y(), g.outerRadius);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->id, s.id);
        ++checked;
    }
    EXPECT_GE(checked, 8);
}

TEST_P(ChartPictureTest, HubIsARaisedDiscInThePalettesColour)
{
    const double hub = view.viewModel().geometry().hubRadius;
    const QPoint beside = pointAt(viewSize, 0.9 * hub, std::numbers::pi).toPoint();
    EXPECT_TRUE(near(pixel(beside), rgb(Theme::bgElevated().resolve(GetParam().scheme))));
}

TEST_P(ChartPictureTest, HoverLightensTheSectorItsWedgeAndItsAncestors)
{
    const Segment& films = chart.segment("/data/Films");
    const Segment& child = chart.segment("/data/Films/a.mkv");
    const Segment& iso = chart.segment("/data/big.iso");
    state.hover.set(films);
    // The sector itself under the wedge (0.12) and its own fill (0.22).
    EXPECT_TRUE(near(pixel(on(films)), underWhite(underWhite(rgb(films.color), 0.12), 0.22), 3));
    // Its children lie in the wedge to the rim.
    EXPECT_TRUE(near(pixel(on(child)), underWhite(rgb(child.color), 0.12), 3));
    EXPECT_TRUE(near(pixel(on(iso)), rgb(iso.color)));

    state.hover.set(child);
    EXPECT_TRUE(near(pixel(on(films)), underWhite(rgb(films.color), 0.1), 3)) << "the ancestor";
}

// What the window really shows after the pointer moved: only the damaged parts were painted
// again, and no highlight may stay behind.
TEST_P(ChartPictureTest, MovingThePointerLeavesNoHighlightBehind)
{
    const Segment& films = chart.segment("/data/Films");
    const Segment& iso = chart.segment("/data/big.iso");
    const auto onScreen = [&](const Segment& s) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const QImage shown = view.screen()->grabWindow(view.winId()).toImage();
        return rgb(shown.pixelColor(on(s) * shown.devicePixelRatio()));
    };
    const Rgb filmsAtRest = onScreen(films);
    const Rgb isoAtRest = onScreen(iso);
    QTest::mouseMove(view.windowHandle(), on(films));
    EXPECT_FALSE(near(onScreen(films), filmsAtRest, 10)) << "the hovered sector is lit";
    QTest::mouseMove(view.windowHandle(), on(iso));
    EXPECT_TRUE(near(onScreen(films), filmsAtRest)) << "nothing left of the previous hover";
    EXPECT_FALSE(near(onScreen(iso), isoAtRest, 10));
    QTest::mouseMove(view.windowHandle(), QPoint(1, 1));
    EXPECT_TRUE(near(onScreen(iso), isoAtRest));
}

TEST_P(ChartPictureTest, SelectionIsOutlinedInWhite)
{
    const Segment& photos = chart.segment("/data/Photos");
    const auto ring = SunburstLayout::radii(200, photos.depth, chart.layout->ringCount());
    const QPoint edge = pointAt(viewSize, ring.outer - 1.5, (photos.start + photos.end) / 2).toPoint();
    const Rgb before = pixel(edge);
    state.model.setSelectedPath("/data/Photos");
    const Rgb after = pixel(edge);
    EXPECT_GT(after.red + after.green + after.blue, before.red + before.green + before.blue + 60);
}

TEST_P(ChartPictureTest, NothingIsVisibleAtTheStartOfTheSweep)
{
    const Segment& films = chart.segment("/data/Films");
    const Rgb drawn = pixel(on(films));
    ChartFixture next{GetParam().scheme, GetParam().mode};
    state.chart.show(next.layout, QStringLiteral("data"), false);
    ASSERT_EQ(view.viewModel().reveal(), 0);
    const Rgb empty = pixel(on(films));
    EXPECT_FALSE(near(empty, drawn, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.viewModel().reveal() == 1; }, 5000));
    EXPECT_TRUE(near(pixel(on(films)), drawn));
}

INSTANTIATE_TEST_SUITE_P(Looks, ChartPictureTest,
                         ::testing::Values(Look{ColorScheme::dark, ColorMode::position},
                                           Look{ColorScheme::light, ColorMode::position},
                                           Look{ColorScheme::dark, ColorMode::type},
                                           Look{ColorScheme::light, ColorMode::type}),
                         [](const auto& info) {
                             return std::string(info.param.scheme == ColorScheme::dark ? "Dark" : "Light") +
                                    (info.param.mode == ColorMode::position ? "ByPosition" : "ByType");
                         });

// Halfway through the sweep every angle is halved from twelve o'clock and the rings are opaque.
TEST(ChartCanvasSweep, HalfwayTheSectorsCoverHalfOfTheirFinalAngles)
{
    ChartFixture chart;
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    ChartCanvas::paintSectors(image, *chart.layout, QPointF(200, 200), 200, 0.5);
    const auto ring = SunburstLayout::radii(200, 1, chart.layout->ringCount());
    const double r = (ring.inner + ring.outer) / 2;
    const Segment& films = chart.segment("/data/Films");
    const auto at = [&](double angle) { return pointAt(QSizeF(400, 400), r, angle).toPoint(); };
    const double top = SunburstLayout::startAngle;
    const double halfwayFilms = top + (films.end - top) * 0.5;
    EXPECT_TRUE(near(rgb(image.pixelColor(at((top + halfwayFilms) / 2))), rgb(films.color)));
    // Past half a turn nothing is drawn yet.
    EXPECT_EQ(image.pixelColor(at(top + std::numbers::pi + 0.2)).alpha(), 0);
    // The third ring is fully opaque already.
    const Segment& x = chart.segment("/data/Photos/Vacances/x.jpg");
    const auto ring3 = SunburstLayout::radii(200, 3, chart.layout->ringCount());
    const QPoint inX = pointAt(QSizeF(400, 400), (ring3.inner + ring3.outer) / 2,
                               top + ((x.start + x.end) / 2 - top) * 0.5)
                           .toPoint();
    EXPECT_EQ(image.pixelColor(inX).alpha(), 255);
}

// ---- The hub ----

// A file name may hold line breaks and tabs: they show as marks and never add lines.
TEST(HubPicture, ControlCharactersInANameShowAsMarksOnTheNamesLines)
{
    const auto picture = [](const QString& name) {
        SunburstViewModel::Hub hub{false, QStringLiteral("12,5"), QStringLiteral("Go"), name, QString(), QString()};
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        HubPainter::drawContent(painter, hub, QPointF(100, 100), 80, ColorScheme::dark);
        return image;
    };
    EXPECT_EQ(picture(QStringLiteral("un\ndeux\ttrois\rquatre\ncinq\nsix")),
              picture(QStringLiteral("un␊deux␉trois␍quatre␊cinq␊six")));
    EXPECT_NE(picture(QStringLiteral("un\ndeux")), picture(QStringLiteral("un deux")));
    EXPECT_NE(picture(QStringLiteral("un")), picture(QStringLiteral("deux")));
}

// The hub's texts laid down from the image kept of them are those drawn directly, for each of
// two contents in turn and back, wherever the centre falls between device pixels.
TEST(HubPicture, KeptTextsAreTheTextsDrawnDirectly)
{
    const SunburstViewModel::Hub figures{false, QStringLiteral("12,5"), QStringLiteral("Go"), QStringLiteral("Films"),
                                         QStringLiteral("42 %"), QString()};
    const SunburstViewModel::Hub goUp{true, {}, {}, {}, {}, QStringLiteral("Remonter")};
    HubPainter kept;
    for (const double ratio : {1.0, 2.0}) {
        for (const QPointF centre : {QPointF(100, 100), QPointF(100.3, 99.75)}) {
            for (const auto& hub : {figures, goUp, figures}) {
                const auto picture = [&](bool fromImage) {
                    QImage image(QSize(200, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(QColor(30, 32, 36));
                    QPainter painter(&image);
                    if (fromImage)
                        kept.paintContent(painter, hub, centre, 80, ColorScheme::dark, ratio, 0.6);
                    else
                        HubPainter::drawContent(painter, hub, centre, 80, ColorScheme::dark, 0.6);
                    return image;
                };
                // Painted as over the frames of a sweep-in: from the third, out of the image.
                QImage fromImage;
                for (int frame = 0; frame < 4; ++frame)
                    fromImage = picture(true);
                EXPECT_LE(largestDifference(fromImage, picture(false)), 3)
                    << ratio << " at " << centre.x() << ", " << centre.y() << (hub.goUp ? ", going up" : "");
            }
        }
    }
}

// ---- The canvas cache ----

TEST(ChartCanvasCache, PaintsAgainOnlyForAnotherLayoutSchemeSizeRatioOrAVisibleRevealStep)
{
    ChartFixture chart;
    ChartFixture other;
    ChartCanvas canvas;
    const QSizeF size(400, 300);
    canvas.image(*chart.layout, ChartGeometry::of(size), 1, 1, ColorScheme::dark);
    struct Step {
        const char* what;
        const SunburstLayout* layout;
        QSizeF size;
        double pixelRatio;
        double reveal;
        ColorScheme scheme;
        bool paints;
    };
    const Step steps[] = {
        {"the same again", chart.layout.get(), size, 1, 1, ColorScheme::dark, false},
        {"reveal moved by less than 0.001", chart.layout.get(), size, 1, 0.9995, ColorScheme::dark, false},
        {"reveal moved by 0.001", chart.layout.get(), size, 1, 0.999, ColorScheme::dark, true},
        {"another scheme", chart.layout.get(), size, 1, 0.999, ColorScheme::light, true},
        {"another size", chart.layout.get(), QSizeF(401, 300), 1, 0.999, ColorScheme::light, true},
        {"another pixel ratio", chart.layout.get(), QSizeF(401, 300), 2, 0.999, ColorScheme::light, true},
        {"another layout", other.layout.get(), QSizeF(401, 300), 2, 0.999, ColorScheme::light, true},
    };
    for (const Step& step : steps) {
        const int64_t before = canvas.renders();
        canvas.image(*step.layout, ChartGeometry::of(step.size), step.pixelRatio, step.reveal, step.scheme);
        EXPECT_EQ(canvas.renders() > before, step.paints) << step.what;
    }
}

TEST(ChartCanvasCache, AKeptCopyOfTheCanvasIsNeverPaintedOver)
{
    ChartFixture chart;
    ChartCanvas canvas;
    const QSizeF size(400, 300);
    const QImage atRest = canvas.image(*chart.layout, ChartGeometry::of(size), 1, 1, ColorScheme::dark);
    const QImage kept = atRest.copy();
    const QImage& halfway = canvas.image(*chart.layout, ChartGeometry::of(size), 1, 0.5, ColorScheme::dark);
    EXPECT_EQ(atRest, kept);
    EXPECT_NE(halfway, kept);
    // Past half a turn the halfway canvas is empty where the chart at rest is not (on the
    // first ring, which the free band closes).
    const auto ring = SunburstLayout::radii(150, 1, chart.layout->ringCount());
    const QPointF at = pointAt(size, (ring.inner + ring.outer) / 2, SunburstLayout::startAngle + 1.5 * std::numbers::pi) -
                       canvas.area().topLeft();
    EXPECT_EQ(halfway.pixelColor(at.toPoint()).alpha(), 0);
    EXPECT_EQ(atRest.pixelColor(at.toPoint()).alpha(), 255);
}

// ---- What the caches keep ----

// A change to the chart on screen, made to a view at rest that has painted (and so cached)
// its canvas, its highlights and its hub.
struct Change {
    const char* what;
    QSize size = viewSize;
    double pixelRatio = 1;
    Look look{ColorScheme::dark, ColorMode::position};
    bool newLayout = false;
    const char* hovered = nullptr;
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.what;
}


class ChartCacheTest : public ::testing::TestWithParam<Change> {};

// What the changed view shows is what a view made for the new state shows: nothing of the
// previous picture stays cached.
TEST_P(ChartCacheTest, AChartRepaintedAfterAChangeShowsTheNewOne)
{
    const Change& change = GetParam();
    ChartFixture before;
    ChartState state{before};
    SunburstView view(state.chart);
    view.resize(viewSize);
    ASSERT_TRUE(showOnScreen(view, 1));
    view.finishSweep();
    state.hover.set(before.segment("/data/Photos"));
    const QImage first = view.grab().toImage();

    ChartFixture after{change.look.scheme, change.look.mode};
    const ChartFixture& shown = change.newLayout ? after : before;
    if (change.newLayout)
        state.chart.show(after.layout, QStringLiteral("data"), false);
    view.resize(change.size);
    if (change.pixelRatio != 1) {
        ASSERT_TRUE(showOnScreen(view, change.pixelRatio)) << "no screen at that pixel ratio";
    }
    // A new chart clears the hover; otherwise it stays (set again: moving the view to
    // another screen moved the pointer).
    const char* hovered = change.hovered ? change.hovered : change.newLayout ? nullptr : "/data/Photos";
    if (hovered)
        state.hover.set(shown.segment(hovered));
    view.finishSweep();
    const QImage changed = view.grab().toImage();

    ChartState freshState{shown};
    SunburstView fresh(freshState.chart);
    fresh.resize(change.size);
    ASSERT_TRUE(showOnScreen(fresh, change.pixelRatio));
    if (hovered)
        freshState.hover.set(shown.segment(hovered));
    // Without the hub's fade to the hovered segment.
    fresh.finishSweep();
    const QImage expected = fresh.grab().toImage();

    ASSERT_EQ(changed.size(), expected.size());
    EXPECT_GT(largestDifference(changed, first), 16) << "the change shows";
    EXPECT_LE(largestDifference(changed, expected), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChartCacheTest,
    ::testing::Values(Change{"another size", QSize(660, 440)}, Change{"another pixel ratio", viewSize, 2},
                      Change{"another theme", viewSize, 1, {ColorScheme::light, ColorMode::position}, true},
                      Change{"another layout", viewSize, 1, {ColorScheme::dark, ColorMode::type}, true},
                      Change{"another size with a sector hovered", QSize(500, 460), 1, {}, false,
                             "/data/Photos/Vacances/x.jpg"},
                      Change{"another hover", viewSize, 1, {}, false, "/data/big.iso"}),
    [](const auto& info) { return caseName(info.param.what); });

// At rest the shadow lies under the sectors whether it was cast before the chart was painted
// or only while it was.
TEST(ChartCanvasShadow, TheChartAtRestIsTheSameWhenItsShadowWasCastBeforehand)
{
    ChartFixture chart;
    const QSizeF size(400, 300);
    ChartCanvas atOnce;
    const QImage painted = atOnce.image(*chart.layout, ChartGeometry::of(size), 1, 1, ColorScheme::dark).copy();

    ChartCanvas swept;
    swept.image(*chart.layout, ChartGeometry::of(size), 1, 0.5, ColorScheme::dark);
    // The shadow is cast while the sweep runs; give it the time a sweep takes.
    QTest::qWait(700);
    const QImage& atRest = swept.image(*chart.layout, ChartGeometry::of(size), 1, 1, ColorScheme::dark);
    ASSERT_EQ(atRest.size(), painted.size());
    EXPECT_LE(largestDifference(atRest, painted), 1);
}

// The shadow cast is that of the chart at rest: it fades in over the sweep's last fifth,
// under the swept part only.
TEST(ChartCanvasShadow, ShowsUnderTheSweptPartOnlyOverTheSweepsLastFifth)
{
    ChartFixture chart;
    const QSizeF size(400, 300);
    ChartCanvas canvas;
    // Just outside the first ring where nothing lies beyond it, in its shadow: over the big
    // file (swept at 0.9) and over the free band that closes the ring (not yet).
    const double beyond = SunburstLayout::radii(150, 1, chart.layout->ringCount()).outer + 3;
    const auto shadowAt = [&](const QImage& image, double turn) {
        const QPointF at = pointAt(size, beyond, SunburstLayout::startAngle + turn * 2 * std::numbers::pi) -
                           canvas.area().topLeft();
        return image.pixelColor(at.toPoint()).alpha();
    };
    const Segment& iso = chart.segment("/data/big.iso");
    const double overIso = ((iso.start + iso.end) / 2 - SunburstLayout::startAngle) / (2 * std::numbers::pi);
    const double overFree = 0.97;
    EXPECT_EQ(shadowAt(canvas.image(*chart.layout, ChartGeometry::of(size), 1, 0.5, ColorScheme::dark), overIso), 0) << "none before 0.8";
    // Frames at least 0.001 apart are painted again, until the shadow has been cast.
    double reveal = 0.9;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shadowAt(canvas.image(*chart.layout, ChartGeometry::of(size), 1, reveal += 0.001, ColorScheme::dark), overIso) > 0; },
        5000));
    const QImage late = canvas.image(*chart.layout, ChartGeometry::of(size), 1, reveal += 0.001, ColorScheme::dark);
    const QImage& atRest = canvas.image(*chart.layout, ChartGeometry::of(size), 1, 1, ColorScheme::dark);
    EXPECT_GT(shadowAt(atRest, overFree), 0);
    EXPECT_EQ(shadowAt(late, overFree), 0) << "nothing under the part still to come";
    EXPECT_LT(shadowAt(late, overIso), shadowAt(atRest, overIso)) << "fully dark at rest only";
}

// ---- Written straight into the painter's pixels ----

// Paints a canvas as the chart view does: straight into the painter's pixels where they may
// be written, or through the painter.
class CanvasProbe : public QWidget {
public:
    CanvasProbe(const SunburstLayout& layout, double pixelRatio)
        : layout_(layout)
        , pixelRatio_(pixelRatio)
    {
        resize(viewSize);
    }
    // Renders the frame at `reveal` into `image` (its `region` only), straight or not.
    void renderInto(QImage& image, const QRegion& region, double reveal, bool straight)
    {
        reveal_ = reveal;
        straight_ = straight;
        render(&image, QPoint(), region);
    }
    bool wroteStraight = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const ChartGeometry geometry = ChartGeometry::of(size());
        const QPointF at = ChartCanvas::areaOf(geometry, pixelRatio_, ColorScheme::dark).topLeft();
        const auto target = straight_ ? PainterPixels::of(painter, at, pixelRatio_) : std::nullopt;
        if (target)
            canvas_.paint(*target, layout_, geometry, pixelRatio_, reveal_, ColorScheme::dark);
        else
            painter.drawImage(at, canvas_.image(layout_, geometry, pixelRatio_, reveal_, ColorScheme::dark));
        wroteStraight = bool(target);
    }

private:
    const SunburstLayout& layout_;
    double pixelRatio_;
    double reveal_ = 1;
    bool straight_ = false;
    ChartCanvas canvas_;
};

struct StraightCase {
    const char* what;
    double reveal;
    double pixelRatio;
    bool wholeView; // else two parts of it, one narrower than the chart
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
};

void PrintTo(const StraightCase& c, std::ostream* out)
{
    *out << c.what;
}

class ChartStraightTest : public ::testing::TestWithParam<StraightCase> {};

// Written straight, a frame is what drawing the canvas through the painter gives, and it
// touches nothing outside the region being painted.
TEST_P(ChartStraightTest, AFrameWrittenStraightIsTheCanvasDrawnThroughThePainter)
{
    const StraightCase& c = GetParam();
    ChartFixture chart;
    const QRegion region = c.wholeView ? QRegion(QRect(QPoint(0, 0), viewSize))
                                       : QRegion(0, 0, 600, 150) + QRegion(250, 150, 120, 250);
    const QColor untouched(12, 200, 40);
    CanvasProbe probe(*chart.layout, c.pixelRatio);
    const auto blank = [&] {
        QImage image(viewSize * c.pixelRatio, c.format);
        image.setDevicePixelRatio(c.pixelRatio);
        image.fill(untouched);
        return image;
    };
    // The chart at rest waits for its shadow: both frames below find it cast.
    QImage atRest = blank();
    probe.renderInto(atRest, region, 1, false);
    QImage straight = blank();
    probe.renderInto(straight, region, c.reveal, true);
    ASSERT_TRUE(probe.wroteStraight);
    QImage drawn = blank();
    probe.renderInto(drawn, region, c.reveal, false);
    EXPECT_LE(largestDifference(straight, drawn), 2);
    EXPECT_GT(largestDifference(straight, QImage(straight.size(), straight.format())), 16) << "a chart was drawn";
    for (const QPoint outside : {QPoint(10, 300), QPoint(590, 390), QPoint(240, 200)}) {
        if (region.contains(outside))
            continue;
        EXPECT_EQ(straight.pixelColor(outside * c.pixelRatio), untouched) << outside.x() << ", " << outside.y();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ChartStraightTest,
    ::testing::Values(StraightCase{"early in the sweep", 0.3, 1, true},
                      StraightCase{"as the shadow fades in", 0.85, 1, true},
                      StraightCase{"near the end of the sweep", 0.97, 2, true},
                      StraightCase{"in an opaque window, as the shadow fades in", 0.9, 2, true, QImage::Format_RGB32},
                      StraightCase{"at rest", 1, 2, true},
                      StraightCase{"in parts, early in the sweep", 0.3, 2, false},
                      StraightCase{"in parts, as the shadow fades in", 0.9, 1, false},
                      StraightCase{"in parts, at rest", 1, 1, false}),
    [](const auto& info) { return caseName(info.param.what); });

} // namespace
