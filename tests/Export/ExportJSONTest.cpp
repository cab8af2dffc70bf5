/*
 * Checks what the JSON export contains: grouping, depth, paths, percentages, families, key order
 * and layout. Some tests fill an ExportDocument by hand through treeDocument, so that the depth,
 * limit and circle total can be chosen freely; others go through ExportJSONBuilder::document to
 * check the values it derives from a scan. In most tests the document is then written, parsed back
 * and examined as JSON, so the assertions see what a reader of the export would see. TreeBuilder
 * supplies trees with exact sizes, and the last test scans real files.
 */
#include "Export/ExportJSON.h"

#include "Export/ExportJSONOracle.h"
#include "Model/FileCategory.h"
#include "Model/FileNode.h"
#include "Model/Localization.h"
#include "Scan/DiskScanner.h"
#include "Support/FixtureTree.h"
#include "Support/TreeBuilder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <regex>

namespace {

using Json = nlohmann::ordered_json;

// The order of the result is the order in the text, because Json is ordered_json. The default
// nlohmann::json would sort the keys and make the order checks meaningless.
std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

std::string written(const ExportDocument& doc)
{
    std::string text;
    ExportJSONBuilder::write(doc, [&](std::string_view chunk) { text += chunk; });
    return text;
}

// Json::parse throws on malformed text, so output that is not valid JSON fails the calling test
// even before its own checks.
Json parsed(const ExportDocument& doc)
{
    return Json::parse(written(doc));
}

// The document of `root` as scanned at `rootPath`, with only its segments set up.
ExportDocument treeDocument(const FileNode* root, std::string rootPath, int64_t circleTotal, int64_t depth,
                            int64_t maxChildren)
{
    // Filled by hand without ExportJSONBuilder::document, so the circle total need not agree with
    // the sizes in the tree.
    ExportDocument doc;
    doc.scan.rootPath = std::move(rootPath);
    doc.scan.circleTotalBytes = circleTotal;
    doc.segments = {.root = root, .depth = depth, .maxChildren = maxChildren};
    return doc;
}

// Leaves the volume, counts and accounting at their defaults; tests that need them set them on the
// returned value.
ExportScanResult resultFor(const FileNode* root)
{
    ExportScanResult scan;
    scan.root = root;
    return scan;
}

// Depth and maxChildren keep their defaults, 1 and 200 according to the usage text, so only the
// top level is listed unless a test changes them.
ExportOptions optionsFor(std::string path)
{
    ExportOptions options;
    options.path = std::move(path);
    return options;
}

} // namespace

