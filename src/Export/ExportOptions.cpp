/*
 * Turns the command-line words into an ExportOptions and words the message for a refused line.
 * parse() wraps the argument list in a small lookup helper, asks it for one option at a time, and
 * lets the helper supply the default or throw. Number options go through two strict parsers that
 * accept the whole text or nothing. The first bad value met in the order of parse(), not in the
 * order typed, is the one reported.
 */
#include "Export/ExportOptions.h"

#include "Platform/Paths.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <locale.h>

namespace {

// Returned by description() as it stands; the defaults quoted here repeat those passed in parse()
// and must be changed together with them.
constexpr const char* usageText =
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

constexpr const char* wholeNumberAtLeastOne = "un entier ≥ 1";

// The whole text as a signed decimal number with an optional leading "+" or "-".
std::optional<int64_t> parseInteger(const std::string& text)
{
    // Empty text leaves begin equal to end, and from_chars then reports an error, so it is refused
    // like any other non-number.
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a leading "-" but no "+", so the plus is stepped over by hand: "+12" gives
    // 12, while "+" and "+-3" are refused.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin == end || *begin == '-') // from_chars would take a sign after the "+"
            return std::nullopt;
    }
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The pointer test refuses trailing text such as "12x"; the error test covers values that do
    // not fit in 64 bits.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// The whole text as strtod reads it in the C locale, with no white space in front.
std::optional<double> parseNumber(const std::string& text)
{
    // strtod would skip leading white space silently, so it is refused first, as is empty text,
    // for which strtod would stop at the end and look successful.
    if (text.empty() || std::string_view(" \t\n\v\f\r").find(text.front()) != std::string_view::npos)
        return std::nullopt;
    // Made once, on the first call, and kept for the life of the process. With it "640.5" is read
    // with a point even where the user's locale writes a decimal comma.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const double value = ::strtod_l(text.c_str(), &end, cLocale);
    // Requires the number to reach the end of the text, so "640px" is refused. "nan" and "inf" do
    // pass here, which leaves the range check to the caller.
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

// Looks options up by a linear search on each call and keeps only a reference, so the vector given
// to it must outlive it.
class ArgumentList {
public:
    explicit ArgumentList(const std::vector<std::string>& arguments)
        : arguments_(arguments)
    {
    }

    // The argument after the first occurrence of `option`; nothing when it is absent or last.
    std::optional<std::string> value(const std::string& option) const
    {
        const auto found = std::find(arguments_.begin(), arguments_.end(), option);
        if (found == arguments_.end() || found + 1 == arguments_.end())
            return std::nullopt;
        return *(found + 1);
    }

    bool has(const std::string& flag) const
    {
        return std::find(arguments_.begin(), arguments_.end(), flag) != arguments_.end();
    }

    // One of `choices`, by its option text.
    template <class T, size_t N>
    T choice(const std::string& option, const std::pair<const char*, T> (&choices)[N], T fallback,
             const char* expected) const
    {
        // An option that is absent, or last with nothing after it, gives the fallback; a value
        // present but not in the table throws. The match is exact, so "SVG" is refused where "svg"
        // is accepted.
        const auto given = value(option);
        if (!given)
            return fallback;
        for (const auto& [text, result] : choices) {
            if (*given == text)
                return result;
        }
        throw ExportOptionsError::badValue(option, *given, expected);
    }

    int64_t atLeastOne(const std::string& option, int64_t fallback) const
    {
        const auto given = value(option);
        if (!given)
            return fallback;
        const auto parsed = parseInteger(*given);
        // Text that is no integer and integers below 1 get the same message: "abc", "0" and "-2"
        // are all reported as given.
        if (!parsed || *parsed < 1)
            throw ExportOptionsError::badValue(option, *given, wholeNumberAtLeastOne);
        return *parsed;
    }

private:
    const std::vector<std::string>& arguments_;
};

} // namespace

std::string ExportOptionsError::description() const
{
    if (kind == Kind::usage)
        return usageText;
    return option + " : « " + value + " » invalide, attendu " + expected + ".";
}

ExportOptions ExportOptions::parse(const std::vector<std::string>& arguments)
{
    const ArgumentList list(arguments);
    // Looked up before the rest, so a line without a folder gives the usage text even when another
    // option also has a bad value.
    const auto folder = list.value("--export");
    if (!folder)
        throw ExportOptionsError::usage();

    ExportOptions options;
    options.path = Paths::expandTilde(*folder);
    static const std::pair<const char*, ExportFormat> formats[] = {
        {"json", ExportFormat::json}, {"svg", ExportFormat::svg}, {"both", ExportFormat::both}};
    options.format = list.choice("--format", formats, ExportFormat::both, "json, svg ou both");
    options.outPath = list.value("--out");
    options.depth = list.atLeastOne("--depth", 1);
    options.maxChildren = list.atLeastOne("--max-children", 200);
    static const std::pair<const char*, ColorMode> colorModes[] = {
        {"position", ColorMode::position}, {"type", ColorMode::type}};
    options.colorMode = list.choice("--color", colorModes, ColorMode::position, "position ou type");
    static const std::pair<const char*, ColorScheme> schemes[] = {
        {"light", ColorScheme::light}, {"dark", ColorScheme::dark}};
    options.scheme = list.choice("--theme", schemes, ColorScheme::dark, "light ou dark");
    static const std::pair<const char*, Language> languages[] = {
        {"fr", Language::french}, {"en", Language::english}};
    // The system language replaces the struct's own default of English whenever "--lang" gives no
    // value.
    options.language = list.choice("--lang", languages, Languages::systemDefault(), "fr ou en");
    options.includeSystemBands = !list.has("--no-free");
    if (const auto size = list.value("--size")) {
        const auto parsed = parseNumber(*size);
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. Both ends are accepted: 200 and 4000 pass, 199.9 does not.
        if (!parsed || !(*parsed >= 200 && *parsed <= 4000))
            throw ExportOptionsError::badValue("--size", *size, "entre 200 et 4000");
        options.svgSize = *parsed;
    }
    options.transparent = list.has("--transparent");
    return options;
}
