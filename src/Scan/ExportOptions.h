#pragma once

#include "Model/Color.h"
#include "Model/DisplaySettings.h"
#include "Model/Localization.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the export produces.
enum class ExportFormat { json, svg, both };

// The export's options, read from the command line.
struct ExportOptions {
    std::string path;                   // the folder after "--export", "~" expanded
    ExportFormat format = ExportFormat::both;
    std::optional<std::string> outPath; // "--out" as given
    int64_t depth = 1;
    int64_t maxChildren = 200;
    ColorMode colorMode = ColorMode::position;
    ColorScheme scheme = ColorScheme::dark;
    Language language = Language::english;
    bool includeSystemBands = true;     // false with "--no-free"
    double svgSize = 640;
    bool transparent = false;

    bool needsJSON() const { return format != ExportFormat::svg; }
    bool needsSVG() const { return format != ExportFormat::json; }
};

// How the circle's bytes beyond the scanned folder are accounted for (all zero with "--no-free").
struct ExportAccounting {
    int64_t free = 0;
    int64_t systemVolumes = 0;
    int64_t unmeasured = 0;
};
