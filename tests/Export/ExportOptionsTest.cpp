/*
 * Checks how command-line arguments become ExportOptions, and the exact French messages given when
 * they cannot. Accepted command lines are compared through describe, which flattens the options
 * into one string; refused ones go through failureOf, which returns the description of the
 * ExportOptionsError thrown. The tables fix the rules of the parser: the first occurrence wins,
 * options are looked up independently of each other, and bad values are reported in a set order.
 * The last tests cover the usage text, both when it is given and how it is laid out.
 */
#include "Export/ExportOptions.h"

#include "Platform/Paths.h"

#include <gtest/gtest.h>

#include <pwd.h>

#include <functional>
#include <sstream>

namespace {

using Arguments = std::vector<std::string>;

std::string describe(const ExportOptions& o)
{
    std::ostringstream out;
    out << "path=" << o.path << " format=" << int(o.format) << " out=" << o.outPath.value_or("<none>")
        << " depth=" << o.depth << " maxChildren=" << o.maxChildren << " color=" << int(o.colorMode)
        << " scheme=" << int(o.scheme) << " language=" << int(o.language) << " bands=" << o.includeSystemBands
        << " size=" << o.svgSize << " transparent=" << o.transparent;
    return out.str();
}

// The marker for success differs from the expected messages, so arguments accepted by mistake show
// up as a mismatch. Other exception types are not caught and fail the test.
std::string failureOf(const Arguments& arguments)
{
    try {
        ExportOptions::parse(arguments);
    } catch (const ExportOptionsError& error) {
        return error.description();
    }
    return "<accepted>";
}

std::string usageText()
{
    return ExportOptionsError::usage().description();
}

} // namespace

TEST(ExportOptions, ParsesEachOptionFromItsFirstOccurrence)
{
    const std::string home = Paths::home();
    const passwd* rootUser = ::getpwnam("root");
    ASSERT_NE(rootUser, nullptr);
    // Copied at once, because getpwnam returns a pointer to storage that a later lookup may
    // overwrite, and parsing "~user" may do such a lookup.
    const std::string rootHome = rootUser->pw_dir;

    // Each case states only what differs from the defaults, so an empty function means that
    // nothing else may change. That is how an ignored repeat of --export or a trailing --format
    // without a value is checked. The numeric cases show that --depth takes a plus sign and the
    // full int64 range, while --size also takes exponents and hexadecimal floats: 0x1p8 is 1 × 2^8
    // = 256.
    const struct {
        Arguments arguments;
        std::function<void(ExportOptions&)> expect; // applied to the defaults for "/x"
    } cases[] = {
        {{"korvex", "--export", "/x"}, [](ExportOptions&) {}},
        // The program path takes part in the search.
        {{"--export", "/x"}, [](ExportOptions&) {}},
        {{"korvex", "--export", "/x", "--export", "/y"}, [](ExportOptions&) {}},
        // The folder is whatever follows, another option included.
        {{"korvex", "--export", "--format", "svg"},
         [](ExportOptions& o) {
             // The same argument serves twice: "--format" is the folder because it follows
             // --export, and it is still found as an option with the value svg.
             o.path = "--format";
             o.format = ExportFormat::svg;
         }},
        {{"korvex", "--export", "/x", "--format"}, [](ExportOptions&) {}},
        {{"korvex", "--export", "/x", "--format", "svg", "--format", "json"},
         [](ExportOptions& o) { o.format = ExportFormat::svg; }},
        {{"korvex", "--format", "json", "--export", "/x"}, [](ExportOptions& o) { o.format = ExportFormat::json; }},
        {{"korvex", "--export", "/x", "--out", "--depth", "3"},
         [](ExportOptions& o) {
             // The value of --out is taken as it stands, even when it looks like an option, and
             // --depth 3 is still read from the same place.
             o.outPath = "--depth";
             o.depth = 3;
         }},
        {{"korvex", "--export", "/x", "--out", ""}, [](ExportOptions& o) { o.outPath = ""; }},
        {{"korvex", "--export", "/x", "--depth", "+2"}, [](ExportOptions& o) { o.depth = 2; }},
        {{"korvex", "--export", "/x", "--depth", "9223372036854775807"},
         [](ExportOptions& o) { o.depth = INT64_MAX; }},
        {{"korvex", "--export", "/x", "--max-children", "1"}, [](ExportOptions& o) { o.maxChildren = 1; }},
        {{"korvex", "--export", "/x", "--color", "type", "--theme", "light", "--lang", "fr"},
         [](ExportOptions& o) {
             o.colorMode = ColorMode::type;
             o.scheme = ColorScheme::light;
             o.language = Language::french;
         }},
        {{"korvex", "--export", "/x", "--lang", "en"}, [](ExportOptions& o) { o.language = Language::english; }},
        {{"korvex", "--export", "/x", "--size", "4000"}, [](ExportOptions& o) { o.svgSize = 4000; }},
        {{"korvex", "--export", "/x", "--size", "200"}, [](ExportOptions& o) { o.svgSize = 200; }},
        {{"korvex", "--export", "/x", "--size", "1e3"}, [](ExportOptions& o) { o.svgSize = 1000; }},
        {{"korvex", "--export", "/x", "--size", "+300.25"}, [](ExportOptions& o) { o.svgSize = 300.25; }},
        {{"korvex", "--export", "/x", "--size", "0x1p8"}, [](ExportOptions& o) { o.svgSize = 256; }},
        // Flags count anywhere, even where they are another option's value.
        {{"korvex", "--no-free", "--export", "/x", "--transparent"},
         [](ExportOptions& o) {
             o.includeSystemBands = false;
             o.transparent = true;
         }},
        {{"korvex", "--export", "/x", "--out", "--no-free"},
         [](ExportOptions& o) {
             // The argument becomes the output path and also switches the bands off, since flags
             // are searched for in the whole list.
             o.outPath = "--no-free";
             o.includeSystemBands = false;
         }},
        // Tilde expansion: alone, with a path, with a user name; an unknown user is left alone.
        {{"korvex", "--export", "~"}, [&](ExportOptions& o) { o.path = home; }},
        {{"korvex", "--export", "~/Musique"}, [&](ExportOptions& o) { o.path = home + "/Musique"; }},
        {{"korvex", "--export", "~root/a"}, [&](ExportOptions& o) { o.path = rootHome + "/a"; }},
        {{"korvex", "--export", "~root"}, [&](ExportOptions& o) { o.path = rootHome; }},
        {{"korvex", "--export", "~no-such-user-korvex/a"},
         [](ExportOptions& o) { o.path = "~no-such-user-korvex/a"; }},
        {{"korvex", "--export", "/x/~"}, [](ExportOptions& o) { o.path = "/x/~"; }},
    };
    for (const auto& c : cases) {
        ExportOptions expected;
        expected.path = "/x";
        // The default language depends on the machine running the test, so the expected value asks
        // for it too instead of fixing one.
        expected.language = Languages::systemDefault();
        c.expect(expected);
        // Catching the error inside the loop names the refused case and lets the remaining ones
        // run.
        try {
            EXPECT_EQ(describe(ExportOptions::parse(c.arguments)), describe(expected))
                << testing::PrintToString(c.arguments);
        } catch (const ExportOptionsError& error) {
            ADD_FAILURE() << testing::PrintToString(c.arguments) << " refused: " << error.description();
        }
    }
}

