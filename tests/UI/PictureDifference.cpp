/*
 * Compares the two pictures pixel by pixel over the first one's size, which the second must share,
 * and keeps the largest absolute gap; an empty picture gives 0.
 */
#include "UI/PictureDifference.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}
