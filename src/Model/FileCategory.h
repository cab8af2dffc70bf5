#pragma once

#include "Model/Color.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The eight file families, stored as their 8-bit value.
enum class FileCategory : uint8_t { autre, video, image, audio, document, code, application, archive };

namespace FileCategories {

// Every family in value order.
inline constexpr std::array<FileCategory, 8> allCases = {
    FileCategory::autre, FileCategory::video, FileCategory::image, FileCategory::audio,
    FileCategory::document, FileCategory::code, FileCategory::application, FileCategory::archive,
};

// The family of a stored value; nothing outside 0…7.
std::optional<FileCategory> fromValue(int value);

// The label as written in French, whatever the interface language: the text that
// label() translates.
const char* frenchLabel(FileCategory category);

// Texts in the interface language, translated at each call.
QString label(FileCategory category);
QString summary(FileCategory category);
QString examples(FileCategory category);
// Label, summary and the examples line, one per line.
QString explanation(FileCategory category);

// The family's colours on ring `depth` (1 is the first ring): deeper rings are
// darker in the light variant and lighter in the dark one.
ColorPair shades(FileCategory category, int depth);

// Lets the maps below be searched with a std::string_view, without a temporary string.
struct ExtensionHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ExtensionMap = std::unordered_map<std::string, FileCategory, ExtensionHash, std::equal_to<>>;

// Lower-case extension -> family of a regular file; an absent extension means autre.
const ExtensionMap& byExtension();
// Lower-case extension -> family fixed for a folder (applications, packages, projects).
const ExtensionMap& byBundleExtension();

// The lower-case extension of a name: at most 12 bytes after the last ".", with
// only A-Z lowered; nothing for an empty extension, a longer one, or a name with
// no "." (or with a "/" after the last one).
std::optional<std::string> extensionOf(std::string_view name);

// The scanner's lookups: the same rule as extensionOf, without allocating.
FileCategory categoryOfFile(std::string_view name);
std::optional<FileCategory> bundleCategoryOfFolder(std::string_view name);

} // namespace FileCategories
