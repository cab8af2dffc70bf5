/*
 * Builds small file trees in memory, turns them into SVG text through ExportSVGBuilder and checks
 * the result both as raw text and as parsed XML. Most tests go through sampleFolder, options and
 * svg, then compare pieces of the document or hand it to parse, which lists the children of the
 * svg element in the order they are written. expectWellFormed holds the format rules shared by the
 * tests that call it, so such a test adds just the checks special to it. The expected coordinates
 * and totals depend on the sample sizes and the default side of 640, and change together with
 * them.
 */
#include "Export/ExportSVG.h"

#include "Model/FileCategory.h"
#include "Model/Localization.h"
#include "Support/FrenchNumbers.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Literals with accents or no-break spaces have to pass through here: QLatin1String would read
// each byte of a UTF-8 sequence as a character of its own, and the comparison would fail.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// One child element of the document's svg element; for a sector, `text` is its title.
struct Element {
    QString name;
    // Values as the XML reader gives them, with entities already undone, so escaping has to be
    // checked in the raw document.
    QXmlStreamAttributes attributes;
    // Filled for path, title and text elements; it stays empty for others, such as rect and
    // circle.
    QString text;

    // A missing attribute gives an empty string, just like an empty one. Where the difference
    // matters, expectWellFormed asks hasAttribute first.
    QString attribute(const char* key) const { return attributes.value(QLatin1String(key)).toString(); }
};

// An empty error means that the XML was read to its end, not that its root was svg: with another
// root the attributes and children simply stay empty.
struct Parsed {
    QString error;
    QXmlStreamAttributes svg;
    std::vector<Element> children;

    // Returns copies in document order, so an index counts elements of that name: index 4 of
    // "path" is the fifth sector. An unknown name gives an empty vector, so indexing needs a size
    // known to be large enough.
    std::vector<Element> named(const char* name) const
    {
        std::vector<Element> found;
        for (const Element& e : children) {
            if (e.name == QLatin1String(name))
                found.push_back(e);
        }
        return found;
    }
    // Holds sector titles alone: the document's own title is a separate child of svg and does not
    // appear here.
    QStringList titles() const
    {
        QStringList list;
        for (const Element& e : named("path"))
            list << e.text;
        return list;
    }
};

// Walks the direct children of svg once. A branch has to leave the reader at the end tag of the
// child it started on, or the next readNextStartElement would go down into that child or leave svg
// too early.
Parsed parse(const std::string& document)
{
    Parsed parsed;
    QXmlStreamReader xml(QByteArray::fromStdString(document));
    if (xml.readNextStartElement() && xml.name() == QLatin1String("svg")) {
        parsed.svg = xml.attributes();
        while (xml.readNextStartElement()) {
            Element e{xml.name().toString(), xml.attributes(), {}};
            if (e.name == QLatin1String("path")) {
                if (xml.readNextStartElement())
                    e.text = xml.readElementText();
                // readElementText stops at the end tag of the title inside the sector; this moves
                // on to the end tag of the path, so the loop continues with the next sibling.
                xml.skipCurrentElement();
            } else if (e.name == QLatin1String("title") || e.name == QLatin1String("text")) {
                e.text = xml.readElementText();
            } else {
                xml.skipCurrentElement();
            }
            parsed.children.push_back(e);
        }
    }
    // The loop above stops at the end of svg or at an error. Reading on to the end of the input
    // also brings out stray content after the root. On an error atEnd turns true, so this loop
    // ends too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        parsed.error = xml.errorString();
    return parsed;
}

