#include "Model/Utf8.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <vector>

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

TEST(Utf8, EveryScriptWithoutCombiningMarksIsSurelyComposed)
{
    const char* texts[] = {
        "\xCE\xA6\xCF\x89\xCF\x84\xCE\xBF\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xAF\xCE\xB1", // Φωτογραφία, tonos precomposed
        "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82",                 // Документ
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",                                                 // Hebrew letters
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",                                                 // Arabic letters
        "\xE0\xA4\x95\xE0\xA4\xBE\xE0\xA4\xB0",                                             // Devanagari letter and vowel sign
        "\xE0\xB8\x81\xE0\xB8\xB2",                                                         // Thai
        "\xEC\x82\xAC\xEC\xA7\x84",                                                         // Hangul syllables
        "\xF0\x9F\x8E\xB5 playlist",                                                        // emoji
    };
    for (const char* text : texts)
        EXPECT_TRUE(Utf8::isSurelyComposed(text)) << text;
    const char* maybe[] = {
        "\xE0\xA4\x95\xE0\xA4\xBC", // Devanagari ka + nukta, a combining mark
        "\xE0\xA5\x98",             // U+0958, decomposed by normalisation
        "\xEF\xA4\x80",             // U+F900, a compatibility ideograph that normalisation replaces
        "\xE0\xB3\x86\xE0\xB3\x82", // Kannada e + uu compose into one vowel sign
    };
    for (const char* text : maybe)
        EXPECT_FALSE(Utf8::isSurelyComposed(text)) << text;
}

// The table of code points that stay as they are is checked against the library that
// normalises names: combining class 0, unchanged alone, never the second half of a pair.
TEST(Utf8, TheComposedFormTableAgreesWithTheNormaliser)
{
    std::vector<bool> secondHalf(0x110000);
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (QChar::decompositionTag(c) != QChar::Canonical)
            continue;
        const QList<uint> parts = QChar::decomposition(c).toUcs4();
        if (parts.size() == 2)
            secondHalf[parts[1]] = true;
    }
    int checked = 0;
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString alone = QString::fromUcs4(&c, 1);
        if (!Utf8::isSurelyComposed(alone.toStdString()))
            continue;
        ++checked;
        ASSERT_EQ(QChar::combiningClass(c), 0) << std::hex << uint32_t(c);
        ASSERT_FALSE(secondHalf[c]) << std::hex << uint32_t(c);
        if (QChar::decompositionTag(c) == QChar::Canonical) {
            ASSERT_EQ(alone.normalized(QString::NormalizationForm_C), alone) << std::hex << uint32_t(c);
        }
    }
    EXPECT_GT(checked, 1000000);
    for (char32_t jamo : {U'\u1161', U'\u1175', U'\u11A8', U'\u11C2'})
        EXPECT_FALSE(Utf8::isSurelyComposed(QString::fromUcs4(&jamo, 1).toStdString()));
}
