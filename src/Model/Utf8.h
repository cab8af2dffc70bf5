#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace Utf8 {

// True when `s` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValid(std::string_view s);

// `s` with every ill-formed sequence replaced by U+FFFD, one replacement per maximal
// ill-formed subpart, as the Unicode standard recommends.
std::string sanitize(std::string_view s);

// Bytes from the file system (a name, a path) as the interface shows them: `sanitize`d
// when ill-formed. Only what is shown is made readable; the bytes stay what acts.
QString readable(std::string_view bytes);

// True when well-formed `s` is certainly in composed form (NFC): every code point is one
// that normalisation leaves alone and that never combines with what precedes it (the
// letters of every script, precomposed accents, Hangul syllables, CJK, emoji, punctuation;
// not combining marks, Hangul jamo or the few singletons such as U+212B). False says
// "not known".
bool isSurelyComposed(std::string_view s);

} // namespace Utf8