// The document parses as XML, has one element per line as it is written, every number
// in two decimals with a point, and every sector's path data in the sector syntax.
void expectWellFormed(const std::string& document)
{
    const Parsed parsed = parse(document);
    // A failed ASSERT leaves this helper alone, not the calling test, which goes on with its own
    // checks.
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString() << "\n" << document;

    // 320.00 and -2.00 match, while 320, 320.0 and 320,00 do not. The pattern has no group of its
    // own, so the backreference in the path pattern still means the large-arc flag.
    static const QString num = QStringLiteral(R"(-?\d+\.\d\d)");
    // The path moves to the start of the outer arc, draws it with sweep 1, goes in to the inner
    // radius and comes back with sweep 0. The backreference demands the same large-arc flag on
    // both arcs, as they span the same angle. Capital N is a placeholder and must not occur in the
    // pattern for another purpose.
    static const QRegularExpression pathData(QStringLiteral("^M N N A N N 0 ([01]) 1 N N L N N A N N 0 \\1 0 N N Z$")
                                                 .replace(QLatin1String("N"), num));
    static const QRegularExpression number(QStringLiteral("^%1$").arg(num));
    static const QRegularExpression colour(QStringLiteral("^#[0-9a-f]{6}$"));
    for (const Element& e : parsed.children) {
        if (e.name == QLatin1String("path")) {
            EXPECT_TRUE(pathData.match(e.attribute("d")).hasMatch()) << e.attribute("d").toStdString();
            EXPECT_TRUE(colour.match(e.attribute("fill")).hasMatch()) << e.attribute("fill").toStdString();
            EXPECT_FALSE(e.text.isEmpty());
        }
        for (const char* key : {"cx", "cy", "r", "font-size"}) {
            // Elements carry different subsets of these attributes, so an absent one is passed
            // over instead of counting as a malformed number.
            if (e.attributes.hasAttribute(QLatin1String(key))) {
                EXPECT_TRUE(number.match(e.attribute(key)).hasMatch()) << key << "=" << e.attribute(key).toStdString();
            }
        }
        // x and y are checked on texts alone, because the background rect writes a plain 0 for
        // both, which the two-decimal pattern would refuse.
        if (e.name == QLatin1String("text")) {
            EXPECT_TRUE(number.match(e.attribute("x")).hasMatch()) << e.attribute("x").toStdString();
            EXPECT_TRUE(number.match(e.attribute("y")).hasMatch()) << e.attribute("y").toStdString();
        }
    }

    const QStringList lines = QString::fromStdString(document).split(QLatin1Char('\n'));
    // Keeps the index size - 2 below inside the list. Four lines make room for the svg tag, one
    // element, the empty line and the closing tag.
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines.first().startsWith(QLatin1String("<svg ")));
    EXPECT_EQ(lines.at(lines.size() - 2), QString());
    EXPECT_EQ(lines.last(), QLatin1String("</svg>"));
    // Accepts a self-closed element, or one with a matching end tag around a title or plain text.
    // A raw angle bracket in a name breaks the match, so a missing escape shows here too.
    static const QRegularExpression oneElement(QStringLiteral("^<([a-z]+) ?[^<>]*(/>|>(<title>[^<>]*</title>|[^<>]*)</\\1>)$"));
    for (qsizetype i = 1; i < lines.size() - 2; ++i)
        EXPECT_TRUE(oneElement.match(lines.at(i)).hasMatch()) << lines.at(i).toStdString();
}

