#pragma once

#include "Model/Color.h"

#include <QDateTime>

#include <array>
#include <vector>

// The decorative sunburst as geometry: three rings of coloured wedges, the inner and outer
// ones turning clockwise and the middle one the other way, each ring set 0.4 rad further on
// than the one inside it. A moment is drawn from the clock alone, so two ornaments shown at
// once turn together.
namespace DecorativeRings {

struct Ring {
    double inner;  // radius, as a share of the ornament's radius
    double outer;
    int sectors;
    double speed;  // radians per second, clockwise on screen
};

inline constexpr std::array<Ring, 3> rings{{{0.30, 0.52, 6, 0.10}, {0.54, 0.74, 11, -0.07}, {0.76, 0.96, 17, 0.05}}};

// Each wedge fills this share of its ring's step; the rest is the gap before the next one.
inline constexpr double sweepShare = 0.82;
inline constexpr double fillOpacity = 0.9;

// One wedge: radii in points, angles in radians from three o'clock, clockwise on screen.
struct Wedge {
    double inner = 0;
    double outer = 0;
    double start = 0;
    double end = 0;
    Color color; // opaque; drawn at fillOpacity
};

// The wedges of `ring` at rest, in an ornament of `radius` points: the first one starts at
// three o'clock. At a moment the whole ring stands turned by its base angle.
std::vector<Wedge> ringAtRest(int ring, double radius, ColorScheme scheme);

// How far `ring` stands turned at `seconds`, within one turn.
double baseAngle(int ring, double seconds);

// The colour of wedge `sector` of `ring` in `scheme`.
Color colorOf(int ring, int sector, ColorScheme scheme);

// Seconds from 2001-01-01 00:00:00 UTC to `moment`: the ornament's clock.
double secondsAt(const QDateTime& moment);
double secondsNow();

} // namespace DecorativeRings
