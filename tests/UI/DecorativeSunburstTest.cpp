/*
 * Checks an ornament of three turning rings of wedges in two stages. The first tests call the
 * geometry, angle, colour and clock functions directly and compare them with worked figures. The
 * widget tests then rely on those same functions: the drawing test grabs a window, works out where
 * a wedge must lie at the moment its own clock gives, and reads the pixel there. The last test
 * leaves the ornament its own clock and follows only whether it animates and paints as it is shown
 * and hidden.
 */
#include "UI/Style/DecorativeRings.h"
#include "UI/Style/DecorativeSunburst.h"
#include "UI/UiFixtures.h"

#include "Desktop/QtColor.h"

#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// ---- The rings as geometry ----

TEST(DecorativeRings, ThreeRingsOfSixElevenAndSeventeenWedgesWithTheirRadiiAndGaps)
{
    // Radii are in points. As shares of R = 60 they run from 0.30 to 0.52, 0.54 to 0.74 and 0.76
    // to 0.96, which leaves 1.2 points free between neighbouring rings and 2.4 outside the last.
    struct Case {
        int ring;
        int wedges;
        double inner;
        double outer;
    };
    // An ornament of 120 points: R is 60.
    const Case cases[] = {{0, 6, 18.0, 31.2}, {1, 11, 32.4, 44.4}, {2, 17, 45.6, 57.6}};
    for (const Case& c : cases) {
        const std::vector<DecorativeRings::Wedge> wedges = DecorativeRings::ringAtRest(c.ring, 60, ColorScheme::dark);
        // An assertion that stops the test, because the loop below indexes as many wedges as the
        // case expects.
        ASSERT_EQ(int(wedges.size()), c.wedges);
        const double step = 2 * pi / c.wedges;
        for (int k = 0; k < c.wedges; ++k) {
            SCOPED_TRACE(testing::Message() << "ring " << c.ring << " wedge " << k);
            EXPECT_NEAR(wedges[size_t(k)].inner, c.inner, 1e-9);
            EXPECT_NEAR(wedges[size_t(k)].outer, c.outer, 1e-9);
            EXPECT_NEAR(wedges[size_t(k)].start, k * step, 1e-9);
            // A wedge fills 0.82 of its step and the rest is the gap after it: with six wedges the
            // step is 60 degrees, the wedge 49.2 and the gap 10.8.
            EXPECT_NEAR(wedges[size_t(k)].end - wedges[size_t(k)].start, 0.82 * step, 1e-9);
        }
    }
}

