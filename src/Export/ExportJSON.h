#pragma once

#include "Export/ExportOptions.h"
#include "Scan/ScanStats.h"
#include "Scan/VolumeInfo.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FileNode;

// The records of the JSON export document; optional members absent are left out.

struct ScanSummary {
    std::string rootPath;
    std::string rootName;
    bool isVolumeRoot = false;
    int64_t fileCount = 0;
    int64_t deniedFolders = 0;
    double elapsedSeconds = 0; // to the millisecond
    int64_t measuredBytes = 0;
    int64_t systemVolumesBytes = 0;
    int64_t unmeasuredBytes = 0;
    int64_t freeBytes = 0;
    int64_t circleTotalBytes = 0;
};

struct VolumeSummary {
    std::string name;
    int64_t capacityBytes = 0;
    int64_t usedBytes = 0;
    int64_t freeBytes = 0;
};

struct CategoryEntry {
    std::string id;
    std::string labelFr;
    std::string labelEn;
    int64_t bytes = 0;
    double percentOfTotal = 0;
    std::string colorHexLight;
    std::string colorHexDark;
};

// Children of a folder beyond the listed ones.
struct RemainingEntry {
    int64_t count = 0;
    int64_t bytes = 0;
};

struct SegmentEntry {
    std::string name;
    std::string path;
    bool isDir = false;
    int64_t bytes = 0;
    double percentOfTotal = 0;
    std::string category;
    std::optional<int64_t> fileCount;                 // folders only
    std::optional<std::vector<SegmentEntry>> children; // folders with children, while levels remain
    std::optional<RemainingEntry> remainingChildren;
};

struct ExportDocument {
    int64_t schemaVersion = 1;
    std::string generatedAt; // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    ScanSummary scan;
    std::optional<VolumeSummary> volume;
    std::vector<CategoryEntry> categories;
    std::vector<SegmentEntry> segments;
    std::optional<RemainingEntry> remainingSegments;
};

// What a scan left for the document to describe.
struct ExportScanResult {
    const FileNode* root = nullptr;
    ScanStats counts;       // the final files and denied counts
    double elapsedSeconds = 0;
    std::optional<VolumeInfo> volume;
    bool isVolumeRoot = false;
    ExportAccounting accounting;
};

namespace ExportJSONBuilder {

struct Children {
    std::vector<SegmentEntry> entries;
    std::optional<RemainingEntry> remaining;
};

// The first `maxChildren` children of `node`, listed `remainingDepth` levels further down,
// and the rest grouped. Percentages are of `circleTotal`.
Children buildChildren(const FileNode& node, const std::string& path, int64_t circleTotal, int64_t remainingDepth,
                       int64_t maxChildren);

// The document of one scan, stamped with the current time.
ExportDocument document(const ExportOptions& options, const ExportScanResult& scan);

// The record with its keys in the document's order.
nlohmann::ordered_json toJSON(const ExportDocument& document);

} // namespace ExportJSONBuilder

// A French label's English text from the English table, whatever the interface language;
// the label itself when the table has none.
QString translateToEnglish(const QString& french);
