#pragma once

#include <vector>

// How wide each crumb's title is drawn when the crumbs must fit a room narrower than they
// would like: the crumbs from the scanned folder's on give way first, in turn, each down to
// its least; the displayed folder's, the last, gives way only once every other one is at its
// least. What is cut shows an ellipsis.
namespace CrumbFit {

struct Title {
    double natural = 0; // the whole name
    double least = 0;   // its first letter and an ellipsis
};

// The width of each title, in order, so that together they take no more than `room` where
// their least allows it.
std::vector<double> widths(const std::vector<Title>& titles, double room);

} // namespace CrumbFit
