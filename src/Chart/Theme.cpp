/*
 * Supplies the interface's palette as light/dark pairs, the light value first, with channels and
 * opacity given as fractions of 1. The accessors return references to pairs that stay in place
 * until the program ends, so a caller can hold on to one and resolve it again at the next paint.
 * Two functions take a scheme and return a finished value instead: the stroke overload and the
 * window's glow.
 */
#include "Chart/Theme.h"

namespace Theme {

namespace {

constexpr Color black(double alpha) { return {0, 0, 0, alpha}; }
constexpr Color white(double alpha) { return {1, 1, 1, alpha}; }

} // namespace

// Function-local statics: each pair is made once, on first use, even from two threads.
const ColorPair& bg()
{
    static const ColorPair pair{{0.945, 0.953, 0.969}, {0.086, 0.096, 0.114}};
    return pair;
}

const ColorPair& bgElevated()
{
    static const ColorPair pair{white(1), {0.11, 0.122, 0.145}};
    return pair;
}

const ColorPair& panel()
{
    static const ColorPair pair{{0.925, 0.933, 0.949}, {0.129, 0.141, 0.169}};
    return pair;
}

const ColorPair& hairline()
{
    // Black over light surfaces and white over dark ones, both mostly transparent, so the line
    // takes its tint from whichever surface lies beneath it.
    static const ColorPair pair{black(0.09), white(0.07)};
    return pair;
}

const ColorPair& stroke()
{
    static const ColorPair pair{black(0.16), white(0.12)};
    return pair;
}

const ColorPair& text()
{
    static const ColorPair pair{{0.106, 0.118, 0.141}, {0.918, 0.933, 0.96}};
    return pair;
}

const ColorPair& textDim()
{
    static const ColorPair pair{{0.337, 0.369, 0.42}, {0.596, 0.639, 0.706}};
    return pair;
}

const ColorPair& textFaint()
{
    static const ColorPair pair{{0.545, 0.58, 0.635}, {0.4, 0.435, 0.494}};
    return pair;
}

const ColorPair& accent()
{
    static const ColorPair pair{{0.043, 0.545, 0.361}, {0.29, 0.78, 0.56}};
    return pair;
}

const ColorPair& growth()
{
    static const ColorPair pair{{0.761, 0.29, 0.075}, {0.925, 0.478, 0.31}};
    return pair;
}

const ColorPair& destructive()
{
    static const ColorPair pair{{1, 0.231, 0.188}, {1, 0.271, 0.227}};
    return pair;
}

Color stroke(ColorScheme scheme)
{
    // The call without arguments picks the overload that returns the pair, so this does not
    // recurse.
    return stroke().resolve(scheme);
}

const ColorPair& systemVolumesBand()
{
    static const ColorPair pair{{0.667, 0.698, 0.749}, {0.451, 0.482, 0.533}};
    return pair;
}

const ColorPair& unmeasuredBand()
{
    static const ColorPair pair{{0.753, 0.78, 0.82}, {0.353, 0.384, 0.439}};
    return pair;
}

const ColorPair& freeBand()
{
    static const ColorPair pair{{0.835, 0.855, 0.882}, {0.247, 0.275, 0.322}};
    return pair;
}

Glow backgroundGlow(ColorScheme surroundings)
{
    // Only the opacity depends on the scheme. In a window of 1000 by 800 points the centre falls
    // at (320, 144), and the light fades out between 40 and 720 points from there.
    return {white(surroundings == ColorScheme::dark ? 0.045 : 0.6), 0.32, 0.18, 40, 720};
}

} // namespace Theme