// A scanned folder of 1.5 GB: a folder of two files, two files, and three files of a
// megabyte each, too small to be drawn apart but large enough together. Children largest first, as a scan leaves them.
FileNode* sampleFolder(FileTree& tree)
{
    const auto code = uint8_t(FileCategory::code);
    FileNode* src = tree.add("src", true, 900'000'000, code);
    tree.setChildren(src, std::vector<FileNode*>{tree.add("main.cpp", false, 600'000'000, code),
                                                 tree.add("util.cpp", false, 300'000'000, code)});
    FileNode* root = tree.add("Projets", true, 1'503'000'000, 0);
    // Folder totals are written by hand and have to follow a change of a file size: 600 + 300 =
    // 900 million for src, and 900 + 450 + 150 + 3 = 1503 million for the root. One tiny file is
    // 1/1503 of the circle, about 0.24 degrees.
    tree.setChildren(root, std::vector<FileNode*>{
                               src,
                               tree.add("a&b<\"c\">", false, 450'000'000, uint8_t(FileCategory::image)),
                               tree.add("notes.txt", false, 150'000'000, uint8_t(FileCategory::document)),
                               tree.add("tiny-1", false, 1'000'000, 0),
                               tree.add("tiny-2", false, 1'000'000, 0),
                               tree.add("tiny-3", false, 1'000'000, 0),
                           });
    return root;
}

// Sectors of the sample folder: four on the first ring (the tiny files grouped), two on the second.
constexpr int sampleSectors = 6;
// Also the index of the first trailing band, since bands are written after the folder's first ring
// and before the second.
constexpr int sampleFirstRing = 4;

// The document title and the hub show the last part of this path, not the name of the root node.
// NamesAreEscapedInTitlesAndHub tells the two apart.
ExportOptions options(ColorScheme scheme = ColorScheme::dark)
{
    ExportOptions o;
    o.path = "/data/Projets";
    o.scheme = scheme;
    return o;
}

// As the export calls it: under the language asked for.
std::string svg(const FileNode& root, const ExportOptions& o, Language language, bool isVolumeRoot = false,
                ExportAccounting accounting = {})
{
    return Localizer::shared().withTemporaryLanguage(language, [&] {
        // The free bytes are passed twice, inside the accounting and as the last argument. Both
        // come from the same value, so they agree.
        return ExportSVGBuilder::buildSVG(root, o, isVolumeRoot, accounting, accounting.free);
    });
}

} // namespace

TEST(ExportSVG, HeaderBackgroundAndHubAreWrittenExactly)
{
    FileTree tree;
    const std::string document = svg(*sampleFolder(tree), options(), Language::french);
    expectWellFormed(document);

    // Ends inside the first path tag, which fixes that the sectors directly follow the background.
    // Sizes are written with two decimals, but the zeros of the origin are plain.
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 640.00 640.00\" width=\"640.00\" "
                             "height=\"640.00\">\n<title>Projets</title>\n"
                             "<rect x=\"0\" y=\"0\" width=\"640.00\" height=\"640.00\" fill=\"#16181d\"/>\n<path d=\"";
    EXPECT_EQ(document.substr(0, head.size()), head);

    // Centre 320, chart radius 300.8, hub radius 64.672; the hub shows the whole circle.
    const std::string font = "text-anchor=\"middle\" font-family=\"-apple-system, system-ui, sans-serif\" ";
    // The text scales with the hub radius of 64.672: font sizes are 0.42, 0.19 and 0.16 of it, and
    // the baselines lie 0.12 above and 0.2 and 0.5 below the centre. For example, 64.672 x 0.42 =
    // 27.16 and 320 + 64.672 x 0.5 = 352.34.
    const std::string tail =
        "</title></path>\n"
        "<circle cx=\"320.00\" cy=\"320.00\" r=\"64.67\" fill=\"#1c1f25\" stroke=\"#ffffff\" stroke-width=\"1\"/>\n"
        "<text x=\"320.00\" y=\"312.24\" " + font + "font-size=\"27.16\" font-weight=\"600\" fill=\"#eaeef5\">1,5</text>\n"
        "<text x=\"320.00\" y=\"332.93\" " + font + "font-size=\"12.29\" fill=\"#666f7e\">Go</text>\n"
        "<text x=\"320.00\" y=\"352.34\" " + font + "font-size=\"10.35\" fill=\"#666f7e\">Projets</text>\n"
        "\n</svg>";
    // With a shorter document the subtraction below would wrap around and substr would throw
    // std::out_of_range.
    ASSERT_GE(document.size(), tail.size());
    EXPECT_EQ(document.substr(document.size() - tail.size()), tail);
}

