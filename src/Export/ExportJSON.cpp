/*
 * Builds the export's JSON document from a finished scan, then writes it as a stream. The first
 * step gathers the summaries, the volume and the categories into plain values, but keeps just a
 * pointer to the scanned tree. The second step walks that tree while writing, so the segments are
 * never held in memory as JSON, and the tree has to outlive the write. Percentages throughout are
 * shares of the whole circle, not of the measured bytes.
 */
#include "Export/ExportJSON.h"

#include "Model/CategoryBreakdown.h"
#include "Model/FileCategory.h"
#include "Model/FileNode.h"
#include "Model/Translations.h"
#include "Scan/DisplayName.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// The family's identifier in the document; a stray value beyond the eight families is
// written as autre's.
const char* familyId(uint8_t value)
{
    // Indexed by the numeric value of FileCategory, so the order here has to follow the enum's.
    static constexpr const char* ids[] = {"other", "video", "image", "audio", "document", "code", "application",
                                          "archive"};
    return ids[size_t(FileCategories::fromValue(value).value_or(FileCategory::autre))];
}

// The scale is a power of ten that sets the decimals kept: 1.23456 with 1000 gives 1235 / 1000 =
// 1.235.
double roundedTo(double value, double scale)
{
    return std::round(value * scale) / scale;
}

// Keeps four decimals: 1 byte of 3 gives 33.3333. An empty circle gives 0 instead of a division by
// zero, whose result JSON has no number for.
double percentOf(int64_t bytes, int64_t circleTotal)
{
    if (circleTotal < 1)
        return 0;
    return roundedTo(double(bytes) / double(circleTotal) * 100, 10000);
}

std::string utcNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    // The text takes 20 characters with a four-digit year, plus the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Children beyond the first `listed` of `folder`, if any.
std::optional<RemainingEntry> remainder(const FileNode& folder, size_t listed)
{
    // With five children and two listed, the result counts three and sums their sizes. When all
    // are listed there is no result, and the caller leaves the key out.
    const auto kids = folder.children();
    if (kids.size() <= listed)
        return std::nullopt;
    RemainingEntry rest{int64_t(kids.size() - listed), 0};
    for (const FileNode* child : kids.subspan(listed))
        rest.bytes += child->size;
    return rest;
}

void writeRemaining(JsonStream& json, const RemainingEntry& rest)
{
    json.beginObject();
    json.key("count").integer(rest.count);
    json.key("bytes").integer(rest.bytes);
    json.endObject();
}

void writeScan(JsonStream& json, const ScanSummary& s)
{
    json.key("scan").beginObject();
    json.key("rootPath").string(s.rootPath);
    json.key("rootName").string(s.rootName);
    json.key("isVolumeRoot").boolean(s.isVolumeRoot);
    json.key("fileCount").integer(s.fileCount);
    json.key("deniedFolders").integer(s.deniedFolders);
    json.key("elapsedSeconds").number(s.elapsedSeconds);
    json.key("measuredBytes").integer(s.measuredBytes);
    json.key("systemVolumesBytes").integer(s.systemVolumesBytes);
    json.key("unmeasuredBytes").integer(s.unmeasuredBytes);
    json.key("freeBytes").integer(s.freeBytes);
    json.key("circleTotalBytes").integer(s.circleTotalBytes);
    json.endObject();
}

void writeVolume(JsonStream& json, const VolumeSummary& v)
{
    json.key("volume").beginObject();
    json.key("name").string(v.name);
    json.key("capacityBytes").integer(v.capacityBytes);
    json.key("usedBytes").integer(v.usedBytes);
    json.key("freeBytes").integer(v.freeBytes);
    json.endObject();
}

void writeCategories(JsonStream& json, const std::vector<CategoryEntry>& categories)
{
    json.key("categories").beginArray();
    for (const CategoryEntry& c : categories) {
        json.beginObject();
        json.key("id").string(c.id);
        json.key("labelFr").string(c.labelFr);
        json.key("labelEn").string(c.labelEn);
        json.key("bytes").integer(c.bytes);
        json.key("percentOfTotal").number(c.percentOfTotal);
        json.key("colorHexLight").string(c.colorHexLight);
        json.key("colorHexDark").string(c.colorHexDark);
        json.endObject();
    }
    json.endArray();
}

