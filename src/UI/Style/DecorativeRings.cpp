#include "UI/Style/DecorativeRings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DecorativeRings {

namespace {

double fraction(double x) { return x - std::trunc(x); }

// Milliseconds from the Unix epoch to 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceDate = 978'307'200'000;

} // namespace

double baseAngle(int ring, double seconds)
{
    // Turned back into one turn: the clock's seconds are in the hundreds of millions, and arcs
    // drawn from angles that large lose their shape.
    const double angle = std::fmod(0.4 * ring + rings[size_t(ring)].speed * seconds, 2 * std::numbers::pi);
    return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

Color colorOf(int ring, int sector, ColorScheme scheme)
{
    const int n = rings[size_t(ring)].sectors;
    const double m = ring + 1;
    const double hue = fraction(fraction(double(sector) / n + 0.33) + 0.335);
    if (scheme == ColorScheme::dark)
        return Color::fromHSB(hue, std::max(0.86 - 0.088 * m, 0.3), std::min(0.7 + 0.048 * m, 0.99));
    return Color::fromHSB(hue, std::min(0.52 + 0.03 * m, 0.8), std::max(0.94 - 0.03 * m, 0.7));
}

std::vector<Wedge> ringAtRest(int ring, double radius, ColorScheme scheme)
{
    const Ring& shape = rings[size_t(ring)];
    const double step = 2 * std::numbers::pi / shape.sectors;
    const double inner = std::max(shape.inner * radius, 0.0);
    const double outer = std::max(shape.outer * radius, 0.0);
    std::vector<Wedge> wedges;
    for (int k = 0; k < shape.sectors; ++k)
        wedges.push_back({inner, outer, step * k, step * k + sweepShare * step, colorOf(ring, k, scheme)});
    return wedges;
}

double secondsAt(const QDateTime& moment)
{
    return double(moment.toMSecsSinceEpoch() - referenceDate) / 1000.0;
}

double secondsNow()
{
    return secondsAt(QDateTime::currentDateTimeUtc());
}

} // namespace DecorativeRings
