#pragma once

#include "Model/FileNode.h"
#include "Scan/ExportOptions.h"

#include <string>

// The sunburst chart of a scanned folder as a self-contained SVG document.
namespace ExportSVGBuilder {

// Called while the interface language is the one of the options.
std::string buildSVG(const FileNode& root, const ExportOptions& options, bool isVolumeRoot,
                     const ExportAccounting& accounting, int64_t freeBytes);

} // namespace ExportSVGBuilder
