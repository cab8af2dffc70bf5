#pragma once

class QImage;

// The largest difference of a channel, alpha included, between two pictures of one size. The
// same shapes blended in another order, or at another place, round a channel either way: a
// few steps apart is the same picture.
int largestDifference(const QImage& a, const QImage& b);
