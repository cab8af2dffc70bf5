#include "UI/Sunburst/ChartGeometry.h"

#include <algorithm>

namespace {

// The hole in the middle of the rings, as a share of the chart's radius.
constexpr double hubShare = 0.215;

} // namespace

ChartGeometry ChartGeometry::of(QSizeF view)
{
    const double radius = std::min(view.width(), view.height()) / 2;
    return {view, QPointF(view.width() / 2, view.height() / 2), radius, hubShare * radius};
}
