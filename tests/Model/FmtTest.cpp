/*
 * Pins the exact texts that Fmt writes for sizes, counts, percentages and dates in English and
 * French. Most tests walk a table of inputs with the text expected in each language, and make that
 * text inside in(), which switches the shared Localizer for one piece of work. That localizer
 * outlives each test, so a language change is made within withTemporaryLanguage and does not reach
 * the next test.
 */
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Decodes expected texts as UTF-8, so that accents and the no-break spaces U+00A0 and U+202F
// compare as characters.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Runs `format` under `language`; the language and its stored preference come back after.
template <class Format>
auto in(Language language, Format&& format)
{
    // The work's result comes back through the call, so the text is made under `language` but
    // compared after the former language has returned.
    return Localizer::shared().withTemporaryLanguage(language, format);
}

} // namespace

TEST(Fmt, BytesInBothLanguages)
{
    // Units step by 1000, and zero or less gives the zero text. KB shows no decimals, MB one and
    // GB two, without trailing zeros: 1500 is 1.5 KB and reads "2 KB". Rounding can carry into the
    // next unit: 999'950'000 is 999.95 MB, which would round to 1000 MB and so reads "1 GB".
    const struct {
        int64_t bytes;
        const char* english;
        const char* french;
    } cases[] = {
        {0, "Zero KB", "Zéro\u00A0octet"},
        {-5, "Zero KB", "Zéro\u00A0octet"},
        {std::numeric_limits<int64_t>::min(), "Zero KB", "Zéro\u00A0octet"},
        {1, "1 byte", "1\u00A0octet"},
        {2, "2 bytes", "2\u00A0octets"},
        {999, "999 bytes", "999\u00A0octets"},
        {1000, "1 KB", "1\u00A0Ko"},
        {1500, "2 KB", "2\u00A0Ko"},
        {999'499, "999 KB", "999\u00A0Ko"},
        {999'999, "1 MB", "1\u00A0Mo"},
        {1'500'000, "1.5 MB", "1,5\u00A0Mo"},
        {999'950'000, "1 GB", "1\u00A0Go"},
        {2'000'000'000, "2 GB", "2\u00A0Go"},
        {1'234'567'890, "1.23 GB", "1,23\u00A0Go"},
        {1'000'000'000'000, "1 TB", "1\u00A0To"},
        {1'250'000'000'000'000, "1.25 PB", "1,25\u00A0Po"},
        {std::numeric_limits<int64_t>::max(), "9.22 EB", "9,22\u00A0Eo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(in(Language::english, [&] { return Fmt::bytes(c.bytes); }), utf8(c.english)) << c.bytes;
        EXPECT_EQ(in(Language::french, [&] { return Fmt::bytes(c.bytes); }), utf8(c.french)) << c.bytes;
    }
}

TEST(Fmt, BytesHaveExactlyOneWhitespaceBetweenNumberAndUnit)
{
    for (Language language : Languages::allCases) {
        // Powers of 7 reach every unit with uneven digits. The bound of max / 7 keeps the
        // multiplication from overflowing: 7^21 is the last value tested, and 7^22 still fits in
        // int64_t but ends the loop.
        for (int64_t bytes = 1; bytes > 0 && bytes < std::numeric_limits<int64_t>::max() / 7; bytes *= 7) {
            const QString text = in(language, [&] { return Fmt::bytes(bytes); });
            // isSpace() also accepts U+00A0, so the French separator counts like a plain space.
            EXPECT_EQ(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }), 1) << text.toStdString();
        }
    }
}

TEST(Fmt, BytesPartsSplitAtTheNoBreakSpace)
{
    const auto french = in(Language::french, [] { return Fmt::bytesParts(1'500'000); });
    EXPECT_EQ(french.value, "1,5");
    EXPECT_EQ(french.unit, "Mo");

    // The value of zero is a word, so callers cannot read it back as a number.
    const auto zero = in(Language::french, [] { return Fmt::bytesParts(0); });
    EXPECT_EQ(zero.value, utf8("Zéro"));
    EXPECT_EQ(zero.unit, "octet");

    const auto english = in(Language::english, [] { return Fmt::bytesParts(1'234'567'890); });
    EXPECT_EQ(english.value, "1.23");
    EXPECT_EQ(english.unit, "GB");
}

TEST(Fmt, SplitCutsAtTheLastWhitespace)
{
    // Outer and doubled whitespace does not reach the value, yet trailing whitespace is still the
    // last one: "5 KB " is cut after "KB", which leaves the unit empty. Without whitespace the
    // whole text is the value.
    const struct {
        const char* text;
        const char* value;
        const char* unit;
    } cases[] = {
        // A grouped number keeps its grouping: only the last whitespace separates.
        {"1\u202F234\u00A0Go", "1\u202F234", "Go"},
        {"1 234 567 bytes", "1 234 567", "bytes"},
        {"  12\tKB", "12", "KB"},
        {"12  KB", "12", "KB"},
        {"5 KB ", "5 KB", ""},
        {"42", "42", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto parts = Fmt::splitValueAndUnit(utf8(c.text));
        EXPECT_EQ(parts.value, utf8(c.value)) << c.text;
        EXPECT_EQ(parts.unit, utf8(c.unit)) << c.text;
    }
}

TEST(Fmt, CountGroupsThousandsAsTheLocaleWrites)
{
    const struct {
        int64_t value;
        const char* english;
        const char* french;
    } cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1234, "1,234", "1\u202F234"},
        {1'234'567, "1,234,567", "1\u202F234\u202F567"},
        {-1234, "-1,234", "-1\u202F234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(in(Language::english, [&] { return Fmt::count(c.value); }), utf8(c.english)) << c.value;
        EXPECT_EQ(in(Language::french, [&] { return Fmt::count(c.value); }), utf8(c.french)) << c.value;
    }
}

TEST(Fmt, PercentHasOneFractionDigit)
{
    // The input is a fraction of one: 0.12345 is 12.345 % and reads "12.3%". NaN and both
    // infinities have no percentage and give a fixed text instead.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double fraction;
        const char* english;
        const char* french;
    } cases[] = {
        {0.0, "0.0%", "0,0\u202F%"},
        {0.5, "50.0%", "50,0\u202F%"},
        {0.12345, "12.3%", "12,3\u202F%"},
        {1.0, "100.0%", "100,0\u202F%"},
        {nan, "n/a", "n/d"},
        {inf, "n/a", "n/d"},
        {-inf, "n/a", "n/d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(in(Language::english, [&] { return Fmt::percent(c.fraction); }), utf8(c.english)) << c.fraction;
        EXPECT_EQ(in(Language::french, [&] { return Fmt::percent(c.fraction); }), utf8(c.french)) << c.fraction;
    }
}

TEST(Fmt, DateTimeShowsAbbreviatedMonthDayYearHourAndMinute)
{
    // Seconds are cut, not rounded: 16:48:59 stays at minute 48.
    const QDateTime afternoon(QDate(2026, 12, 17), QTime(16, 48, 59), Qt::LocalTime);
    EXPECT_EQ(in(Language::english, [&] { return Fmt::dateTime(afternoon); }), "Dec 17, 2026 at 4:48 PM");
    EXPECT_EQ(in(Language::french, [&] { return Fmt::dateTime(afternoon); }), utf8("17 déc. 2026 à 16:48"));

    // A single-digit hour is padded in French but not in English.
    const QDateTime morning(QDate(2026, 3, 5), QTime(4, 7), Qt::LocalTime);
    EXPECT_EQ(in(Language::english, [&] { return Fmt::dateTime(morning); }), "Mar 5, 2026 at 4:07 AM");
    EXPECT_EQ(in(Language::french, [&] { return Fmt::dateTime(morning); }), utf8("5 mars 2026 à 04:07"));
}

TEST(Fmt, DateTimeIsShownInLocalTime)
{
    const QDateTime local(QDate(2026, 7, 1), QTime(9, 30), Qt::LocalTime);
    // The same instant written three hours further east: 09:30 here becomes 12:30 there. The
    // assertion below proves that the two clock times differ, without which equal texts would show
    // nothing.
    const QDateTime elsewhere = local.toOffsetFromUtc(local.offsetFromUtc() + 3 * 3600);
    ASSERT_NE(elsewhere.time(), local.time());
    for (Language language : Languages::allCases) {
        EXPECT_EQ(in(language, [&] { return Fmt::dateTime(elsewhere); }),
                  in(language, [&] { return Fmt::dateTime(local); }));
    }
}

TEST(Fmt, NextCallFollowsTheLanguage)
{
    Localizer& localizer = Localizer::shared();
    localizer.withTemporaryLanguage(Language::french, [&] {
        EXPECT_EQ(Fmt::bytes(1'500'000), utf8("1,5\u00A0Mo"));
        EXPECT_EQ(Fmt::count(1234), utf8("1\u202F234"));
        EXPECT_EQ(Fmt::percent(std::nan("")), "n/d");
        // Switching in the middle of the work shows that no text or number format is kept from the
        // French calls above. The enclosing call still puts back the language it found.
        localizer.setLanguage(Language::english);
        EXPECT_EQ(Fmt::bytes(1'500'000), "1.5 MB");
        EXPECT_EQ(Fmt::count(1234), "1,234");
        EXPECT_EQ(Fmt::percent(std::nan("")), "n/a");
        EXPECT_TRUE(Fmt::dateTime(QDateTime(QDate(2026, 12, 17), QTime(4, 48))).startsWith("Dec"));
    });
}
