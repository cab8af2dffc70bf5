/*
 * Turns an ExportDocument into JSON text by way of a complete copy in memory. buildChildren walks
 * the node tree into SegmentEntry values, the toJSON overloads turn those into JSON objects, and
 * oracleJSON adds the scan, volume and category parts before dumping the whole. Keys come out in
 * insertion order because the code uses ordered_json, so moving an insertion changes the text.
 * Both the walk and the conversion recurse once per listed level.
 */
#include "Export/ExportJSONOracle.h"

#include "Model/FileCategory.h"
#include "Model/FileNode.h"
#include "Platform/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

// The optional members tell an absent key from a zero or an empty list: an empty folder has
// fileCount 0 but no children, and a file has neither.
struct SegmentEntry {
    std::string name;
    std::string path;
    bool isDir = false;
    int64_t bytes = 0;
    double percentOfTotal = 0;
    std::string category;
    std::optional<int64_t> fileCount;
    std::optional<std::vector<SegmentEntry>> children;
    std::optional<RemainingEntry> remainingChildren;
};

struct Children {
    std::vector<SegmentEntry> entries;
    std::optional<RemainingEntry> remaining;
};

const char* familyId(uint8_t value)
{
    static constexpr const char* ids[] = {"other", "video", "image", "audio", "document", "code", "application",
                                          "archive"};
    // The table is indexed by the enum's numeric value, so both must keep the same order. A stored
    // value that matches no family, such as 9, falls back to autre and gives "other".
    return ids[size_t(FileCategories::fromValue(value).value_or(FileCategory::autre))];
}

// Rounds to four decimals by scaling: 2 of 3 bytes is scaled and rounded to 666667, then divided
// back to 66.6667. A total below 1 gives 0, which avoids dividing by zero.
double percentOf(int64_t bytes, int64_t circleTotal)
{
    if (circleTotal < 1)
        return 0;
    return std::round(double(bytes) / double(circleTotal) * 100 * 10000) / 10000;
}

// circleTotal goes down unchanged, so percentages at each level are shares of the whole circle,
// not of the parent folder.
Children buildChildren(const FileNode& node, const std::string& path, int64_t circleTotal, int64_t remainingDepth,
                       int64_t maxChildren)
{
    const auto kids = node.children();
    // A negative limit becomes 0 before the unsigned conversion; otherwise -1 would turn into a
    // huge count and list everything.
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
    // With 200 children and a limit of 200 there is no remainder; sizes 5, 4, 3, 2, 1 with a limit
    // of 3 leave count 2 and bytes 3.
    if (kids.size() > listed) {
        RemainingEntry rest{int64_t(kids.size() - listed), 0};
        for (const FileNode* child : kids.subspan(listed))
            rest.bytes += child->size;
        result.remaining = rest;
    }
    return result;
}

Json toJSON(const RemainingEntry& entry)
{
    return {{"count", entry.count}, {"bytes", entry.bytes}};
}

Json toJSON(const SegmentEntry& entry)
{
    Json object = {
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
        // ordered_json keeps its members in a vector, so adding a key may move them. This
        // reference is used only before remainingChildren is added.
        Json& children = object["children"] = Json::array();
        for (const SegmentEntry& child : *entry.children)
            children.push_back(toJSON(child));
    }
    if (entry.remainingChildren)
        object["remainingChildren"] = toJSON(*entry.remainingChildren);
    return object;
}

} // namespace

std::string oracleJSON(const ExportDocument& doc)
{
    const ScanSummary& s = doc.scan;
    Json object = {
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
    Json& categories = object["categories"] = Json::array();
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
    // The root's own children are level one, hence depth - 1: depth 1 lists them and opens none.
    // segments.root must not be null here.
    const Children top = buildChildren(*doc.segments.root, s.rootPath, s.circleTotalBytes, doc.segments.depth - 1,
                                       doc.segments.maxChildren);
    Json& segments = object["segments"] = Json::array();
    for (const SegmentEntry& entry : top.entries)
        segments.push_back(toJSON(entry));
    if (top.remaining)
        object["remainingSegments"] = toJSON(*top.remaining);
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    // Passing false leaves valid non-ASCII text unescaped.
    return object.dump(2, ' ', false, Json::error_handler_t::replace);
}