// The segment tree, depth first with a stack of open folders instead of recursion: a tree
// of any depth costs one small record per level. One path buffer grows and shrinks with it.
void writeSegments(JsonStream& json, const ExportDocument& doc)
{
    // A folder whose array is open in the output. The stack of these stands for the nesting of the
    // JSON, from the scanned folder down to the one being listed.
    struct Level {
        const FileNode* folder;
        size_t listed;      // children written, at most maxChildren
        size_t next = 0;
        int64_t levelsBelow; // how many levels of children its children may still list
        size_t pathLength;  // of the folder's own path in `path`
        bool plainPath;     // nothing in it to escape: a child's path then needs only its name checked
    };
    // Clamped before the cast, since a negative limit would become a huge unsigned one. With 0 the
    // arrays stay empty and all children are counted as remaining.
    const size_t limit = size_t(std::max<int64_t>(doc.segments.maxChildren, 0));
    const int64_t circleTotal = doc.scan.circleTotalBytes;
    std::string path = doc.scan.rootPath;
    std::vector<Level> levels;
    // Opens the array and records the folder; the caller has just written the key. `path` has to
    // hold this folder's own path at that moment, because its length is saved for the children.
    const auto openFolder = [&](const FileNode* folder, int64_t levelsBelow, bool plainPath) {
        json.beginArray();
        levels.push_back(
            {folder, std::min(folder->children().size(), limit), 0, levelsBelow, path.size(), plainPath});
    };

    json.key("segments");
    // A depth of 1 leaves no levels below, so just the folder's direct children are listed; a
    // depth of 2 also lists theirs.
    openFolder(doc.segments.root, doc.segments.depth - 1, JsonStream::isPlain(path));
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next < level.listed) {
            const FileNode* child = level.folder->children()[level.next++];
            const int64_t levelsBelow = level.levelsBelow;
            const bool plainName = JsonStream::isPlain(child->name());
            const bool plainPath = plainName && level.plainPath;
            // Cuts off what the previous child and its descendants appended. After "/a/b/c/d" the
            // next child of "/a/b" starts again from four characters and becomes "/a/b/e". The
            // test below avoids a double slash when the scanned folder is "/".
            path.resize(level.pathLength);
            if (path != "/")
                path += '/';
            path += child->name();
            json.beginObject();
            json.key("name").string(child->name(), plainName);
            json.key("path").string(path, plainPath);
            json.key("isDir").boolean(child->isDir());
            json.key("bytes").integer(child->size);
            json.key("percentOfTotal").number(percentOf(child->size, circleTotal));
            json.key("category").string(familyId(child->category));
            if (child->isDir()) {
                json.key("fileCount").integer(child->fileCount);
                // A folder at the depth limit gets no "children" key, and neither does an empty
                // one, so a missing key does not mean an empty folder.
                if (levelsBelow > 0 && !child->children().empty()) {
                    json.key("children");
                    // Pushing may move the stack's storage, which would leave `level` dangling. It
                    // must not be used after this call, hence the copy of levelsBelow and the jump
                    // straight back to the loop.
                    openFolder(child, levelsBelow - 1, plainPath);
                    continue; // the entry closes once its children are written
                }
            }
            json.endObject();
            continue;
        }
        json.endArray();
        // Worked out before pop_back, which destroys the record `level` refers to.
        const std::optional<RemainingEntry> rest = remainder(*level.folder, level.listed);
        levels.pop_back();
        // An empty stack means the array just closed was the outermost one. Its enclosing object
        // is the document itself, which write closes; for other folders it is the entry left open
        // when the children began, closed below.
        const bool scannedFolder = levels.empty();
        if (rest) {
            // Written after the array has ended, as its neighbour in the same object.
            json.key(scannedFolder ? "remainingSegments" : "remainingChildren");
            writeRemaining(json, *rest);
        }
        if (!scannedFolder)
            json.endObject();
    }
}

} // namespace

QString translateToEnglish(const QString& french)
{
    // A label without a translation comes back in French.
    return Translations::english().value(french, french);
}

namespace ExportJSONBuilder {

ExportDocument document(const ExportOptions& options, const ExportScanResult& scan)
{
    const ExportAccounting& accounting = scan.accounting;
    const int64_t measured = scan.root->size;
    // The sum that percentages are taken of. With 60 measured, 30 free, 8 unmeasured and 2 in
    // system volumes it is 100, so the scanned folder accounts for 60 percent.
    const int64_t circleTotal = accounting.unmeasured + accounting.free + accounting.systemVolumes + measured;

    ExportDocument doc;
    doc.generatedAt = utcNow();
    doc.scan = {
        .rootPath = options.path,
        .rootName = displayName(options.path).toStdString(),
        .isVolumeRoot = scan.isVolumeRoot,
        .fileCount = scan.counts.files,
        .deniedFolders = scan.counts.denied,
        .elapsedSeconds = roundedTo(scan.elapsedSeconds, 1000),
        .measuredBytes = measured,
        .systemVolumesBytes = accounting.systemVolumes,
        .unmeasuredBytes = accounting.unmeasured,
        .freeBytes = accounting.free,
        .circleTotalBytes = circleTotal,
    };
    // Without volume information the field stays empty and write leaves out the "volume" key. Used
    // bytes are floored at 0 in case the free figure exceeds the total.
    if (const auto& volume = scan.volume) {
        doc.volume = VolumeSummary{
            .name = volume->shownName().toStdString(),
            .capacityBytes = volume->total,
            .usedBytes = std::max<int64_t>(volume->total - volume->free, 0),
            .freeBytes = volume->free,
        };
    }
    // The document keeps the order that ranked() gives. Since the percentages are of the circle,
    // they add up to less than 100 when it includes free space or other bands.
    for (const auto& [category, bytes] : CategoryBreakdown::compute(scan.root).ranked()) {
        const char* labelFr = FileCategories::frenchLabel(category);
        const ColorPair base = FileCategories::shades(category, 1);
        doc.categories.push_back({
            .id = familyId(uint8_t(category)),
            .labelFr = labelFr,
            .labelEn = translateToEnglish(QString::fromUtf8(labelFr)).toStdString(),
            .bytes = bytes,
            .percentOfTotal = percentOf(bytes, circleTotal),
            .colorHexLight = base.light.hexString(),
            .colorHexDark = base.dark.hexString(),
        });
    }
    // Holds the tree's root by pointer together with the limits; nothing is copied, and
    // writeSegments applies the limits during the walk.
    doc.segments = {.root = scan.root, .depth = options.depth, .maxChildren = options.maxChildren};
    return doc;
}

void write(const ExportDocument& doc, const JsonStream::Sink& sink)
{
    JsonStream json(sink);
    json.beginObject();
    json.key("schemaVersion").integer(doc.schemaVersion);
    json.key("generatedAt").string(doc.generatedAt);
    writeScan(json, doc.scan);
    if (doc.volume)
        writeVolume(json, *doc.volume);
    writeCategories(json, doc.categories);
    // Has to stay inside the outer object, because it may add "remainingSegments" next to the
    // array it writes.
    writeSegments(json, doc);
    json.endObject();
    json.finish();
}

} // namespace ExportJSONBuilder
