#pragma once

#include "Model/Color.h"
#include "Model/FileNode.h"
#include "Export/ExportOptions.h"

#include <QString>

#include <cstdint>
#include <string>

// The sunburst chart of a scanned folder as a self-contained SVG document.
namespace ExportSVGBuilder {

// Called while the interface language is the one of the options: labels and sizes follow it.
std::string buildSVG(const FileNode& root, const ExportOptions& options, bool isVolumeRoot,
                     const ExportAccounting& accounting, int64_t freeBytes);

// Path data of the ring sector between radii r0 < r1 and angles a0 < a1 around (cx, cy):
// outer arc clockwise, inner arc back.
std::string annulusPathSVG(double cx, double cy, double r0, double r1, double a0, double a1);

// The centre disc of `radius` with the byte count split into number and unit, then `name`.
std::string centerHub(double cx, double cy, double radius, ColorScheme scheme, const QString& name,
                      int64_t bytes);

} // namespace ExportSVGBuilder
