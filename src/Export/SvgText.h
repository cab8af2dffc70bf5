#pragma once

#include <string>
#include <string_view>

// Texts as the picture export writes them into its SVG document.
namespace SvgText {

// "&", "<", ">" and the double quote as entities, in that order; the apostrophe stays.
// Characters that no XML document may hold (control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF) become U+FFFD, so that any file name still
// gives a readable picture.
std::string escaped(std::string_view text);

} // namespace SvgText
