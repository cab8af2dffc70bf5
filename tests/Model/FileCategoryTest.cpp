/*
 * Checks how a file or folder name leads to a family, and what a family then offers: its number,
 * its colours and its translated texts. The route goes from the name through extensionOf() to one
 * of two word tables, one for files and one for bundle folders. categoryOfFile() and
 * bundleCategoryOfFolder() answer in one call, and the tests hold them to the result of that
 * longer route. The numeric order of the families matters throughout, because allCases and the
 * label lists are indexed by it.
 */
#include "Model/FileCategory.h"

#include "Model/Localization.h"
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

using namespace FileCategories;

namespace {

// Keeps the tables below short, and can be compared directly with an optional result.
constexpr auto none = std::nullopt;

} // namespace

// The extension is what follows the last dot, from 1 to 12 bytes long and without a slash. A
// leading dot counts like any other, so .bashrc has an extension. In a.b/c the last dot belongs to
// the folder part, so there is none.
TEST(FileCategory, ExtensionOfFollowsTheByteRule)
{
    // Length is counted in UTF-8 bytes, not characters: é takes two, so six of them just fit. Some
    // literals are split before the letter a, because a hex escape would otherwise take that
    // letter in as one more digit.
    const struct {
        std::string_view name;
        std::optional<std::string> extension;
    } cases[] = {
        {"Photo.JPG", "jpg"},
        {"archive.tar.gz", "gz"},
        {".bashrc", "bashrc"},
        {"notes.", none},
        {"Makefile", none},
        {"", none},
        {".", none},
        {"a..b", "b"},
        {"long.abcdefghijkl", "abcdefghijkl"},     // 12 bytes: the longest extension
        {"long.abcdefghijklm", none},              // 13 bytes
        {"x.photoslibrary", none},
        {"x.\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}, // six é: 12 bytes
        {"x.\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" "a", none},                                       // 13 bytes
        {"R\xC3\xA9sum\xC3\xA9.\xC3\x89T\xC3\x89", "\xC3\x89t\xC3\x89"}, // ÉTÉ gives ÉtÉ: only A-Z are lowered
        {"MiXeD.TxT", "txt"},
        {"a.b/c", none},
        {"dir/file.PNG", "png"},
        {"x.\xFF" "a", "\xEF\xBF\xBD" "a"}, // an ill-formed byte becomes U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(extensionOf(c.name), c.extension) << '"' << c.name << '"';
}

TEST(FileCategory, ExtensionTablesHoldEveryListedWord)
{
    // Exact counts reveal a word lost or added by accident, so a deliberate change to the tables
    // must update them, along with the counts for each family below.
    EXPECT_EQ(byExtension().size(), 238u);
    EXPECT_EQ(byBundleExtension().size(), 34u);

    // "ts" is listed as video first, then as code: the later list wins.
    EXPECT_EQ(byExtension().at("ts"), FileCategory::code);

    std::map<FileCategory, int> perFamily;
    for (const auto& [word, category] : byExtension())
        ++perFamily[category];
    // The counts add up to 238. "ts" is counted once, under code, since a map holds each word
    // once. There is no entry for autre: it is the answer for words that are not in the table.
    const std::map<FileCategory, int> expected = {
        {FileCategory::video, 21}, {FileCategory::image, 36}, {FileCategory::audio, 20}, {FileCategory::document, 33},
        {FileCategory::code, 73}, {FileCategory::application, 21}, {FileCategory::archive, 34},
    };
    EXPECT_EQ(perFamily, expected);
}

TEST(FileCategory, FileAndFolderTablesAgreeOnSharedWords)
{
    int shared = 0;
    for (const auto& [word, category] : byBundleExtension()) {
        // extensionOf() gives nothing beyond 12 bytes, so a longer word in the table would never
        // match a name.
        EXPECT_LE(word.size(), 12u) << word << " could never be reached";
        if (const auto file = byExtension().find(word); file != byExtension().end()) {
            EXPECT_EQ(file->second, category) << word;
            ++shared;
        }
    }
    // Guards against a loop that passes only because the two tables have no words in common.
    EXPECT_GE(shared, 7);
}

TEST(FileCategory, FilesTakeTheirFamilyFromTheExtension)
{
    // The whole extension has to match: jpeg2 is not jpeg, and a 15-byte extension ending in mp4
    // is not mp4. Unlike the folder lookup, this one always gives a family, with autre for unknown
    // or absent extensions.
    const struct {
        std::string_view name;
        FileCategory category;
    } cases[] = {
        {"clip.ts", FileCategory::code},
        {"IMG.HEIC", FileCategory::image},
        {"photo.jpeg2", FileCategory::autre},
        {"Thing.app", FileCategory::application},
        {"Report.pages", FileCategory::document},
        {"movie.MKV", FileCategory::video},
        {"song.flac", FileCategory::audio},
        {"backup.tar.gz", FileCategory::archive},
        {"Makefile", FileCategory::autre},
        {"notes.", FileCategory::autre},
        {"a.b/mp4", FileCategory::autre},
        {"x.abcdefghijklmp4", FileCategory::autre},
        {"", FileCategory::autre},
    };
    for (const auto& c : cases)
        EXPECT_EQ(categoryOfFile(c.name), c.category) << c.name;
}

TEST(FileCategory, FoldersTakeTheirFamilyOnlyFromABundleExtension)
{
    // No result is different from autre here: it means that the name alone does not settle the
    // family.
    const struct {
        std::string_view name;
        std::optional<FileCategory> category;
    } cases[] = {
        {"Thing.app", FileCategory::application},
        {"Report.pages", FileCategory::document},
        {"Tool.xcodeproj", FileCategory::code},
        {"Song.logicx", FileCategory::audio},
        {"Film.fcpbundle", FileCategory::video},
        {"Catalog.lrcat", FileCategory::image},
        {"Disk.SPARSEBUNDLE", FileCategory::archive},
        {"x.photoslibrary", none},  // 13 bytes: the family comes from the contents
        {"Music.mp3", none},        // a file extension, not a bundle one
        {"Documents", none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bundleCategoryOfFolder(c.name), c.category) << c.name;
}

TEST(FileCategory, FastLookupAgreesWithExtensionOf)
{
    const std::string_view names[] = {
        "a.JPG", "b.Ts", "c.SparseBundle", "d.app", "e.unknown", "f.", "g", ".mp3", "h.\xFF", "i.json5", "j.PKGZ",
    };
    for (std::string_view name : names) {
        const auto extension = extensionOf(name);
        // The end iterator stands for both a missing extension and an unknown word, so one test
        // below covers the two.
        const auto found = extension ? byExtension().find(*extension) : byExtension().end();
        const FileCategory expected = found == byExtension().end() ? FileCategory::autre : found->second;
        EXPECT_EQ(categoryOfFile(name), expected) << name;
    }
}

TEST(FileCategory, FastLookupFindsEveryWordAndNothingCloseToOne)
{
    // The reference answer: take the extension, then look it up in the given table.
    const auto expectedIn = [](const ExtensionMap& map, std::string_view name) -> std::optional<FileCategory> {
        const auto extension = extensionOf(name);
        const auto found = extension ? map.find(*extension) : map.end();
        return found == map.end() ? std::nullopt : std::optional(found->second);
    };
    // For mp4 this gives x.mp4, x.MP4, x.mp4z, x.p4, x.mp and x.mp4.mp4. A shortened or lengthened
    // word may itself be in the table, which is why the expected family is looked up for each name
    // rather than assumed to be absent.
    const auto nearWords = [](const std::string& word) {
        std::string upper = word;
        std::ranges::transform(upper, upper.begin(), [](char c) { return char(std::toupper(c)); });
        return std::vector<std::string>{"x." + word, "x." + upper, "x." + word + "z", "x." + word.substr(1),
                                        "x." + word.substr(0, word.size() - 1), "x." + word + "." + word};
    };
    // categoryOfFile() has no empty result, so a word that is not found is expected as autre. The
    // folder loop below compares the optional itself.
    for (const auto& [word, category] : byExtension())
        for (const std::string& name : nearWords(word))
            EXPECT_EQ(categoryOfFile(name), expectedIn(byExtension(), name).value_or(FileCategory::autre)) << name;
    for (const auto& [word, category] : byBundleExtension())
        for (const std::string& name : nearWords(word))
            EXPECT_EQ(bundleCategoryOfFolder(name), expectedIn(byBundleExtension(), name)) << name;
}

TEST(FileCategory, BuiltFromItsEightBitValue)
{
    for (int value = 0; value < 8; ++value) {
        // ASSERT rather than EXPECT, because the next line dereferences the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(fromValue(value)) << value;
        EXPECT_EQ(int(*fromValue(value)), value);
        // Position and value must agree, as lists of labels are indexed by the family's number.
        EXPECT_EQ(int(allCases[size_t(value)]), value);
    }
    EXPECT_EQ(fromValue(7), FileCategory::archive);
    EXPECT_EQ(fromValue(8), none);
    EXPECT_EQ(fromValue(255), none);
    // A negative number must be refused, not wrapped round into the valid range.
    EXPECT_EQ(fromValue(-1), none);
}

TEST(FileCategory, ShadesStartAtTheBaseColours)
{
    // Depth 1 is the first ring of shades; 0 and negative depths give the same colours instead of
    // going past the base.
    const ColorPair base{{0.863, 0.620, 0.071}, {0.694, 0.243, 0.024}};
    EXPECT_EQ(shades(FileCategory::video, 1), base);
    EXPECT_EQ(shades(FileCategory::video, 0), base);
    EXPECT_EQ(shades(FileCategory::video, -4), base);
    EXPECT_EQ(shades(FileCategory::autre, 1), (ColorPair{{0.533, 0.573, 0.639}, {0.482, 0.518, 0.573}}));
    EXPECT_EQ(shades(FileCategory::archive, 1), (ColorPair{{0.388, 0.553, 0.051}, {0.604, 0.561, 0.004}}));
}

TEST(FileCategory, ShadesDarkenLightAndLightenDarkWithDepth)
{
    const Color light{0.224, 0.710, 1.000};
    const Color dark{0.035, 0.569, 0.929};
    // l is the strength of the shift: the light variant moves that share of the way to black, the
    // dark variant that share of the way to white. At depth 3 the light red goes from 0.224 to
    // 0.224 × 0.916 = 0.205, and the dark red from 0.035 to 0.035 + 0.965 × 0.084 = 0.116.
    auto expectShade = [&](int depth, double l) {
        const ColorPair pair = shades(FileCategory::document, depth);
        EXPECT_NEAR(pair.light.red, light.red * (1 - l), 1e-12) << depth;
        EXPECT_NEAR(pair.light.green, light.green * (1 - l), 1e-12) << depth;
        EXPECT_NEAR(pair.light.blue, light.blue * (1 - l), 1e-12) << depth;
        EXPECT_NEAR(pair.dark.red, dark.red + (1 - dark.red) * l, 1e-12) << depth;
        EXPECT_NEAR(pair.dark.green, dark.green + (1 - dark.green) * l, 1e-12) << depth;
        EXPECT_NEAR(pair.dark.blue, dark.blue + (1 - dark.blue) * l, 1e-12) << depth;
        EXPECT_EQ(pair.light.alpha, 1);
        EXPECT_EQ(pair.dark.alpha, 1);
    };
    // The shift grows by 0.042 for each level below the first: 2 × 0.042 = 0.084 at depth 3, and 5
    // × 0.042 = 0.21 at depth 6.
    expectShade(3, 0.084);
    expectShade(6, 0.21);
    expectShade(7, 0.24); // 6 × 0.042 would be 0.252: capped
    // The cap is reached at depth 7, so all deeper levels share one shade.
    EXPECT_EQ(shades(FileCategory::document, 20), shades(FileCategory::document, 7));
}

// Settings written by the language switch go to the test environment's temporary folder.
class FileCategoryTexts : public testing::Test {
protected:
    // Expectations belong inside work, since the texts are looked up in the language that is
    // active at the time of the call.
    template <class Work>
    void in(Language language, Work work)
    {
        Localizer::shared().withTemporaryLanguage(language, work);
    }
};

TEST_F(FileCategoryTexts, FrenchTexts)
{
    in(Language::french, [] {
        // Listed in the numeric order of the families, because the loop uses that number as the
        // index.
        const char* labels[] = {"Autres", "Vidéos", "Images", "Audio", "Documents", "Code", "Applications",
                                "Archives et disques"};
        for (FileCategory category : allCases)
            EXPECT_EQ(label(category), QString::fromUtf8(labels[size_t(category)]));
        EXPECT_EQ(summary(FileCategory::archive),
                  QString::fromUtf8("Conteneurs : ce qui renferme d'autres fichiers, compressés ou sous forme d'image disque."));
        EXPECT_EQ(examples(FileCategory::autre),
                  QString::fromUtf8("fichiers sans extension, bases de données, caches, journaux, modèles d'IA"));
        // The explanation has three lines: the label, a sentence about the family, and the
        // examples behind a translated lead-in.
        EXPECT_EQ(explanation(FileCategory::application),
                  "Applications\nProgrammes et leurs composants.\nPar exemple : app, dylib, framework, pkg, greffons.");
    });
}

// Needs the English table.
TEST_F(FileCategoryTexts, EnglishTexts)
{
    in(Language::english, [] {
        // Same order as the French list; a family inserted in the enum shifts both.
        const char* labels[] = {"Other", "Video", "Images", "Audio", "Documents", "Code", "Applications",
                                "Archives and disk images"};
        for (FileCategory category : allCases)
            EXPECT_EQ(label(category), labels[size_t(category)]);
        EXPECT_EQ(summary(FileCategory::document), "Things you read and write.");
        EXPECT_EQ(examples(FileCategory::autre), "files with no extension, databases, caches, logs, AI models");
        // Examples without an English entry stay as they are.
        EXPECT_EQ(examples(FileCategory::video), "mp4, mov, mkv, avi, webm, mts");
        EXPECT_EQ(explanation(FileCategory::application),
                  "Applications\nPrograms and their components.\nFor example: app, dylib, framework, pkg, plug-ins.");
    });
}

TEST_F(FileCategoryTexts, TextsFollowTheLanguageAtEachCall)
{
    in(Language::french, [] { EXPECT_EQ(label(FileCategory::autre), "Autres"); });
    in(Language::english, [] { EXPECT_EQ(label(FileCategory::autre), "Other"); });
    // Going back to French shows that neither earlier answer was kept and reused.
    in(Language::french, [] { EXPECT_EQ(label(FileCategory::autre), "Autres"); });
}