TEST(DecorativeRings, EachRingStartsFurtherOnAndTurnsAtItsOwnSpeedWithinOneTurn)
{
    // The angles follow from 0.4 rad of head start a ring and speeds of 0.1, -0.07 and 0.05 rad a
    // second. Ring 1 after ten seconds is at 0.4 - 0.7 = -0.3, which is brought back into the turn
    // as 2 pi - 0.3.
    const struct {
        double seconds;
        int ring;
        double angle;
    } cases[] = {
        {0, 0, 0.0},
        {0, 1, 0.4},
        {0, 2, 0.8},
        // Ten seconds on: the inner ring 1 rad clockwise, the middle one 0.7 back, the outer 0.5 on.
        {10, 0, 1.0},
        {10, 1, 2 * pi - 0.3},
        {10, 2, 1.3},
        // The clock counts hundreds of millions of seconds; the angle stays within one turn.
        {(2 * pi * 1e7 + 0.5) / 0.1, 0, 0.5},
        {(2 * pi * 1e7 + 0.5) / 0.05, 2, 1.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, ring " << c.ring);
        // Looser than the 1e-9 used for the geometry: near 6.3e7 rad neighbouring doubles lie
        // about 7e-9 apart, so the reduction to one turn cannot keep nine decimals.
        EXPECT_NEAR(DecorativeRings::baseAngle(c.ring, c.seconds), c.angle, 1e-6);
    }
}

TEST(DecorativeRings, ColoursFollowTheHueOfTheirPlaceAndTheSchemesRecipe)
{
    struct Case {
        int ring;
        int wedge;
        ColorScheme scheme;
        double hue;
        double saturation;
        double brightness;
    };
    // The hue is wedge / count + 0.665, less 1 when it passes 1, whatever the ring: wedge 5 of 11
    // gives 0.455 + 0.665 - 1 = 0.12. From one ring to the next outward, the light scheme gains
    // 0.03 of saturation and loses 0.03 of brightness, while the dark one loses 0.088 and gains
    // 0.048.
    const Case cases[] = {
        {0, 0, ColorScheme::light, 0.665, 0.55, 0.91},
        {0, 0, ColorScheme::dark, 0.665, 0.772, 0.748},
        // 3/6 + 0.33 + 0.335 passes 1 and wraps round.
        {0, 3, ColorScheme::light, 0.165, 0.55, 0.91},
        {1, 5, ColorScheme::dark, 5.0 / 11 + 0.665 - 1, 0.684, 0.796},
        {2, 16, ColorScheme::light, 16.0 / 17 + 0.33 - 1 + 0.335, 0.61, 0.85},
        {2, 16, ColorScheme::dark, 16.0 / 17 + 0.33 - 1 + 0.335, 0.596, 0.844},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ring " << c.ring << " wedge " << c.wedge << " scheme " << int(c.scheme));
        const Color seen = DecorativeRings::colorOf(c.ring, c.wedge, c.scheme);
        const Color expected = Color::fromHSB(c.hue, c.saturation, c.brightness);
        EXPECT_NEAR(seen.red, expected.red, 1e-9);
        EXPECT_NEAR(seen.green, expected.green, 1e-9);
        EXPECT_NEAR(seen.blue, expected.blue, 1e-9);
        EXPECT_EQ(seen.alpha, 1);
    }
}

TEST(DecorativeRings, TheClockCountsFromTheFirstOfJanuary2001)
{
    EXPECT_EQ(DecorativeRings::secondsAt(QDateTime::fromString("2001-01-01T00:00:00Z", Qt::ISODate)), 0);
    // Exact equality holds because a quarter of a second has an exact binary form. The case after
    // it is midnight UTC written with an offset, so it fails if the offset is ignored.
    EXPECT_EQ(DecorativeRings::secondsAt(QDateTime::fromString("2001-01-02T00:00:00.250Z", Qt::ISODate)), 86400.25);
    EXPECT_EQ(DecorativeRings::secondsAt(QDateTime::fromString("2001-01-01T01:00:00+01:00", Qt::ISODate)), 0);
}

// ---- The widget ----

// An ornament of 120 points in a column, with a plain block laid out under it.
struct Column {
    Column()
    {
        window.setAutoFillBackground(true);
        // A palette made from one colour uses it for the window role too, so the fill is exactly
        // `background` and the pixels can be compared with it.
        window.setPalette(QPalette(background));
        auto* layout = new QVBoxLayout(&window);
        // The wide margins leave bare background round the ornament, where a shadow that falls
        // past its square can be seen.
        layout->setContentsMargins(60, 60, 60, 60);
        layout->setSpacing(10);
        layout->addWidget(ornament, 0, Qt::AlignHCenter);
        block->setAutoFillBackground(true);
        block->setPalette(QPalette(blockColor));
        block->setFixedSize(200, 30);
        layout->addWidget(block, 0, Qt::AlignHCenter);
        layout->addStretch();
        window.resize(300, 360);
        // The clock reads `seconds` at the time of the call, through this object, so the drawn
        // moment is fixed and the test can work out the same angles.
        ornament->setClock([this] { return seconds; });
    }

    // The window's picture at the ornament's point at `radius` from its centre, direction `angle`.
    QColor at(const QImage& picture, double radius, double angle) const
    {
        // Taken as a QRectF, because the centre of an integer QRect of even size is rounded to
        // half a point off. As y grows downwards, a growing angle turns clockwise. The result
        // indexes pixels, so the picture must have one pixel a point.
        const QPointF centre = QRectF(ornament->geometry()).center();
        return picture.pixelColor(
            QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)).toPoint());
    }

    QColor background{255, 255, 255};
    QColor blockColor{40, 120, 200};
    double seconds = 10;
    QWidget window;
    // Declared after `window`, which must exist to be the parent. The window owns both children
    // and deletes them, so nothing else may.
    DecorativeSunburst* ornament = new DecorativeSunburst(120, &window);
    QWidget* block = new QWidget(&window);
};