TEST(ExportSVG, LightSchemeTakesTheLightPalette)
{
    FileTree tree;
    ExportOptions o = options(ColorScheme::light);
    // A side other than the default shows that the viewBox follows the option.
    o.svgSize = 1000;
    const Parsed parsed = parse(svg(*sampleFolder(tree), o, Language::english));
    ASSERT_TRUE(parsed.error.isEmpty());
    EXPECT_EQ(parsed.svg.value(QLatin1String("viewBox")), QLatin1String("0 0 1000.00 1000.00"));
    ASSERT_EQ(parsed.named("rect").size(), 1u);
    EXPECT_EQ(parsed.named("rect")[0].attribute("fill"), QLatin1String("#f1f3f7"));
    const auto hub = parsed.named("circle");
    ASSERT_EQ(hub.size(), 1u);
    EXPECT_EQ(hub[0].attribute("fill"), QLatin1String("#ffffff"));
    EXPECT_EQ(hub[0].attribute("stroke"), QLatin1String("#000000"));
    const auto texts = parsed.named("text");
    ASSERT_EQ(texts.size(), 3u);
    // The number takes the strong text colour; the unit and the folder name share the muted one.
    EXPECT_EQ(texts[0].attribute("fill"), QLatin1String("#1b1e24"));
    EXPECT_EQ(texts[1].attribute("fill"), QLatin1String("#8b94a2"));
    EXPECT_EQ(texts[2].attribute("fill"), QLatin1String("#8b94a2"));
}

TEST(ExportSVG, OneTitledSectorPerSegmentInTheLanguageAskedFor)
{
    FileTree tree;
    const FileNode* root = sampleFolder(tree);
    // Added to the folder's 1.503 GB this makes 3.203 GB, which the hub rounds to one decimal.
    const ExportAccounting freeSpace{1'700'000'000, 0, 0};
    const struct {
        Language language;
        QStringList titles; // ring by ring: the folder's sectors, then the free band, then ring 2
        const char* number;
        const char* unit;
    } cases[] = {
        {Language::french,
         {utf8("src: 900\u00A0Mo"), utf8("a&b<\"c\">: 450\u00A0Mo"), utf8("notes.txt: 150\u00A0Mo"),
          utf8("3 éléments plus petits: 3\u00A0Mo"), utf8("Espace libre: 1,7\u00A0Go"),
          utf8("main.cpp: 600\u00A0Mo"), utf8("util.cpp: 300\u00A0Mo")},
         "3,2", "Go"},
        {Language::english,
         {"src: 900 MB", "a&b<\"c\">: 450 MB", "notes.txt: 150 MB", "3 smaller items: 3 MB", "Free space: 1.7 GB",
          "main.cpp: 600 MB", "util.cpp: 300 MB"},
         "3.2", "GB"},
    };
    for (const auto& c : cases) {
        const std::string document = svg(*root, options(), c.language, false, freeSpace);
        expectWellFormed(document);
        const Parsed parsed = parse(document);
        // Comparing whole lists checks the order and the number of sectors along with the wording.
        // The special characters appear unescaped because parse has undone the escaping.
        EXPECT_EQ(parsed.titles(), c.titles);
        const auto texts = parsed.named("text");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, QLatin1String(c.number));
        EXPECT_EQ(texts[1].text, QLatin1String(c.unit));
        EXPECT_EQ(texts[2].text, QLatin1String("Projets"));
    }
}

