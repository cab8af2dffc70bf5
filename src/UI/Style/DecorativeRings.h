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
    int ring = 0;
    double inner = 0;
    double outer = 0;
    double start = 0;
    double end = 0;
    Color color; // opaque; drawn at fillOpacity
};

// How far `ring` has turned at `seconds`.
double baseAngle(int ring, double seconds);

// The colour of wedge `sector` of `ring` in `scheme`.
Color colorOf(int ring, int sector, ColorScheme scheme);

// Every wedge of an ornament of `radius` points at `seconds`, ring by ring from the inside.
std::vector<Wedge> wedges(double seconds, double radius, ColorScheme scheme);

// Seconds from 2001-01-01 00:00:00 UTC to `moment`: the ornament's clock.
double secondsAt(const QDateTime& moment);
double secondsNow();

} // namespace DecorativeRings
