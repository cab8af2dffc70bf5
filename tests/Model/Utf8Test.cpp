#include "Model/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"caf\xE9", "caf\xEF\xBF\xBD"},
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},         // overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"\xE2\x82", "\xEF\xBF\xBD"},                     // truncated: one replacement
        {"\xF0\x9F\x93\x81", "\xF0\x9F\x93\x81"},         // emoji stays
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::sanitize(c.in), c.out) << testing::PrintToString(c.in);
        EXPECT_EQ(Utf8::isValid(c.in), c.in == c.out) << testing::PrintToString(c.in);
    }
}

TEST(Utf8, OnlyTextsCertainlyInComposedFormAreSaidToBe)
{
    const struct {
        const char* text;
        bool composed;
    } cases[] = {
        {"plain ascii", true},
        {"\xC3\xA9t\xC3\xA9", true},               // été, precomposed
        {"e\xCC\x81", false},                       // e + combining acute
        {"\xE6\x96\x87\xE4\xBB\xB6", true},         // CJK
        {"\xF0\x9F\x93\x81 dossier", true},         // emoji
        {"\xE2\x84\xAB", false},                    // U+212B ANGSTROM SIGN becomes U+00C5
        {"\xE1\x84\x80\xE1\x85\xA1", false},        // Hangul jamo compose into a syllable
        {"\xEA\xB0\x80", true},                     // a Hangul syllable
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::isSurelyComposed(c.text), c.composed) << c.text;
}
