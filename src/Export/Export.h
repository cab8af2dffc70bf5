#pragma once

#include "Export/ExportOptions.h"
#include "Scan/VolumeInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A failure of the export, with the status the process ends with.
struct ExportError {
    int32_t exitCode = 3;
    std::string message;
};

// The headless export: scans one folder and writes its JSON document and/or SVG picture.
namespace Export {

enum class ArtifactKind { json, svg };

// Takes the whole argument list (program path first); ends the process with the export's
// exit code and never returns.
[[noreturn]] void run(const std::vector<std::string>& arguments);

// Everything run does short of ending the process: nothing when every artifact was
// written, else the failure to report (1 for the options, 2 and 3 as execute throws them,
// 3 for any other error).
std::optional<ExportError> attempt(const std::vector<std::string>& arguments);

// Standardises the folder's path, scans, then writes the requested artifacts (the JSON as
// a stream) and, for both, the manifest on standard output. Throws ExportError (2: no such
// folder, or one whose path cannot be made absolute; 3: a write failed).
void execute(const ExportOptions& options);

// The circle's bytes beyond the folder's own `measured` bytes.
ExportAccounting accounting(const ExportOptions& options, const std::optional<VolumeInfo>& volume, bool isVolumeRoot,
                            int64_t measured);

// The path an artifact goes to, absolute unless it could not be made so (then it is refused
// when written); nothing for standard output.
std::optional<std::string> fileURL(ArtifactKind kind, const ExportOptions& options);

// Writes the bytes to standard output, or to the destination as OutputFile does (a file
// replaced whole, a device or pipe written in place); never creates folders. Throws
// ExportError 3, naming the destination or "stdout".
void output(std::string_view bytes, ArtifactKind kind, const ExportOptions& options);

// {"json":"<path>","svg":"<path>"} on one line.
std::string manifestJSON(const ExportOptions& options);

} // namespace Export