TEST(ExportJSON, ChildrenBeyondTheLimitAreGroupedIntoOneRemainder)
{
    const struct {
        // The remainder holds the smallest files, as the sizes run from n down to 1. For 5
        // children and a limit of 3, sizes 5, 4 and 3 are listed and 2 + 1 = 3 bytes are grouped;
        // for 201 and 200, only the 1-byte file is left over.
        int children;
        int64_t maxChildren;
        size_t listed;
        std::optional<std::pair<int64_t, int64_t>> remaining; // count, bytes
    } cases[] = {
        {201, 200, 200, std::pair<int64_t, int64_t>{1, 1}},
        {200, 200, 200, std::nullopt},
        {5, 3, 3, std::pair<int64_t, int64_t>{2, 1 + 2}},
        {5, 1, 1, std::pair<int64_t, int64_t>{4, 1 + 2 + 3 + 4}},
        {0, 200, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        TreeBuilder b;
        std::vector<FileNode*> kids;
        for (int i = c.children; i >= 1; --i) // sizes n … 1, largest first
            kids.push_back(b.file("f" + std::to_string(i), i));
        const FileNode* root = b.folder("root", kids);
        const Json doc = parsed(treeDocument(root, "/r", 1000, 1, c.maxChildren));
        const Json& segments = doc["segments"];
        EXPECT_EQ(segments.size(), c.listed) << c.children << " children, limit " << c.maxChildren;
        // This must stop the test on a mismatch: doc is const, and operator[] on a const object
        // has undefined behaviour when the key is missing.
        ASSERT_EQ(doc.contains("remainingSegments"), c.remaining.has_value()) << c.children;
        if (c.remaining) {
            // Objects of ordered_json compare member by member in order, so the expected object
            // must name count before bytes.
            EXPECT_EQ(doc["remainingSegments"], Json({{"count", c.remaining->first}, {"bytes", c.remaining->second}}));
        }
        // The case with no children gives an empty array, on which front() would be undefined.
        if (!segments.empty()) {
            EXPECT_EQ(segments.front()["name"], "f" + std::to_string(c.children)); // stored order kept
        }
    }
}

TEST(ExportJSON, DepthDecidesWhichFoldersListTheirChildren)
{
    TreeBuilder b;
    FileNode* leaf = b.file("leaf.txt", 10, FileCategory::document);
    FileNode* inner = b.folder("inner", {leaf});
    FileNode* pic = b.file("pic.png", 20, FileCategory::image);
    // big holds 20 + 10 + 5 = 35 bytes, which puts it ahead of the 30-byte top.mp4; the empty
    // folder comes last.
    FileNode* big = b.folder("big", {pic, inner, b.file("z", 5)});
    FileNode* empty = b.folder("empty", {});
    FileNode* root = b.folder("root", {big, b.file("top.mp4", 30, FileCategory::video), empty});

    // depth 2: the first level's folders carry children, the second's only their file count.
    const Json limited = parsed(treeDocument(root, "/r", 100, 2, 2));
    const Json& segments = limited["segments"];
    ASSERT_EQ(segments.size(), 2u);
    // The grouped child is the empty folder. The remainder is written although it adds 0 bytes,
    // since its presence depends on the count alone.
    EXPECT_EQ(limited["remainingSegments"], Json({{"count", 1}, {"bytes", 0}}));
    const Json& bigEntry = segments[0];
    // The file count covers the whole subtree: pic.png and z lie directly in big, and leaf.txt
    // lies one folder further down.
    EXPECT_EQ(bigEntry["fileCount"], 3);
    ASSERT_TRUE(bigEntry.contains("children"));
    EXPECT_EQ(bigEntry["children"].size(), 2u);
    // The limit applies again inside each opened folder. big has three children, so its smallest,
    // the 5-byte z, is grouped.
    EXPECT_EQ(bigEntry["remainingChildren"], Json({{"count", 1}, {"bytes", 5}}));
    const Json& innerEntry = bigEntry["children"][1];
    EXPECT_EQ(innerEntry["path"], "/r/big/inner");
    EXPECT_EQ(innerEntry["fileCount"], 1);
    // inner does have a child, so the missing key here comes from the depth limit and not from an
    // empty folder.
    EXPECT_FALSE(innerEntry.contains("children"));
    EXPECT_FALSE(innerEntry.contains("remainingChildren"));
    const Json& picEntry = bigEntry["children"][0];
    // A file carries neither fileCount nor children, so its keys end with category.
    EXPECT_EQ(keysOf(picEntry),
              (std::vector<std::string>{"name", "path", "isDir", "bytes", "percentOfTotal", "category"}));
    EXPECT_EQ(picEntry["category"], "image");

    // A listed folder with no children keeps its count and never gets an empty array.
    const Json all = parsed(treeDocument(root, "/r", 100, 2, 200))["segments"];
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]["fileCount"], 0);
    EXPECT_FALSE(all[2].contains("children"));
    // Entry 1 is top.mp4, a file; fileCount is what marks even an unopened folder.
    EXPECT_FALSE(all[1].contains("fileCount"));

    // depth 1: no children anywhere.
    const Json flat = parsed(treeDocument(root, "/r", 100, 1, 200))["segments"];
    EXPECT_FALSE(flat[0].contains("children"));
    EXPECT_FALSE(flat[0].contains("remainingChildren"));
    // The count stays at 3 although nothing below big is listed, so it does not depend on the
    // depth asked for.
    EXPECT_EQ(flat[0]["fileCount"], 3);
}

TEST(ExportJSON, PathsAppendTheNameToTheParentPath)
{
    TreeBuilder b;
    // lib and b both weigh 1 byte, and the expected lists put b first although lib is given first.
    // They follow the order stored in the tree, not the order of the braces.
    FileNode* usr = b.folder("usr", {b.folder("lib", {b.file("a", 1)}), b.file("b", 1)});
    FileNode* root = b.folder("/", {usr, b.file("c", 1)});
    const struct {
        std::string rootPath;
        std::vector<std::string> paths; // depth first
    } cases[] = {
        {"/", {"/usr", "/usr/b", "/usr/lib", "/usr/lib/a", "/c"}}, // never a doubled slash below "/"
        {"/srv/data", {"/srv/data/usr", "/srv/data/usr/b", "/srv/data/usr/lib", "/srv/data/usr/lib/a", "/srv/data/c"}},
    };
    for (const auto& c : cases) {
        // Depth 5 exceeds the three levels of the tree, so each path appears. The circle total of
        // 1 has no bearing on the paths.
        const Json segments = parsed(treeDocument(root, c.rootPath, 1, 5, 200))["segments"];
        std::vector<std::string> paths;
        // A std::function, because the lambda has to call itself by name. It records an entry
        // before going into its children, which gives the parent-first order of the expected
        // lists.
        const std::function<void(const Json&)> collect = [&](const Json& list) {
            for (const Json& entry : list) {
                paths.push_back(entry["path"]);
                if (entry.contains("children"))
                    collect(entry["children"]);
            }
        };
        collect(segments);
        EXPECT_EQ(paths, c.paths) << c.rootPath;
    }
}

