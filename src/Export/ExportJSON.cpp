#include "Export/ExportJSON.h"

#include "Model/CategoryBreakdown.h"
#include "Model/FileCategory.h"
#include "Model/FileNode.h"
#include "Model/Translations.h"
#include "Platform/Paths.h"
#include "Scan/DisplayName.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// The family's identifier in the document; a stray value beyond the eight families is
// written as autre's.
const char* familyId(uint8_t value)
{
    static constexpr const char* ids[] = {"other", "video", "image", "audio", "document", "code", "application",
                                          "archive"};
    return ids[size_t(FileCategories::fromValue(value).value_or(FileCategory::autre))];
}

double roundedTo(double value, double scale)
{
    return std::round(value * scale) / scale;
}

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
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

nlohmann::ordered_json toJSON(const RemainingEntry& entry)
{
    return {{"count", entry.count}, {"bytes", entry.bytes}};
}

nlohmann::ordered_json toJSON(const SegmentEntry& entry)
{
    nlohmann::ordered_json object = {
        {"name", entry.name},
        {"path", entry.path},
        {"isDir", entry.isDir},
        {"bytes", entry.bytes},
        {"percentOfTotal", entry.percentOfTotal},
        {"category", entry.category},
    };
    if (entry.fileCount)
        object["fileCount"] = *entry.fileCount;
    if (entry.children) {
        nlohmann::ordered_json& children = object["children"] = nlohmann::ordered_json::array();
        for (const SegmentEntry& child : *entry.children)
            children.push_back(toJSON(child));
    }
    if (entry.remainingChildren)
        object["remainingChildren"] = toJSON(*entry.remainingChildren);
    return object;
}

} // namespace

QString translateToEnglish(const QString& french)
{
    return Translations::english().value(french, french);
}

namespace ExportJSONBuilder {

Children buildChildren(const FileNode& node, const std::string& path, int64_t circleTotal, int64_t remainingDepth,
                       int64_t maxChildren)
{
    const auto kids = node.children();
    const size_t listed = std::min<uint64_t>(kids.size(), uint64_t(std::max<int64_t>(maxChildren, 0)));
    Children result;
    result.entries.reserve(listed);
    for (const FileNode* child : kids.first(listed)) {
        SegmentEntry entry;
        entry.name = std::string(child->name());
        entry.path = Paths::child(path, child->name());
        entry.isDir = child->isDir();
        entry.bytes = child->size;
        entry.percentOfTotal = percentOf(child->size, circleTotal);
        entry.category = familyId(child->category);
        if (child->isDir()) {
            entry.fileCount = child->fileCount;
            if (remainingDepth > 0 && !child->children().empty()) {
                Children below = buildChildren(*child, entry.path, circleTotal, remainingDepth - 1, maxChildren);
                entry.children = std::move(below.entries);
                entry.remainingChildren = below.remaining;
            }
        }
        result.entries.push_back(std::move(entry));
    }
    if (kids.size() > listed) {
        RemainingEntry rest{int64_t(kids.size() - listed), 0};
        for (const FileNode* child : kids.subspan(listed))
            rest.bytes += child->size;
        result.remaining = rest;
    }
    return result;
}

ExportDocument document(const ExportOptions& options, const ExportScanResult& scan)
{
    const ExportAccounting& accounting = scan.accounting;
    const int64_t measured = scan.root->size;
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
    if (const auto& volume = scan.volume) {
        doc.volume = VolumeSummary{
            .name = volume->name.toStdString(),
            .capacityBytes = volume->total,
            .usedBytes = std::max<int64_t>(volume->total - volume->free, 0),
            .freeBytes = volume->free,
        };
    }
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
    Children top = buildChildren(*scan.root, options.path, circleTotal, options.depth - 1, options.maxChildren);
    doc.segments = std::move(top.entries);
    doc.remainingSegments = top.remaining;
    return doc;
}

nlohmann::ordered_json toJSON(const ExportDocument& doc)
{
    const ScanSummary& s = doc.scan;
    nlohmann::ordered_json object = {
        {"schemaVersion", doc.schemaVersion},
        {"generatedAt", doc.generatedAt},
        {"scan",
         {
             {"rootPath", s.rootPath},
             {"rootName", s.rootName},
             {"isVolumeRoot", s.isVolumeRoot},
             {"fileCount", s.fileCount},
             {"deniedFolders", s.deniedFolders},
             {"elapsedSeconds", s.elapsedSeconds},
             {"measuredBytes", s.measuredBytes},
             {"systemVolumesBytes", s.systemVolumesBytes},
             {"unmeasuredBytes", s.unmeasuredBytes},
             {"freeBytes", s.freeBytes},
             {"circleTotalBytes", s.circleTotalBytes},
         }},
    };
    if (const auto& v = doc.volume) {
        object["volume"] = {
            {"name", v->name},
            {"capacityBytes", v->capacityBytes},
            {"usedBytes", v->usedBytes},
            {"freeBytes", v->freeBytes},
        };
    }
    nlohmann::ordered_json& categories = object["categories"] = nlohmann::ordered_json::array();
    for (const CategoryEntry& c : doc.categories) {
        categories.push_back({
            {"id", c.id},
            {"labelFr", c.labelFr},
            {"labelEn", c.labelEn},
            {"bytes", c.bytes},
            {"percentOfTotal", c.percentOfTotal},
            {"colorHexLight", c.colorHexLight},
            {"colorHexDark", c.colorHexDark},
        });
    }
    nlohmann::ordered_json& segments = object["segments"] = nlohmann::ordered_json::array();
    for (const SegmentEntry& entry : doc.segments)
        segments.push_back(::toJSON(entry));
    if (doc.remainingSegments)
        object["remainingSegments"] = ::toJSON(*doc.remainingSegments);
    return object;
}

} // namespace ExportJSONBuilder
