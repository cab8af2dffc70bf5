/*
 * Checks the three pure pieces of a Trash record: the encoded path, the record text with its date,
 * and the names tried for an item in the Trash. Each is compared with literal results from a table
 * or a short loop. Names and paths are treated as bytes, so some cases are not valid UTF-8.
 */
#include "Platform/TrashInfo.h"

#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

namespace {

TEST(TrashInfo, PathsArePercentEncodedByteByByte)
{
    const struct {
        const char* path;
        const char* encoded;
    } cases[] = {
        {"/home/a/plain-name_1.txt", "/home/a/plain-name_1.txt"},
        {"/home/a/with space", "/home/a/with%20space"},
        {"/home/a/100%", "/home/a/100%25"},
        {"/home/a/two\nlines", "/home/a/two%0Alines"},
        {"/home/a/été", "/home/a/%C3%A9t%C3%A9"},
        {"/home/a/\xff\xfe", "/home/a/%FF%FE"},
        {"/home/a/a=b&c#d?e+f", "/home/a/a%3Db%26c%23d%3Fe%2Bf"},
        {"/home/a/keep!~*'().", "/home/a/keep!~*'()."},
        {"relative/path", "relative/path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrashInfo::encodePath(c.path), c.encoded) << c.path;
}

TEST(TrashInfo, TheRecordHoldsTheEncodedPathAndTheLocalDeletionDate)
{
    for (const char* zone : {"UTC", "Pacific/Auckland", "America/New_York"}) {
        // The variable lasts for one turn of the loop. The C library reads it at tzset, which is
        // why tzset is called again after the loop, once the old value is back.
        ScopedEnvironment environment{{"TZ", zone}};
        ::tzset();
        std::tm when{};
        when.tm_year = 2024 - 1900;
        when.tm_mon = 6;
        when.tm_mday = 14;
        when.tm_hour = 23;
        when.tm_min = 5;
        when.tm_sec = 9;
        // Lets mktime work out whether summer time applies: on 14 July it does in New York but not
        // in Auckland. A fixed value could shift the hour in one of them.
        when.tm_isdst = -1;
        const std::time_t deleted = std::mktime(&when); // the same wall-clock time in every zone
        EXPECT_EQ(TrashInfo::record("/home/a/x y", deleted),
                  "[Trash Info]\nPath=/home/a/x%20y\nDeletionDate=2024-07-14T23:05:09\n")
            << zone;
    }
    ::tzset();
}

TEST(TrashInfo, CandidateNamesKeepTheExtensionAndFitBesideTheSuffix)
{
    // Room left for the name in bytes. With a NAME_MAX of 255 and a ten-byte suffix such as
    // ".trashinfo", that is 245.
    constexpr size_t longest = NAME_MAX - TrashInfo::suffix.size();
    const std::string longStem(300, 'x');
    // One byte too long: longest - 5, plus two for "é", plus four for ".txt". Dropping only one
    // byte would split "é", so both go and the result ends one byte below the limit.
    const std::string accented = std::string(longest - 5, 'a') + "é.txt"; // the cut falls inside "é"
    // Not UTF-8 (a name from an old Latin-1 disk): no character to keep whole, the cut stays.
    const std::string latin1(250, '\xa0');
    const struct {
        std::string name;
        // Attempt 0 keeps the name and attempt n inserts n + 1 before the last extension, so 9
        // gives "report.10.pdf". A leading dot starts no extension, hence ".bashrc.2".
        int attempt;
        std::string expected;
    } cases[] = {
        {"report.pdf", 0, "report.pdf"},
        {"report.pdf", 1, "report.2.pdf"},
        {"report.pdf", 9, "report.10.pdf"},
        {"archive.tar.gz", 1, "archive.tar.2.gz"},
        {".bashrc", 1, ".bashrc.2"},
        {"no-extension", 2, "no-extension.3"},
        {"dots.", 1, "dots.2."},
        {longStem + ".txt", 0, std::string(longest - 4, 'x') + ".txt"},
        {longStem + ".txt", 1, std::string(longest - 6, 'x') + ".2.txt"},
        {accented, 0, std::string(longest - 5, 'a') + ".txt"},
        {latin1, 0, std::string(longest, '\xa0')},
        {latin1, 1, std::string(longest - 2, '\xa0') + ".2"},
    };
    for (const auto& c : cases) {
        const std::string name = TrashInfo::candidateName(c.name, c.attempt);
        EXPECT_EQ(name, c.expected) << c.name.substr(0, 20) << " attempt " << c.attempt;
        EXPECT_LE(name.size() + TrashInfo::suffix.size(), size_t(NAME_MAX));
    }
}

} // namespace