TEST(ExportOptions, BadValuesNameTheOptionTheValueAndWhatWasExpected)
{
    // Shared by --depth and --max-children, which follow the same rule: an optional plus sign,
    // then digits, with a value from 1 to 9223372036854775807. One more than that is refused
    // rather than wrapped, as are spaces, decimals and hexadecimal.
    const std::string depth = "invalide, attendu un entier ≥ 1.";
    // The bounds are inclusive, since 200 and 4000 are accepted in the test above, while 199.99
    // and 4000.5 are refused here. 1e400 is too large for a double, and nan fails although it is a
    // form number parsers often take.
    const std::string size = "invalide, attendu entre 200 et 4000.";
    const struct {
        Arguments options; // after "korvex --export /x"
        // The rejected value is quoted exactly as given, spaces included, so " 2" shows two spaces
        // after the opening mark. In the last three rows the bad option typed first is not the one
        // reported: --format is checked before --size, --depth before --lang, and --max-children
        // before --theme.
        std::string description;
    } cases[] = {
        {{"--depth", "0"}, "--depth : « 0 » " + depth},
        {{"--depth", "deux"}, "--depth : « deux » " + depth},
        {{"--depth", ""}, "--depth : «  » " + depth},
        {{"--depth", "-1"}, "--depth : « -1 » " + depth},
        {{"--depth", "2.0"}, "--depth : « 2.0 » " + depth},
        {{"--depth", " 2"}, "--depth : «  2 » " + depth},
        {{"--depth", "2 "}, "--depth : « 2  » " + depth},
        {{"--depth", "+"}, "--depth : « + » " + depth},
        {{"--depth", "+-2"}, "--depth : « +-2 » " + depth},
        {{"--depth", "0x10"}, "--depth : « 0x10 » " + depth},
        {{"--depth", "9223372036854775808"}, "--depth : « 9223372036854775808 » " + depth},
        {{"--depth", "--format"}, "--depth : « --format » " + depth},
        {{"--max-children", "0"}, "--max-children : « 0 » " + depth},
        {{"--format", "JSON"}, "--format : « JSON » invalide, attendu json, svg ou both."},
        {{"--format", ""}, "--format : «  » invalide, attendu json, svg ou both."},
        {{"--color", "Type"}, "--color : « Type » invalide, attendu position ou type."},
        {{"--theme", "auto"}, "--theme : « auto » invalide, attendu light ou dark."},
        {{"--lang", "de"}, "--lang : « de » invalide, attendu fr ou en."},
        {{"--size", "4000.5"}, "--size : « 4000.5 » " + size},
        {{"--size", " 300"}, "--size : «  300 » " + size},
        {{"--size", "300 "}, "--size : « 300  » " + size},
        {{"--size", "199.99"}, "--size : « 199.99 » " + size},
        {{"--size", "300px"}, "--size : « 300px » " + size},
        {{"--size", ""}, "--size : «  » " + size},
        {{"--size", "nan"}, "--size : « nan » " + size},
        {{"--size", "inf"}, "--size : « inf » " + size},
        {{"--size", "1e400"}, "--size : « 1e400 » " + size},
        {{"--size", "300,5"}, "--size : « 300,5 » " + size},
        // The first bad value in parsing order is the one reported.
        {{"--size", "1", "--format", "xml"}, "--format : « xml » invalide, attendu json, svg ou both."},
        {{"--lang", "xx", "--depth", "0"}, "--depth : « 0 » " + depth},
        {{"--theme", "x", "--max-children", "-3"}, "--max-children : « -3 » " + depth},
    };
    for (const auto& c : cases) {
        // The start of the command line is valid by itself, so a failure can come only from the
        // options added after it.
        Arguments arguments{"korvex", "--export", "/x"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(failureOf(arguments), c.description) << testing::PrintToString(c.options);
    }
}

TEST(ExportOptions, NoFolderToExportGivesTheUsage)
{
    // Covers a missing --export, an --export with nothing after it, and an argument list without
    // even a program name. The usage arrives as an ExportOptionsError like the bad values, so
    // failureOf returns its text.
    for (const Arguments& arguments : {Arguments{"korvex"}, Arguments{"korvex", "--export"}, Arguments{},
                                       Arguments{"korvex", "--format", "json", "--export"}}) {
        EXPECT_EQ(failureOf(arguments), usageText()) << testing::PrintToString(arguments);
    }
}

TEST(ExportOptions, UsageTextIsExactWithItsDescriptionsAligned)
{
    const std::string expected =
        "Usage : korvex --export <dossier> [options]\n"
        "\n"
        "  --format json|svg|both   ce qui est produit (défaut : both)\n"
        "  --out <chemin>           fichier ou dossier de sortie (défaut : stdout\n"
        "                            pour un format seul, dossier courant pour « both »)\n"
        "  --depth <n>              profondeur de segments dans le JSON (défaut : 1)\n"
        "  --max-children <n>       enfants exacts par dossier avant regroupement (défaut : 200)\n"
        "  --color position|type    code couleur du SVG (défaut : position)\n"
        "  --theme light|dark       thème du SVG (défaut : dark)\n"
        "  --lang fr|en             langue des libellés du SVG (défaut : celle du système)\n"
        "  --no-free                omet les bandes d'espace libre et de volumes système\n"
        "  --size <n>               côté du SVG en points, 200 à 4000 (défaut : 640)\n"
        "  --transparent            SVG sans fond, pour être intégré ailleurs";
    // The comparison is exact, down to the missing newline at the end, so a change to an option or
    // a default shown in the usage must be made here as well.
    EXPECT_EQ(usageText(), expected);

    // Lines 3 to 13: descriptions in column 28 (the option part is ASCII), line 5 a continuation.
    std::istringstream lines(usageText());
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (number < 3)
            continue;
        if (number == 5) {
            EXPECT_EQ(line.find_first_not_of(' '), 28u) << line;
            continue;
        }
        EXPECT_TRUE(line.starts_with("  --")) << line;
        // Indexes 25 and 26 must be blank and 27 must not be, so an option part can take at most
        // 25 characters. The longest now, "--format json|svg|both" with its indent, takes 24.
        EXPECT_EQ(line.substr(25, 2), "  ") << line;
        EXPECT_NE(line[27], ' ') << line;
    }
}