TEST(ExportJSON, PercentagesAreOfTheWholeCircleToFourDecimals)
{
    TreeBuilder b;
    FileNode* root = b.folder("root", {b.file("two", 2), b.file("one", 1), b.file("stray", 0)});
    // The value is set directly on the node because no FileCategory has it. Index 2 is "stray",
    // the smallest of the three files.
    root->childrenForUpdate()[2]->category = 9; // beyond the eight families
    // With a total of 8, 2 bytes are 25 % and 1 byte is 12.5 %; with 3, the endless decimals are
    // rounded to four places. A total of 0 must give 0 rather than a division by zero.
    const struct {
        int64_t circleTotal;
        double two, one;
    } cases[] = {
        {3, 66.6667, 33.3333},
        {8, 25, 12.5},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        const Json segments = parsed(treeDocument(root, "/r", c.circleTotal, 1, 200))["segments"];
        EXPECT_DOUBLE_EQ(segments[0]["percentOfTotal"].get<double>(), c.two) << c.circleTotal;
        EXPECT_DOUBLE_EQ(segments[1]["percentOfTotal"].get<double>(), c.one) << c.circleTotal;
    }
    // An unknown category value is exported as "other" instead of failing or reading past the list
    // of names.
    EXPECT_EQ(parsed(treeDocument(root, "/r", 3, 1, 200))["segments"][2]["category"], "other");
}

TEST(ExportJSON, DocumentAccountsForTheCircleAndRanksTheFamilies)
{
    TreeBuilder b;
    FileNode* root = b.folder("Films", {b.file("a.mkv", 600, FileCategory::video),
                                        b.file("b.zip", 300, FileCategory::archive), b.file("c", 100)});
    ExportScanResult scan = resultFor(root);
    scan.counts.files = 3;
    scan.counts.denied = 2;
    scan.elapsedSeconds = 1.23456;
    scan.isVolumeRoot = true;
    scan.volume = VolumeInfo{.name = "Données", .total = 5000, .free = 1000, .systemVolumes = 500};
    scan.accounting = {.free = 1000, .systemVolumes = 500, .unmeasured = 2500};

    const ExportDocument doc = ExportJSONBuilder::document(optionsFor("/srv/Films"), scan);
    EXPECT_EQ(doc.scan.rootName, "Films");
    // The duration is rounded to thousandths: 1.23456 becomes 1.235.
    EXPECT_DOUBLE_EQ(doc.scan.elapsedSeconds, 1.235);
    EXPECT_EQ(doc.scan.measuredBytes, 1000);
    // Measured 1000, free 1000, system volumes 500 and unmeasured 2500 add up to 5000, which is
    // also the total of the volume.
    EXPECT_EQ(doc.scan.circleTotalBytes, 5000);
    EXPECT_EQ(doc.scan.fileCount, 3);
    EXPECT_EQ(doc.scan.deniedFolders, 2);
    ASSERT_TRUE(doc.volume.has_value());
    EXPECT_EQ(doc.volume->name, "Données");
    // Used bytes are the total less the free bytes: 5000 - 1000 = 4000.
    EXPECT_EQ(doc.volume->usedBytes, 4000);

    // Families are ranked by bytes: video 600, archive 300, then other 100 for the file built
    // without a category. The five families with no files are left out.
    ASSERT_EQ(doc.categories.size(), 3u); // no empty family
    EXPECT_EQ(doc.categories[0].id, "video");
    EXPECT_EQ(doc.categories[0].labelFr, "Vidéos");
    EXPECT_EQ(doc.categories[0].labelEn, "Video");
    // The share is of the circle, not of the measured files: 600 of 5000 is 12 %, whereas 600 of
    // 1000 would be 60 %.
    EXPECT_DOUBLE_EQ(doc.categories[0].percentOfTotal, 12);
    EXPECT_EQ(doc.categories[0].colorHexLight, FileCategories::shades(FileCategory::video, 1).light.hexString());
    EXPECT_EQ(doc.categories[0].colorHexDark, FileCategories::shades(FileCategory::video, 1).dark.hexString());
    EXPECT_EQ(doc.categories[1].labelEn, "Archives and disk images");
    EXPECT_EQ(doc.categories[2].id, "other");
    EXPECT_EQ(doc.categories[2].labelEn, "Other");
}

