/*
 * Sorts files and folders into families by the extension of their name, and supplies each family's
 * texts and colours. One array indexed by family value feeds the labels and shades. The word lists
 * become hash maps on first use, and the scanner's two lookups copy those maps into packed tables
 * that they search without allocating. extensionBytes is the single rule for what counts as an
 * extension, so extensionOf and the lookups agree.
 */
#include "Model/FileCategory.h"

#include "Model/Localization.h"
#include "Model/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace FileCategories {

namespace {

// The texts are the French source strings, translated only when asked for; the colours are those
// of the first ring, before shades() adjusts them for depth.
struct Family {
    const char* label;
    const char* summary;
    const char* examples;
    Color light;
    Color dark;
};

// Indexed by family value.
const Family families[] = {
    {"Autres", "Tout ce qui n'entre dans aucune autre famille.",
     "fichiers sans extension, bases de données, caches, journaux, modèles d'IA",
     {0.533, 0.573, 0.639}, {0.482, 0.518, 0.573}},
    {"Vidéos", "Films, rushes, exports vidéo.", "mp4, mov, mkv, avi, webm, mts",
     {0.863, 0.620, 0.071}, {0.694, 0.243, 0.024}},
    {"Images", "Photos, illustrations, fichiers de retouche.", "jpg, png, heic, gif, tiff, svg, raw, psd, ai, indd",
     {0.992, 0.431, 0.788}, {0.722, 0.204, 0.549}},
    {"Audio", "Musique, enregistrements, projets sonores.", "mp3, m4a, wav, aiff, flac, ogg, logicx",
     {0.373, 0.463, 0.988}, {0.349, 0.322, 0.824}},
    {"Documents", "Ce qui se lit et s'écrit.", "pdf, docx, pages, txt, md, xlsx, numbers, pptx, epub, csv",
     {0.224, 0.710, 1.000}, {0.035, 0.569, 0.929}},
    {"Code", "Sources, configuration, données techniques.", "swift, js, py, rb, go, json, yaml, xml, html, css, sh",
     {0.027, 0.518, 0.569}, {0.082, 0.631, 0.580}},
    {"Applications", "Programmes et leurs composants.", "app, dylib, framework, pkg, greffons",
     {0.067, 0.792, 0.525}, {0.012, 0.451, 0.290}},
    {"Archives et disques",
     "Conteneurs : ce qui renferme d'autres fichiers, compressés ou sous forme d'image disque.",
     "zip, tar, gz, 7z, rar, dmg, iso, img, sparsebundle, vmdk",
     {0.388, 0.553, 0.051}, {0.604, 0.561, 0.004}},
};

const Family& family(FileCategory category)
{
    // There is no range check: an integer from elsewhere must go through fromValue before it is
    // used as a family.
    return families[size_t(category)];
}

QString translatedText(const char* french)
{
    return translated(QString::fromUtf8(french));
}

// Each list's words map to its family; a word met again in a later list takes the later family.
ExtensionMap buildMap(std::initializer_list<std::pair<FileCategory, std::string_view>> lists)
{
    ExtensionMap map;
    for (const auto& [category, words] : lists) {
        size_t start = 0;
        while (start < words.size()) {
            // find gives npos after the last word, which min turns into the end of the list. Two
            // spaces in a row give an empty word, skipped below.
            const size_t end = std::min(words.find(' ', start), words.size());
            if (end > start)
                map.insert_or_assign(std::string(words.substr(start, end - start)), category);
            start = end + 1;
        }
    }
    return map;
}

// Limits both what extensionBytes accepts and what the table stores; it must stay within the 16
// bytes that pack() can hold.
constexpr size_t maxExtensionBytes = 12;

// The extension's bytes written into `buffer` (lowered, in name order), or nothing.
std::optional<std::string_view> extensionBytes(std::string_view name, char (&buffer)[maxExtensionBytes])
{
    // The name is read backwards and the buffer filled from its end, so the bytes come out in name
    // order without a reversal. "a.tar.GZ" stores z, then g before it, and stops at the last dot
    // with "gz". The view returned points into the caller's buffer and lasts no longer than it. A
    // leading dot counts too: ".zip" yields "zip".
    size_t collected = 0;
    for (size_t i = name.size(); i-- > 0;) {
        const char byte = name[i];
        if (byte == '.') {
            if (collected == 0)
                return std::nullopt;
            return std::string_view(buffer + maxExtensionBytes - collected, collected);
        }
        // The dot is tested first, so exactly 12 bytes still pass, as in "x.sparsebundle"; a
        // thirteenth byte ends the search with nothing.
        if (byte == '/' || collected == maxExtensionBytes)
            return std::nullopt;
        ++collected;
        // Bytes outside A-Z, including those of multi-byte UTF-8 characters, are kept unchanged.
        buffer[maxExtensionBytes - collected] = byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
    }
    return std::nullopt;
}

// A map's words for the scanner, which looks up every file it meets: each word packed into
// two zero-padded machine words, in an open table of its own, so a lookup hashes no text
// and follows no node.
class ExtensionTable {
public:
    explicit ExtensionTable(const ExtensionMap& map)
    {
        for (const auto& [word, category] : map) {
            if (word.size() > maxExtensionBytes) // extensionBytes never yields it
                continue;
            const Key key = pack(word);
            size_t i = slotOf(key);
            // Linear probing: a taken slot sends the word to the next one, wrapping at the end.
            // Map keys are unique, so no test for an equal key is needed. The table must keep a
            // free slot, because this loop and the one in find() stop only there or on a match;
            // longer word lists may need a larger slotBits.
            while (slots_[i].used)
                i = (i + 1) % slots_.size();
            slots_[i] = {key, category, true};
        }
    }

