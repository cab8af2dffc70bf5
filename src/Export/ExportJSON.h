#pragma once

#include "Export/ExportOptions.h"
#include "Export/JsonStream.h"
#include "Scan/ScanStats.h"
#include "Scan/VolumeInfo.h"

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

// The scanned folder's children as the document lists them, read from the tree while the
// document is written: each listed folder's first `maxChildren` children, `depth` levels
// down (1: the scanned folder's children only), the rest grouped.
struct SegmentTree {
    const FileNode* root = nullptr;
    int64_t depth = 1;
    int64_t maxChildren = 200;
};

// The document; the segments take their paths from scan.rootPath and their percentages
// from scan.circleTotalBytes.
struct ExportDocument {
    int64_t schemaVersion = 1;
    std::string generatedAt; // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    ScanSummary scan;
    std::optional<VolumeSummary> volume;
    std::vector<CategoryEntry> categories;
    SegmentTree segments;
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

// The document of one scan of `options.path`, stamped with the current time.
ExportDocument document(const ExportOptions& options, const ExportScanResult& scan);

// Writes the document pretty-printed, keys in the document's order, slashes left alone,
// walking the tree without recursion; the text reaches `sink` in chunks.
void write(const ExportDocument& document, const JsonStream::Sink& sink);

} // namespace ExportJSONBuilder

// A French label's English text from the English table, whatever the interface language;
// the label itself when the table has none.
QString translateToEnglish(const QString& french);