TEST(ExportJSON, EveryFamilyHasItsIdentifierAndFrenchLabelWhateverTheInterfaceLanguage)
{
    const struct {
        FileCategory family;
        const char* id;
        const char* labelFr;
        const char* labelEn;
    } families[] = {
        {FileCategory::autre, "other", "Autres", "Other"},
        {FileCategory::video, "video", "Vidéos", "Video"},
        {FileCategory::image, "image", "Images", "Images"},
        {FileCategory::audio, "audio", "Audio", "Audio"},
        {FileCategory::document, "document", "Documents", "Documents"},
        {FileCategory::code, "code", "Code", "Code"},
        {FileCategory::application, "application", "Applications", "Applications"},
        {FileCategory::archive, "archive", "Archives et disques", "Archives and disk images"},
    };
    // Sizes 8 ... 1 in family order, so that the ranking keeps that order.
    TreeBuilder b;
    std::vector<FileNode*> files;
    for (const auto& f : families)
        files.push_back(b.file(f.id, 8 - int64_t(f.family), f.family));
    const ExportScanResult scan = resultFor(b.folder("root", files));

    // Building under English shows that labelFr does not follow the interface language. The
    // document is returned out of the callback, so writing it happens outside the temporary
    // language.
    const ExportDocument doc = Localizer::shared().withTemporaryLanguage(
        Language::english, [&] { return ExportJSONBuilder::document(optionsFor("/root"), scan); });
    const Json segments = parsed(doc)["segments"];
    // Both sizes are asserted first, since the loop indexes up to 7 without further checks.
    ASSERT_EQ(doc.categories.size(), 8u);
    ASSERT_EQ(segments.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(doc.categories[i].id, families[i].id);
        EXPECT_EQ(doc.categories[i].labelFr, families[i].labelFr);
        EXPECT_EQ(doc.categories[i].labelEn, families[i].labelEn);
        EXPECT_EQ(segments[i]["category"], families[i].id);
    }
}

TEST(ExportJSON, VolumeUsedBytesAreNeverNegative)
{
    TreeBuilder b;
    ExportScanResult scan = resultFor(b.folder("x", {}));
    scan.volume = VolumeInfo{.name = "V", .total = 100, .free = 150};
    // 100 - 150 would give -50; the result is held at 0 when a volume reports more free space than
    // its total.
    EXPECT_EQ(ExportJSONBuilder::document(optionsFor("/x"), scan).volume->usedBytes, 0);
}

