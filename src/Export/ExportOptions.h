#pragma once

#include "Model/Color.h"
#include "Model/DisplaySettings.h"
#include "Model/Localization.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the export produces.
enum class ExportFormat { json, svg, both };

// Why the command line was refused: a bad option value, or no folder to export at all.
struct ExportOptionsError {
    enum class Kind { badValue, usage };
    Kind kind = Kind::usage;
    std::string option;   // badValue only
    std::string value;    // as given
    std::string expected; // the values the option takes, in words

    static ExportOptionsError usage() { return {}; }
    static ExportOptionsError badValue(std::string option, std::string value, std::string expected)
    {
        return {Kind::badValue, std::move(option), std::move(value), std::move(expected)};
    }

    // The usage text (no final line feed), or "<option> : « <value> » invalide, attendu <expected>."
    std::string description() const;
};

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

    // `arguments` is the whole list, the program path first. Each valued option takes the
    // argument right after its first occurrence, whatever it is; flags count anywhere.
    // Throws ExportOptionsError.
    static ExportOptions parse(const std::vector<std::string>& arguments);

    bool needsJSON() const { return format != ExportFormat::svg; }
    bool needsSVG() const { return format != ExportFormat::json; }
};

// How the circle's bytes beyond the scanned folder are accounted for (all zero with "--no-free").
struct ExportAccounting {
    int64_t free = 0;
    int64_t systemVolumes = 0;
    int64_t unmeasured = 0;
};
