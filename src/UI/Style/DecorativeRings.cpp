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
    return 0.4 * ring + rings[size_t(ring)].speed * seconds;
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

std::vector<Wedge> wedges(double seconds, double radius, ColorScheme scheme)
{
    std::vector<Wedge> out;
    for (int r = 0; r < int(rings.size()); ++r) {
        const Ring& ring = rings[size_t(r)];
        const double step = 2 * std::numbers::pi / ring.sectors;
        const double base = baseAngle(r, seconds);
        const double inner = std::max(ring.inner * radius, 0.0);
        const double outer = std::max(ring.outer * radius, 0.0);
        for (int k = 0; k < ring.sectors; ++k) {
            const double start = step * k + base;
            out.push_back({r, inner, outer, start, start + sweepShare * step, colorOf(r, k, scheme)});
        }
    }
    return out;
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
