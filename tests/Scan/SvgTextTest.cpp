/*
 * Checks how numbers and text are prepared for SVG: numbers get two decimals and a point, text is
 * escaped into characters XML accepts. Tables hold the plain cases. The process locale, the
 * largest double and strings built byte by byte have checks of their own.
 */
#include "Scan/SvgText.h"
#include "Support/FrenchNumbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

TEST(SvgText, NumbersHaveTwoDecimalsAndAPoint)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {640, "640.00"},
        {320, "320.00"},
        {0.215 * 0.94 * 320, "64.67"},
        {300.8, "300.80"},
        {0, "0.00"},
        {-12.345678, "-12.35"},
        {1234567.891, "1234567.89"}, // no grouping
        {0.125, "0.12"},             // an exact tie rounds to even, as printf does
        {0.375, "0.38"},
        {0.005, "0.01"},             // 0.005 is stored a little above the tie
    };
    for (const auto& c : cases)
        EXPECT_EQ(SvgText::number(c.value), c.text) << c.value;
    // The largest double has 309 digits before the point; the point and two decimals make 312
    // characters, none of which may be cut off.
    EXPECT_EQ(SvgText::number(std::numeric_limits<double>::max()).size(), 309u + 3u);
}

TEST(SvgText, NumbersKeepThePointUnderAFrenchProcessLocale)
{
    FrenchNumbers french;
    if (!french.active())
        GTEST_SKIP() << "no French locale installed";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.2f", 2.5);
    ASSERT_STREQ(printed, "2,50") << "the locale should change printf, or this test proves nothing";
    EXPECT_EQ(SvgText::number(2.5), "2.50");
    EXPECT_EQ(SvgText::number(300.8), "300.80");
}

TEST(SvgText, EscapesMarkupCharactersOnly)
{
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"a&b<\"c\">", "a&amp;b&lt;&quot;c&quot;&gt;"},
        {"&amp;", "&amp;amp;"}, // an entity in a name is text, escaped again
        {"l'été", "l'été"},     // apostrophe and accents as they are
        {"", ""},
        {"tab\there", "tab\there"},
        {"line\nfeed\r", "line\nfeed\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SvgText::escaped(c.text), c.escaped) << c.text;
}

TEST(SvgText, CharactersNoXmlMayHoldBecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // The literals are split because the b or c that follows is a hex digit and would be read into
    // the escape. Of the six bytes, 0x01 and 0x1b are replaced; XML 1.0 allows 0x7f.
    EXPECT_EQ(SvgText::escaped(std::string("a\x01" "b\x1b" "c\x7f", 6)), "a" + replacement + "b" + replacement + "c\x7f");
    // The length is given because a plain C string would end at the zero byte.
    EXPECT_EQ(SvgText::escaped(std::string("x\0y", 3)), "x" + replacement + "y");
    // The third sequence already is the replacement character, so it comes out unchanged.
    EXPECT_EQ(SvgText::escaped("\xEF\xBF\xBE|\xEF\xBF\xBF|\xEF\xBF\xBD"), replacement + "|" + replacement + "|" + replacement);
    EXPECT_EQ(SvgText::escaped("\xEF\xBF"), "\xEF\xBF"); // a cut-off sequence is left alone
}