    std::optional<FileCategory> find(std::string_view name) const
    {
        char buffer[maxExtensionBytes];
        const auto extension = extensionBytes(name, buffer);
        if (!extension)
            return std::nullopt;
        // Map keys are ASCII, so raw bytes match exactly when the repaired text would.
        const Key key = pack(*extension);
        // An unused slot proves the word absent, since insertion would have filled it while
        // following the same path. This holds because nothing is ever removed.
        for (size_t i = slotOf(key);; i = (i + 1) % slots_.size()) {
            if (!slots_[i].used)
                return std::nullopt;
            if (slots_[i].key == key)
                return slots_[i].category;
        }
    }

private:
    struct Key {
        uint64_t low = 0;
        uint64_t high = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        FileCategory category = FileCategory::autre;
        bool used = false;
    };

    // Names hold no NUL byte, so the padding never makes two extensions alike.
    static Key pack(std::string_view bytes)
    {
        // The zero fill makes short words comparable as whole integers. The integer values depend
        // on the machine's byte order, which does not matter as stored and searched words are
        // packed alike.
        char padded[2 * sizeof(uint64_t)] = {};
        std::memcpy(padded, bytes.data(), std::min(bytes.size(), sizeof padded));
        Key key;
        std::memcpy(&key.low, padded, sizeof key.low);
        std::memcpy(&key.high, padded + sizeof key.low, sizeof key.high);
        return key;
    }

    // A table at most half full keeps probes short.
    static constexpr int slotBits = 9;

