/*
 * Makes a text fit for XML content or a double-quoted attribute in one pass over its bytes,
 * replacing what XML forbids.
 */
#include "Export/SvgText.h"

namespace SvgText {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

bool forbiddenControl(unsigned char c)
{
    // Bytes of multi-byte UTF-8 characters are 0x80 or above, so they never match.
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// U+FFFE and U+FFFF in UTF-8.
bool forbiddenNonCharacter(std::string_view text, size_t i)
{
    // U+FFFD shares the first two bytes, so the third decides.
    return text.substr(i, 2) == "\xEF\xBF" && i + 2 < text.size()
        && (text[i + 2] == '\xBE' || text[i + 2] == '\xBF');
}

} // namespace

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            if (forbiddenControl(static_cast<unsigned char>(c))) {
                out += replacement;
            } else if (forbiddenNonCharacter(text, i)) {
                out += replacement;
                // With the loop's own step this skips all three bytes, giving one replacement per
                // character.
                i += 2;
            } else {
                out += c;
            }
        }
    }
    return out;
}

} // namespace SvgText
