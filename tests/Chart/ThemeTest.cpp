/*
 * Pins the theme's colours to literal numbers, so any change of a palette value has to be repeated
 * here. The palette case compares both halves of every pair in its table; the outline and glow
 * cases go through the calls that take an explicit scheme. The last case checks that the bands
 * closing a disk's ring take their colours from that same palette and are left out when they hold
 * no bytes. Colours are compared exactly, without a tolerance.
 */
#include "Chart/Theme.h"

#include "Model/Localization.h"
#include "Chart/SunburstLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// GoogleTest finds this by argument-dependent lookup when a comparison of two colours fails, so it
// stays in the global namespace beside Color and not in the unnamed one below.
static void PrintTo(const Color& c, std::ostream* out)
{
    *out << "(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

namespace {

TEST(Theme, PaletteHoldsBothVariantsOfEveryColour)
{
    // Only hairline and stroke give a fourth number, their opacity; the other rows leave it to
    // Color's default. The name is there to tell which row failed, since one loop checks them all.
    const struct {
        const char* name;
        const ColorPair& pair;
        ColorPair expected;
    } cases[] = {
        {"bg", Theme::bg(), {{0.945, 0.953, 0.969}, {0.086, 0.096, 0.114}}},
        {"bgElevated", Theme::bgElevated(), {{1, 1, 1}, {0.11, 0.122, 0.145}}},
        {"panel", Theme::panel(), {{0.925, 0.933, 0.949}, {0.129, 0.141, 0.169}}},
        {"hairline", Theme::hairline(), {{0, 0, 0, 0.09}, {1, 1, 1, 0.07}}},
        {"stroke", Theme::stroke(), {{0, 0, 0, 0.16}, {1, 1, 1, 0.12}}},
        {"text", Theme::text(), {{0.106, 0.118, 0.141}, {0.918, 0.933, 0.96}}},
        {"textDim", Theme::textDim(), {{0.337, 0.369, 0.42}, {0.596, 0.639, 0.706}}},
        {"textFaint", Theme::textFaint(), {{0.545, 0.58, 0.635}, {0.4, 0.435, 0.494}}},
        {"accent", Theme::accent(), {{0.043, 0.545, 0.361}, {0.29, 0.78, 0.56}}},
        {"growth", Theme::growth(), {{0.761, 0.29, 0.075}, {0.925, 0.478, 0.31}}},
        {"destructive", Theme::destructive(), {{1, 0.231, 0.188}, {1, 0.271, 0.227}}},
        {"systemVolumesBand", Theme::systemVolumesBand(), {{0.667, 0.698, 0.749}, {0.451, 0.482, 0.533}}},
        {"unmeasuredBand", Theme::unmeasuredBand(), {{0.753, 0.78, 0.82}, {0.353, 0.384, 0.439}}},
        {"freeBand", Theme::freeBand(), {{0.835, 0.855, 0.882}, {0.247, 0.275, 0.322}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.pair.resolve(ColorScheme::light), c.expected.light) << c.name;
        EXPECT_EQ(c.pair.resolve(ColorScheme::dark), c.expected.dark) << c.name;
    }
}

TEST(Theme, OutlineForAnExplicitSchemeKeepsItsOpacity)
{
    EXPECT_EQ(Theme::stroke(ColorScheme::light), (Color{0, 0, 0, 0.16}));
    EXPECT_EQ(Theme::stroke(ColorScheme::dark), (Color{1, 1, 1, 0.12}));
    // The picture's hex text drops the opacity: a black outline on light, white on dark.
    EXPECT_EQ(Theme::stroke(ColorScheme::light).hexString(), "#000000");
    EXPECT_EQ(Theme::stroke(ColorScheme::dark).hexString(), "#ffffff");
}

TEST(Theme, BackgroundGlowIsFaintInTheDark)
{
    const Theme::Glow dark = Theme::backgroundGlow(ColorScheme::dark);
    const Theme::Glow light = Theme::backgroundGlow(ColorScheme::light);
    EXPECT_EQ(dark.centre, (Color{1, 1, 1, 0.045}));
    EXPECT_EQ(light.centre, (Color{1, 1, 1, 0.6}));
    // Both schemes share one geometry: only the opacity of the white centre differs, 0.045 against
    // 0.6.
    for (const Theme::Glow& glow : {dark, light}) {
        EXPECT_EQ(glow.centreX, 0.32);
        EXPECT_EQ(glow.centreY, 0.18);
        EXPECT_EQ(glow.startRadius, 40);
        EXPECT_EQ(glow.endRadius, 720);
    }
}

} // namespace

TEST(TrailingDiskBands, InOrderOnlyWithBytesInTheSchemesColours)
{
    // Three different amounts, so that two swapped arguments would show: the 20 in the middle must
    // come back as the size of the unmeasured band.
    const auto all = trailingDiskBands(10, 20, 30, ColorScheme::dark);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].kind, Segment::Kind::systemVolumes);
    EXPECT_EQ(all[1].kind, Segment::Kind::unmeasured);
    EXPECT_EQ(all[2].kind, Segment::Kind::free);
    EXPECT_EQ(all[1].size, 20);
    EXPECT_EQ(all[2].color, Theme::freeBand().dark);

    // Zero and negative amounts give no band. Of 0, -4 and 7 only the 7 remains, so the free band
    // moves up to index 0.
    const auto freeOnly = trailingDiskBands(0, -4, 7, ColorScheme::light);
    ASSERT_EQ(freeOnly.size(), 1u);
    EXPECT_EQ(freeOnly[0].name, translated("Espace libre"));
    EXPECT_EQ(freeOnly[0].color, Theme::freeBand().light);
    EXPECT_TRUE(trailingDiskBands(0, 0, 0, ColorScheme::dark).empty());
}
