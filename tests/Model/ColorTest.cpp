/*
 * Checks colour conversion between HSB and RGB, the handling of components that are out of range
 * or not numbers, the choice between light and dark variants, and the hex text. One table of known
 * colours drives both directions, so fromHSB() and toHSB() are held to the same pairs. Components
 * run from 0 to 1, and a hue of 1 is a whole turn.
 */
#include "Model/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The 1e-12 margin absorbs rounding from hues such as 1/3. Alpha takes no part in the conversion,
// so it gets a tighter check.
void expectNear(const Color& actual, const Color& expected, const char* what)
{
    EXPECT_NEAR(actual.red, expected.red, 1e-12) << what;
    EXPECT_NEAR(actual.green, expected.green, 1e-12) << what;
    EXPECT_NEAR(actual.blue, expected.blue, 1e-12) << what;
    EXPECT_DOUBLE_EQ(actual.alpha, expected.alpha) << what;
}

// Hue is compared as a plain number: 0 and 1 would count as different although both are red.
void expectNear(const Hsb& actual, const Hsb& expected, const char* what)
{
    EXPECT_NEAR(actual.hue, expected.hue, 1e-12) << what;
    EXPECT_NEAR(actual.saturation, expected.saturation, 1e-12) << what;
    EXPECT_NEAR(actual.brightness, expected.brightness, 1e-12) << what;
}

// Greys carry hue 0 and saturation 0, the values toHSB() must pick when no hue exists. For dim
// orange the largest component is 0.8, the smallest 0.8 × (1 - 0.5) = 0.4, and hue 1/12 lies
// halfway from red to yellow, so green is 0.6.
const struct {
    const char* name;
    Hsb hsb;
    Color rgb;
} knownColors[] = {
    {"red", {0, 1, 1}, {1, 0, 0}},
    {"yellow", {1.0 / 6, 1, 1}, {1, 1, 0}},
    {"green", {1.0 / 3, 1, 1}, {0, 1, 0}},
    {"cyan", {0.5, 1, 1}, {0, 1, 1}},
    {"blue", {2.0 / 3, 1, 1}, {0, 0, 1}},
    {"magenta", {5.0 / 6, 1, 1}, {1, 0, 1}},
    {"grey", {0, 0, 0.5}, {0.5, 0.5, 0.5}},
    {"black", {0, 0, 0}, {0, 0, 0}},
    {"white", {0, 0, 1}, {1, 1, 1}},
    {"dim orange", {1.0 / 12, 0.5, 0.8}, {0.8, 0.6, 0.4}},
};

} // namespace

TEST(Color, FromHSBGivesTheKnownColours)
{
    for (const auto& c : knownColors)
        expectNear(Color::fromHSB(c.hsb.hue, c.hsb.saturation, c.hsb.brightness), c.rgb, c.name);
}

TEST(Color, ToHSBGivesTheKnownComponents)
{
    for (const auto& c : knownColors)
        expectNear(c.rgb.toHSB(), c.hsb, c.name);
}

TEST(Color, HueWrapsAroundTheCircle)
{
    expectNear(Color::fromHSB(1, 1, 1), {1, 0, 0}, "hue 1 is red");
    expectNear(Color::fromHSB(1.0 + 1.0 / 3, 1, 1), {0, 1, 0}, "hue 4/3 is green");
    expectNear(Color::fromHSB(-1.0 / 3, 1, 1), {0, 0, 1}, "hue -1/3 is blue");
    // Just below a whole turn: red with a touch of blue, never out of range.
    const Hsb nearlyRed = Color::fromHSB(0.999, 1, 1).toHSB();
    // Blue slightly exceeds green here, which puts the raw angle just below 0; a whole turn must
    // be added to get 0.999 back.
    EXPECT_NEAR(nearlyRed.hue, 0.999, 1e-12);
}

TEST(Color, HSBRoundTripsKeepEveryComponent)
{
    // Saturation and brightness stay above 0 in each sample, because a grey or black would lose
    // its hue on the way.
    const Hsb samples[] = {
        {0.335, 0.55, 0.91}, {0.585, 0.772, 0.748}, {0.6, 0.04, 0.7}, {0.95, 0.3, 0.99}, {0.1, 1, 0.2}, {0.75, 0.8, 0.73},
    };
    for (const Hsb& hsb : samples) {
        const Color color = Color::fromHSB(hsb.hue, hsb.saturation, hsb.brightness, 0.5);
        EXPECT_DOUBLE_EQ(color.alpha, 0.5);
        expectNear(color.toHSB(), hsb, "round trip");
    }
}

TEST(Color, SaturationAndBrightnessAreClamped)
{
    expectNear(Color::fromHSB(0, 2, 1.5), {1, 0, 0}, "above 1");
    expectNear(Color::fromHSB(0.5, -1, 0.4), {0.4, 0.4, 0.4}, "negative saturation");
}

TEST(Color, ValuesThatAreNoNumbersGiveAColourAllTheSame)
{
    // An angle worked out from a total of 0 bytes is 0/0: the colour must stay defined.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    expectNear(Color::fromHSB(nan, 1, 1), {1, 0, 0}, "NaN hue is red");
    expectNear(Color::fromHSB(-inf, 1, 1), {1, 0, 0}, "infinite hue is red");
    expectNear(Color::fromHSB(0.5, nan, 0.4), {0.4, 0.4, 0.4}, "NaN saturation is grey");
    expectNear(Color::fromHSB(0.5, 1, nan), {0, 0, 0}, "NaN brightness is black");
    // NaN becomes 00 and infinity is clamped to ff.
    EXPECT_EQ((Color{nan, 1, inf}).hexString(), "#00ffff");
}

TEST(ColorPair, ResolvesTheVariantOfTheScheme)
{
    const ColorPair pair{{0.9, 0.9, 0.9}, {0.1, 0.2, 0.3}};
    // Comparing addresses shows that resolve() returns a reference into the pair, not a copy, so
    // the result is valid only while the pair lives.
    EXPECT_EQ(&pair.resolve(ColorScheme::light), &pair.light);
    EXPECT_EQ(&pair.resolve(ColorScheme::dark), &pair.dark);
}

TEST(Color, HexStringRoundsHalfAwayFromZeroAndClamps)
{
    // Each component is multiplied by 255 and rounded: 0.533 gives 135.915, so 136, which is 88 in
    // hex.
    const struct {
        Color color;
        const char* hex;
    } cases[] = {
        {{0.5, 0.5, 0.5}, "#808080"}, // 127.5 rounds up
        {{1.2, -0.1, 1.0}, "#ff00ff"},
        {{0.0, 0.2, 0.4, 0.3}, "#003366"}, // alpha ignored
        {{0.533, 0.573, 0.639}, "#8892a3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.color.hexString(), c.hex);
}
