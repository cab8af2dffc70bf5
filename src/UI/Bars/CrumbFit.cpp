/*
 * Shares a shortage of room among titles, from first to last.
 */
#include "UI/Bars/CrumbFit.h"

#include <algorithm>

namespace CrumbFit {

std::vector<double> widths(const std::vector<Title>& titles, double room)
{
    std::vector<double> out;
    // Starting at minus the room, the sum ends as the overflow: titles of 100 and 80 in a room of
    // 150 leave 30 to cut.
    double excess = -room;
    for (const Title& title : titles) {
        out.push_back(title.natural);
        excess += title.natural;
    }
    // With no titles, size() - 1 below would wrap around.
    if (titles.empty())
        return out;
    const auto giveWay = [&](size_t i) {
        const double taken = std::clamp(out[i] - titles[i].least, 0.0, std::max(excess, 0.0));
        out[i] -= taken;
        excess -= taken;
    };
    for (size_t i = 0; i + 1 < titles.size(); ++i)
        giveWay(i);
    giveWay(titles.size() - 1);
    return out;
}

} // namespace CrumbFit