TEST(ExportJSON, EncodedKeysFollowTheDocumentOrderAndOptionalKeysAreLeftOut)
{
    TreeBuilder b;
    FileNode* root = b.folder("root", {b.folder("d", {b.file("f.c", 4, FileCategory::code)}), b.file("g", 2)});
    ExportOptions options = optionsFor("/r");
    // With one listed child, the 4-byte folder d stays in segments and the 2-byte g is grouped,
    // which makes remainingSegments appear among the keys.
    options.maxChildren = 1;
    ExportScanResult scan = resultFor(root);
    scan.volume = VolumeInfo{.name = "V", .total = 1000, .free = 10};
    scan.accounting.free = 10;

    const Json json = parsed(ExportJSONBuilder::document(options, scan));
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"schemaVersion", "generatedAt", "scan", "volume", "categories",
                                                      "segments", "remainingSegments"}));
    EXPECT_EQ(json["schemaVersion"], 1);
    EXPECT_TRUE(std::regex_match(json["generatedAt"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    EXPECT_EQ(keysOf(json["scan"]),
              (std::vector<std::string>{"rootPath", "rootName", "isVolumeRoot", "fileCount", "deniedFolders",
                                        "elapsedSeconds", "measuredBytes", "systemVolumesBytes", "unmeasuredBytes",
                                        "freeBytes", "circleTotalBytes"}));
    EXPECT_EQ(keysOf(json["volume"]), (std::vector<std::string>{"name", "capacityBytes", "usedBytes", "freeBytes"}));
    EXPECT_EQ(keysOf(json["categories"][0]), (std::vector<std::string>{"id", "labelFr", "labelEn", "bytes",
                                                                       "percentOfTotal", "colorHexLight",
                                                                       "colorHexDark"}));
    // d is a folder with a file in it, yet the default depth of 1 leaves it without a children
    // key.
    EXPECT_EQ(keysOf(json["segments"][0]), (std::vector<std::string>{"name", "path", "isDir", "bytes", "percentOfTotal",
                                                                     "category", "fileCount"}));
    EXPECT_EQ(json["remainingSegments"], Json({{"count", 1}, {"bytes", 2}}));
    // Integers stay integers; percentages and the duration are numbers.
    EXPECT_TRUE(json["scan"]["circleTotalBytes"].is_number_integer());
    EXPECT_TRUE(json["segments"][0]["bytes"].is_number_integer());
    EXPECT_TRUE(json["segments"][0]["percentOfTotal"].is_number());

    // Without a volume and with nothing grouped, those keys are absent rather than null.
    scan.volume.reset();
    scan.accounting = {};
    options.maxChildren = 200;
    const Json bare = parsed(ExportJSONBuilder::document(options, scan));
    EXPECT_FALSE(bare.contains("volume"));
    EXPECT_FALSE(bare.contains("remainingSegments"));
    // Unlike volume, the scan keys are written even when there is nothing to report, so freeBytes
    // is present with the value 0.
    EXPECT_EQ(bare["scan"]["freeBytes"], 0);
}

TEST(ExportJSON, EncodingIsIndentedAndLeavesSlashesAlone)
{
    TreeBuilder b;
    const std::string text =
        written(ExportJSONBuilder::document(optionsFor("/a/b"), resultFor(b.folder("b", {b.file("c", 1)}))));
    // Fixes the layout exactly: two spaces of indentation, one space after the colon, and
    // schemaVersion and generatedAt as the first two keys.
    EXPECT_TRUE(text.starts_with("{\n  \"schemaVersion\": 1,\n  \"generatedAt\": \"")) << text;
    EXPECT_NE(text.find("\"rootPath\": \"/a/b\""), std::string::npos);
    // JSON also allows a slash to be written with a backslash before it; the export must use the
    // plain form.
    EXPECT_EQ(text.find("\\/"), std::string::npos);
    // The text ends with the closing brace, with no newline after it.
    EXPECT_EQ(text.back(), '}');
}

TEST(ExportJSON, ScannedFolderBytesAddUpInSegmentsAndFamilies)
{
    FixtureTree fixture;
    fixture.file("film.mp4", 70000);
    fixture.file("notes.txt", 3000);
    fixture.file("src/main.cpp", 9000);
    fixture.file("src/deep/x.png", 20000);
    for (int i = 0; i < 4; ++i)
        fixture.file("many/f" + std::to_string(i), 100);

    DiskScanner scanner;
    const NodeRef root = scanner.scan(fixture.root());
    ExportOptions options = optionsFor(fixture.root());
    // The fixture has four entries at the top, so a limit of 2 makes sure that there is a
    // remainder to add up.
    options.maxChildren = 2;
    options.depth = 3;
    const ExportDocument doc = ExportJSONBuilder::document(options, resultFor(root.get()));
    const Json json = parsed(doc);

    EXPECT_EQ(doc.scan.measuredBytes, root->size);
    int64_t listed = 0;
    for (const Json& s : json["segments"])
        listed += s["bytes"].get<int64_t>();
    // Asserted because json is const and the next lines index the key directly.
    ASSERT_TRUE(json.contains("remainingSegments"));
    // Grouping must not lose bytes: the listed entries plus the remainder equal the size of the
    // scanned root.
    EXPECT_EQ(listed + json["remainingSegments"]["bytes"].get<int64_t>(), root->size);
    EXPECT_EQ(json["remainingSegments"]["count"], int64_t(root->children().size()) - 2);
    int64_t families = 0;
    for (const CategoryEntry& c : doc.categories)
        families += c.bytes;
    // The sum matches only if each file is counted in exactly one family, however deep it lies.
    EXPECT_EQ(families, root->size); // a folder's size is its files' bytes
    // film.mp4 is the largest entry and must come first, as the scanner's order is kept in the
    // export.
    EXPECT_EQ(json["segments"][0]["name"], "film.mp4");
    EXPECT_EQ(json["segments"][0]["path"], fixture.path("film.mp4"));
}
