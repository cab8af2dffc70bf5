/*
 * Checks that twoDecimals prints a double with exactly two digits after a point, without grouping,
 * and that the process locale does not change the result.
 */
#include "Model/TwoDecimals.h"
#include "Support/FrenchNumbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

TEST(TwoDecimals, TwoDecimalsAndAPointWithoutGrouping)
{
    // The product 0.215 * 0.94 * 320 is about 64.672, so it rounds down to 64.67.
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
        EXPECT_EQ(twoDecimals(c.value), c.text) << c.value;
    // The largest double has 309 digits before the point; the point and two decimals add 3, so a
    // short fixed buffer would cut the text.
    EXPECT_EQ(twoDecimals(std::numeric_limits<double>::max()).size(), 309u + 3u);
}

TEST(TwoDecimals, ThePointStaysUnderAFrenchProcessLocale)
{
    FrenchNumbers french;
    if (!french.active())
        GTEST_SKIP() << "no French locale installed";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.2f", 2.5);
    ASSERT_STREQ(printed, "2,50") << "the locale should change printf, or this test proves nothing";
    EXPECT_EQ(twoDecimals(2.5), "2.50");
    EXPECT_EQ(twoDecimals(300.8), "300.80");
}