// Sum of the differences of the three channels: 0 for the same colour, 3 between black and white.
double distance(const QColor& a, const QColor& b)
{
    return std::abs(a.redF() - b.redF()) + std::abs(a.greenF() - b.greenF()) + std::abs(a.blueF() - b.blueF());
}

TEST(DecorativeSunburst, DrawsTheWedgesOfItsClocksMomentWithTheirShadowBeneath)
{
    Column column; // a light palette
    ASSERT_TRUE(showOnScreen(column.window, 1));
    EXPECT_EQ(column.ornament->size(), QSize(120, 120)) << "the layout's square";
    const QImage picture = column.window.grab().toImage();

    for (int ring = 0; ring < 3; ++ring) {
        const double turned = DecorativeRings::baseAngle(ring, column.seconds);
        for (const DecorativeRings::Wedge& wedge : DecorativeRings::ringAtRest(ring, 60, ColorScheme::light)) {
            SCOPED_TRACE(testing::Message() << "ring " << ring << " at " << wedge.start);
            const double middleRadius = (wedge.inner + wedge.outer) / 2;
            // The middle of the wedge, both along the radius and round the ring, keeps the sample
            // away from its softened edges.
            const QColor seen = column.at(picture, middleRadius, turned + (wedge.start + wedge.end) / 2);
            // At 0.9 over the background (a little darkened by the shadow beneath).
            EXPECT_LT(distance(seen, toQColor(wedge.color)), 0.15);
            // The gap after the wedge shows the background in the shadow, not the wedge.
            const double sweep = wedge.end - wedge.start;
            // The sweep is 0.82 of a step, so this factor makes 0.09 of a step: the middle of the
            // 0.18 gap. In the inner ring that is 5.4 degrees past the wedge's end.
            const QColor gap = column.at(picture, middleRadius, turned + wedge.end + sweep * (0.09 / 0.82));
            EXPECT_GT(distance(gap, toQColor(wedge.color)), 0.2);
            EXPECT_LT(gap.lightnessF(), column.background.lightnessF());
        }
    }

    // The shadow falls past the square: darker just below it, nothing far away.
    const QRect square = column.ornament->geometry();
    // bottom() is the last row inside the square, so this is the fourth row below it. It falls in
    // the 10 points of spacing, before the block begins and covers the shadow.
    const QColor below = picture.pixelColor(square.center().x(), square.bottom() + 4);
    EXPECT_LT(below.lightnessF(), column.background.lightnessF() - 0.05);
    EXPECT_EQ(picture.pixelColor(square.right() + 50, square.top()), column.background);
    // The block laid out under the ornament lies over its shadow.
    EXPECT_EQ(picture.pixelColor(column.block->geometry().center()), column.blockColor);
}

TEST(DecorativeSunburst, TurnsOnlyWhileItIsOnScreen)
{
    QStackedWidget pages;
    auto* page = new QWidget(&pages);
    auto* ornament = new DecorativeSunburst(150, page);
    auto* other = new QWidget(&pages);
    pages.addWidget(page);
    pages.addWidget(other);
    pages.resize(400, 400);
    EXPECT_FALSE(ornament->isAnimating()) << "never shown";
    ASSERT_TRUE(showOnScreen(pages, 1));
    EXPECT_TRUE(ornament->isAnimating());

    const long before = ornament->framesPainted();
    // Three more frames are asked for, so that a lone repaint caused by the showing does not pass
    // for a turning ornament.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ornament->framesPainted() > before + 2; }, 5000));

    // The state is read straight after the call, with no wait: the ornament must stop and start on
    // the hide and show events themselves, not at some later frame.
    pages.setCurrentWidget(other);
    EXPECT_FALSE(ornament->isAnimating()) << "its page is hidden";
    pages.setCurrentWidget(page);
    EXPECT_TRUE(ornament->isAnimating());

    pages.showMinimized();
    EXPECT_FALSE(ornament->isAnimating()) << "the window is minimised";
    pages.showNormal();
    EXPECT_TRUE(ornament->isAnimating());

    pages.hide();
    EXPECT_FALSE(ornament->isAnimating()) << "the window is hidden";
    // The count is taken once the window is hidden, and the wait gives a timer that was still
    // running the time to add to it.
    const long hidden = ornament->framesPainted();
    QTest::qWait(150);
    EXPECT_EQ(ornament->framesPainted(), hidden);
}

} // namespace
