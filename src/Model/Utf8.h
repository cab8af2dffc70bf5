#pragma once

#include <string>
#include <string_view>

namespace Utf8 {

// True when `s` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValid(std::string_view s);

// `s` with every ill-formed sequence replaced by U+FFFD, one replacement per maximal
// ill-formed subpart, as the Unicode standard recommends.
std::string sanitize(std::string_view s);

} // namespace Utf8
