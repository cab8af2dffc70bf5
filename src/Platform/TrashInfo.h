#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The pieces of a freedesktop.org Trash record, "info/NAME.trashinfo":
//   [Trash Info]
//   Path=<the item's former location, percent-encoded>
//   DeletionDate=<local time, YYYY-MM-DDThh:mm:ss>
namespace TrashInfo {

inline constexpr std::string_view suffix = ".trashinfo";

// Every byte but the URL-safe ones ("A-Za-z0-9-_.!~*'()") and "/" as "%XX", so that
// newlines, percent signs, spaces and non-UTF-8 bytes survive the one-line key.
std::string encodePath(std::string_view path);

// `when` in the local time zone.
std::string deletionDate(std::time_t when);

// The whole record.
std::string record(std::string_view path, std::time_t deleted);

// The name to try on the `attempt`-th try (0: the item's own name; then "stem.2.ext",
// "stem.3.ext", ...), cut at a character boundary where needed so that NAME.trashinfo
// still fits in a file name.
std::string candidateName(std::string_view name, int attempt);

} // namespace TrashInfo
