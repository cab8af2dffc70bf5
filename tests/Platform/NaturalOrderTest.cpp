/*
 * Checks that NaturalOrder compares digit runs as numbers and ignores letter case, with the same
 * outcome under several locales, and that plainCompare keeps these rules by itself.
 */
#include "Platform/NaturalOrder.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    const char* a;
    const char* b;
    int expected;  // sign of compare(a, b)
};

// Plain byte order would fail here: it puts Disk 10 before Disk 9 and Beta before alpha.
const Pair pairs[] = {
    {"Disk 9", "Disk 10", -1},
    {"Disk 10", "Disk 9", 1},
    {"disk 2", "Disk 9", -1},
    {"Disk 10", "disk 11", -1},
    {"x2y", "x10y", -1},
    {"2", "10", -1},
    {"file", "file2", -1},
    {"alpha", "Beta", -1},
    {"Beta", "alpha", 1},
    {"Photos", "photos", 0},
    {"Disk 9", "Disk 9", 0},
};

// A comparison may return any positive or negative number, so only its sign is checked.
int sign(int v) { return (v > 0) - (v < 0); }

void expectOrder(const NaturalOrder& order, const char* label)
{
    for (const Pair& p : pairs)
        EXPECT_EQ(sign(order.compare(p.a, p.b)), p.expected) << label << ": " << p.a << " vs " << p.b;
}

} // namespace

// The "C" locale's collator ignores numeric mode; the order must hold there too.
TEST(NaturalOrder, SameOrderWithAndWithoutTheCollatorsNumericMode)
{
    expectOrder(NaturalOrder(QLocale::c()), "C");
    expectOrder(NaturalOrder(QLocale(QLocale::French, QLocale::France)), "fr_FR");
    expectOrder(NaturalOrder(QLocale(QLocale::English, QLocale::UnitedStates)), "en_US");
}

TEST(NaturalOrder, PlainCompareHandlesLeadingZerosAndLongRuns)
{
    // The two long runs are too large for a 64-bit integer, so converting them to one could not
    // order them.
    const Pair cases[] = {
        {"Disk 007", "Disk 7", 0},
        {"Disk 007", "Disk 8", -1},
        {"v99999999999999999999", "v100000000000000000000", -1},
        {"É", "é", 0},
        {"a1b2", "a1b10", -1},
        {"", "a", -1},
        {"", "", 0},
    };
    for (const Pair& c : cases)
        EXPECT_EQ(sign(NaturalOrder::plainCompare(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
}