    static size_t slotOf(const Key& key)
    {
        // Mixes both halves, then keeps the top 9 bits of the product (a shift by 55), so the
        // result is 0…511 and always a valid index. Unsigned overflow simply wraps.
        return size_t(((key.low ^ (key.high * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full) >> (64 - slotBits));
    }

    std::array<Slot, size_t(1) << slotBits> slots_{};
};

} // namespace

std::optional<FileCategory> fromValue(int value)
{
    if (value < 0 || value >= int(allCases.size()))
        return std::nullopt;
    return FileCategory(value);
}

const char* frenchLabel(FileCategory category)
{
    return family(category).label;
}

QString label(FileCategory category)
{
    return translatedText(frenchLabel(category));
}

QString summary(FileCategory category)
{
    return translatedText(family(category).summary);
}

QString examples(FileCategory category)
{
    return translatedText(family(category).examples);
}

QString explanation(FileCategory category)
{
    // The translated sentence carries the placeholder, so a translation can put the examples
    // wherever its grammar wants them.
    const QString example = translated(QStringLiteral("Par exemple : %@.")).replace(QLatin1String("%@"), examples(category));
    return label(category) + '\n' + summary(category) + '\n' + example;
}

ColorPair shades(FileCategory category, int depth)
{
    // Rings 0 and 1 keep the base colour. Ring 3 gives 2 × 0.042 = 0.084; from ring 7 on, 0.252
    // and more are capped at 0.24, so deep rings share one shade.
    const double l = std::min(std::max(depth - 1, 0) * 0.042, 0.24);
    const Family& f = family(category);
    // One scales towards 0 and the other moves towards 1 by the same share, so components stay
    // within 0…1: with l = 0.084, 0.5 becomes 0.458 or 0.542.
    auto darker = [l](double c) { return c * (1 - l); };
    auto lighter = [l](double c) { return c + (1 - c) * l; };
    return {{darker(f.light.red), darker(f.light.green), darker(f.light.blue)},
            {lighter(f.dark.red), lighter(f.dark.green), lighter(f.dark.blue)}};
}

const ExtensionMap& byExtension()
{
    // The order of the lists matters: "ts" stands under both video and code, and ends as code
    // because that list comes later.
    static const ExtensionMap map = buildMap({
        {FileCategory::video, "mp4 mov m4v avi mkv webm wmv flv mpg mpeg mts m2ts dv vob 3gp ogv divx xvid braw r3d mxf ts"},
        {FileCategory::image, "jpg jpeg jpe png gif heic heif tiff tif bmp webp svg avif jfif ico icns raw cr2 cr3 nef "
                              "arw dng orf rw2 raf srw pef psd psb ai eps indd sketch xcf exr hdr"},
        {FileCategory::audio, "mp3 aac m4a wav wave aiff aif aifc flac ogg oga opus wma alac mid midi caf amr ape m4b"},
        {FileCategory::document, "pdf doc docx odt rtf rtfd txt text md markdown pages key numbers xls xlsx xlsm ods ppt "
                                 "pptx odp epub mobi azw azw3 djvu csv tsv vcf ics tex bib odg pub"},
        {FileCategory::code, "swift c h m mm cpp cxx cc hpp hh java kt kts js mjs cjs jsx ts tsx py pyc rb go rs php pl pm "
                             "sh bash zsh fish ps1 sql json json5 yaml yml toml ini cfg conf xml html htm css scss sass "
                             "less vue svelte lua r jl scala clj cljs ex exs erl hs dart gradle cmake mk podspec plist "
                             "entitlements xcconfig patch diff lock proto graphql"},
        {FileCategory::application, "app exe dll dylib so a framework bundle pkg mpkg kext prefpane appex xpc component "
                                    "plugin vst vst3 au aax scpt"},
        {FileCategory::archive, "zip tar gz tgz bz2 tbz xz 7z rar dmg iso img sparsebundle sparseimage cdr vmdk vdi qcow2 "
                                "vhd vhdx pax cpio jar war aar apk ipa xip zst lz4 lzma sit sitx pkgz"},
    });
    return map;
}

const ExtensionMap& byBundleExtension()
{
    // Longer bundle extensions (photo and video libraries) are left out: extensionOf
    // never yields more than 12 bytes, so no folder could reach them.
    static const ExtensionMap map = buildMap({
        {FileCategory::application, "app framework bundle kext prefpane appex xpc plugin vst vst3 component pkg mpkg"},
        {FileCategory::image, "aplibrary lrdata lrcat"},
        {FileCategory::document, "rtfd pages key numbers scriv oo3"},
        {FileCategory::code, "xcodeproj xcworkspace playground swiftpm"},
        {FileCategory::audio, "logicx band aup ptx"},
        {FileCategory::video, "fcpbundle dvdproj theater"},
        {FileCategory::archive, "sparsebundle"},
    });
    return map;
}

std::optional<std::string> extensionOf(std::string_view name)
{
    char buffer[maxExtensionBytes];
    const auto extension = extensionBytes(name, buffer);
    if (!extension)
        return std::nullopt;
    // The view refers to the local buffer, so the text must leave as a string of its own.
    return Utf8::sanitize(*extension);
}

FileCategory categoryOfFile(std::string_view name)
{
    // Built by the first call, with initialization that C++ guarantees to happen once even across
    // threads; later calls only read it.
    static const ExtensionTable table(byExtension());
    return table.find(name).value_or(FileCategory::autre);
}

// An empty result means that the name fixes no family, whereas categoryOfFile answers autre.
// "Notes.app" gives application, a plain "Notes" nothing.
std::optional<FileCategory> bundleCategoryOfFolder(std::string_view name)
{
    static const ExtensionTable table(byBundleExtension());
    return table.find(name);
}

} // namespace FileCategories