TEST(ExportSVG, TrailingBandsFollowTheAccounting)
{
    FileTree tree;
    const FileNode* root = sampleFolder(tree);
    // The values are free, system volumes, unmeasured. The bands are drawn in another order:
    // system volumes, unmeasured, free.
    const ExportAccounting all{1'700'000'000, 500'000'000, 300'000'000};
    const QString system = utf8("Volumes système: 500\u00A0Mo");
    const QString unmeasured = utf8("Non détaillé: 300\u00A0Mo");
    const QString free = utf8("Espace libre: 1,7\u00A0Go");
    const struct {
        const char* what;
        // When false, the accounting has no effect although it is passed in: no band is drawn and
        // the hub stays at 1,5.
        bool includeSystemBands;
        // System volumes and unmeasured bytes need a volume root to be drawn; free space does not.
        bool isVolumeRoot;
        ExportAccounting accounting;
        ColorScheme scheme;
        std::vector<std::pair<QString, const char*>> bands; // title, fill
        // The hub counts the bands that are drawn and no others. All three give 1.503 + 1.7 + 0.5
        // + 0.3 = 4.003, shown as 4; free space alone gives 3.203, shown as 3,2.
        const char* hubNumber;
    } cases[] = {
        {"volume root", true, true, all, ColorScheme::light,
         {{system, "#aab2bf"}, {unmeasured, "#c0c7d1"}, {free, "#d5dae1"}}, "4"},
        {"volume root, dark", true, true, all, ColorScheme::dark,
         {{system, "#737b88"}, {unmeasured, "#5a6270"}, {free, "#3f4652"}}, "4"},
        {"any other folder: free space only", true, false, all, ColorScheme::light, {{free, "#d5dae1"}}, "3,2"},
        {"--no-free", false, true, all, ColorScheme::light, {}, "1,5"},
        {"nothing to account for", true, true, {}, ColorScheme::light, {}, "1,5"},
        {"no free space", true, true, {0, 500'000'000, 0}, ColorScheme::light, {{system, "#aab2bf"}}, "2"},
    };
    for (const auto& c : cases) {
        ExportOptions o = options(c.scheme);
        o.includeSystemBands = c.includeSystemBands;
        const std::string document = svg(*root, o, Language::french, c.isVolumeRoot, c.accounting);
        expectWellFormed(document);
        const Parsed parsed = parse(document);
        const auto paths = parsed.named("path");
        ASSERT_EQ(paths.size(), size_t(sampleSectors) + c.bands.size()) << c.what;
        for (size_t i = 0; i < c.bands.size(); ++i) {
            // With three bands these are indexes 4, 5 and 6, and the two sectors of the second
            // ring come after them.
            const Element& band = paths[sampleFirstRing + i];
            EXPECT_EQ(band.text, c.bands[i].first) << c.what;
            EXPECT_EQ(band.attribute("fill"), QLatin1String(c.bands[i].second)) << c.what;
        }
        EXPECT_EQ(parsed.named("text")[0].text, QLatin1String(c.hubNumber)) << c.what;
    }
}

TEST(ExportSVG, NamesAreEscapedInTitlesAndHub)
{
    FileTree tree;
    ExportOptions o = options();
    o.path = "/data/R&D <\"x\"> l'an";
    const std::string document = svg(*sampleFolder(tree), o, Language::french);
    expectWellFormed(document);

    const std::string escapedFolder = "R&amp;D &lt;&quot;x&quot;&gt; l'an";
    // The line feed sets the document title apart from a sector title, which is followed by the
    // end tag of its path.
    EXPECT_NE(document.find("<title>" + escapedFolder + "</title>\n"), std::string::npos);
    // The blank line and the svg end tag pin this match to the last line of the hub. The
    // apostrophe is left as it is.
    EXPECT_NE(document.find("\">" + escapedFolder + "</text>\n\n</svg>"), std::string::npos);
    EXPECT_NE(document.find("<title>a&amp;b&lt;&quot;c&quot;&gt;: 450\u00A0Mo</title>"), std::string::npos);

    const Parsed parsed = parse(document);
    EXPECT_EQ(parsed.named("title")[0].text, utf8("R&D <\"x\"> l'an"));
    EXPECT_EQ(parsed.titles().at(1), utf8("a&b<\"c\">: 450\u00A0Mo"));
}

TEST(ExportSVG, ControlCharactersInNamesStillGiveAValidDocument)
{
    FileTree tree;
    FileNode* root = tree.add("x", true, 3000, 0);
    // XML 1.0 forbids these characters even as numeric references, so escaping cannot help and
    // U+FFFD takes their place. Units are decimal: 2000 bytes read as 2 KB.
    tree.setChildren(root, std::vector<FileNode*>{tree.add("bell\x07", false, 2000, 0),
                                                  tree.add("esc\x1b[0m", false, 1000, 0)});
    ExportOptions o = options();
    // This name goes to the document title and the hub, so the parse in expectWellFormed covers
    // those places as well.
    o.path = "/data/line\x01";
    const std::string document = svg(*root, o, Language::english);
    expectWellFormed(document);
    EXPECT_EQ(parse(document).titles(), QStringList({utf8("bell\uFFFD: 2 KB"), utf8("esc\uFFFD[0m: 1 KB")}));
}

TEST(ExportSVG, NumbersKeepAPointInFrenchWhateverTheProcessLocale)
{
    FileTree tree;
    const FileNode* root = sampleFolder(tree);
    ExportOptions o = options();
    o.svgSize = 1000.5;
    // Has to be alive while svg runs, so it is declared before the document is built.
    FrenchNumbers french;
    // Without the locale the checks still hold but prove less, so the test reports it and goes on
    // instead of skipping.
    if (!french.active())
        std::cerr << "no French locale installed: only the interface language is French\n";
    const std::string document = svg(*root, o, Language::french, true, {1'700'000'000, 500'000'000, 300'000'000});
    expectWellFormed(document);
    const std::string head =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000.50 1000.50\" width=\"1000.50\" height=\"1000.50\">";
    EXPECT_EQ(document.substr(0, head.size()), head);
    // Sizes, unlike coordinates, follow the language.
    EXPECT_NE(document.find("Espace libre: 1,7\u00A0Go"), std::string::npos);
}

TEST(ExportSVG, TransparentLeavesOutTheBackground)
{
    FileTree tree;
    ExportOptions o = options();
    o.transparent = true;
    const std::string document = svg(*sampleFolder(tree), o, Language::french);
    expectWellFormed(document);
    EXPECT_EQ(document.find("<rect"), std::string::npos);
    // The first sector directly follows the title, so no empty line is left in place of the
    // background.
    EXPECT_NE(document.find("<title>Projets</title>\n<path d=\""), std::string::npos);
    EXPECT_EQ(parse(document).named("path").size(), size_t(sampleSectors));
}

TEST(ExportSVG, EmptyFolder)
{
    FileTree tree;
    const FileNode* root = tree.add("Vide", true, 0, 0);

    // Zero, not the one byte the layout keeps as its total.
    const Parsed bare = parse(svg(*root, options(), Language::french));
    ASSERT_TRUE(bare.error.isEmpty());
    // No sector is drawn, yet the hub keeps its three lines of text.
    EXPECT_TRUE(bare.named("path").empty());
    ASSERT_EQ(bare.named("text").size(), 3u);
    EXPECT_EQ(bare.named("text")[0].text, utf8("Zéro"));
    EXPECT_EQ(bare.named("text")[1].text, QLatin1String("octet"));

    // Its free space is the whole circle: one band wider than a half turn.
    const std::string document = svg(*root, options(), Language::english, false, {1'000'000, 0, 0});
    expectWellFormed(document);
    const Parsed withFree = parse(document);
    ASSERT_EQ(withFree.named("path").size(), 1u);
    EXPECT_EQ(withFree.titles().at(0), QLatin1String("Free space: 1 MB"));
    // Reads rotation 0, large arc 1, sweep 1, and so matches the outer arc; the inner arc is drawn
    // with sweep 0.
    EXPECT_TRUE(withFree.named("path")[0].attribute("d").contains(QLatin1String(" 0 1 1 ")));
    EXPECT_EQ(withFree.named("text")[0].text, QLatin1String("1"));
    EXPECT_EQ(withFree.named("text")[1].text, QLatin1String("MB"));
}

TEST(ExportSVG, SectorsAreInsetAndSeparatedByTheGap)
{
    // Two files, 90 % and 10 %: one ring from the hole (64.672) to the chart's radius (300.8),
    // inset by 0.7; each sector narrowed by 0.00325 rad at both ends.
    FileTree tree;
    FileNode* root = tree.add("x", true, 1000, 0);
    tree.setChildren(root, std::vector<FileNode*>{tree.add("big", false, 900, 0), tree.add("small", false, 100, 0)});
    const auto paths = parse(svg(*root, options(), Language::english)).named("path");
    ASSERT_EQ(paths.size(), 2u);
    // The radii are 300.8 - 0.7 = 300.10 and 64.672 + 0.7 = 65.37. The start lies 0.00325 rad past
    // twelve o'clock: x = 320 + 300.1 x 0.00325 = 320.98, y = 320 - 300.1 = 19.90. Nine tenths are
    // 324 degrees, more than a half turn, so the large-arc flag is 1.
    EXPECT_EQ(paths[0].attribute("d"),
              "M 320.98 19.90 A 300.10 300.10 0 1 1 142.82 77.79 L 281.40 267.24 A 65.37 65.37 0 1 0 320.21 254.63 Z");
    // A tenth is 36 degrees, so the large-arc flag is 0. The sector ends 0.00325 rad before twelve
    // o'clock, which makes 319.02 the mirror image of 320.98.
    EXPECT_EQ(paths[1].attribute("d"),
              "M 144.40 76.64 A 300.10 300.10 0 0 1 319.02 19.90 L 319.79 254.63 A 65.37 65.37 0 0 0 281.75 266.99 Z");
}

TEST(ExportSVG, AnnulusPathData)
{
    // The arguments are centre, inner and outer radius, start and end angle. Angle 0 points right
    // and angles grow clockwise, as y grows downwards: the quarter turn goes from (120, 100) to
    // (100, 120). Radii and angles are used as given, without inset or gap.
    EXPECT_EQ(ExportSVGBuilder::annulusPathSVG(100, 100, 10, 20, 0, std::numbers::pi / 2),
              "M 120.00 100.00 A 20.00 20.00 0 0 1 100.00 120.00 L 100.00 110.00 A 10.00 10.00 0 0 0 110.00 100.00 Z");
    // Exactly a half turn is not yet a large arc.
    EXPECT_EQ(ExportSVGBuilder::annulusPathSVG(0, 0, 1, 2, 0, std::numbers::pi),
              "M 2.00 0.00 A 2.00 2.00 0 0 1 -2.00 0.00 L -1.00 0.00 A 1.00 1.00 0 0 0 1.00 0.00 Z");
}

TEST(ExportSVG, ColoursFollowTheModeAndScheme)
{
    FileTree tree;
    const FileNode* root = sampleFolder(tree);
    // The expected colours pass through hexString as well, so these checks cover which colour is
    // chosen, not how it is written.
    ExportOptions o = options(ColorScheme::light);
    // By position, the first sector starts at twelve o'clock.
    EXPECT_EQ(parse(svg(*root, o, Language::english)).named("path")[0].attribute("fill").toStdString(),
              Color::fromHSB(0.335, 0.55, 0.91).hexString());
    // Index 1 is the image file, so colouring by type has to give it the image shade. The scheme
    // changes along with the mode, which selects the dark variant.
    o.colorMode = ColorMode::type;
    o.scheme = ColorScheme::dark;
    EXPECT_EQ(parse(svg(*root, o, Language::english)).named("path")[1].attribute("fill").toStdString(),
              FileCategories::shades(FileCategory::image, 1).dark.hexString());
}
