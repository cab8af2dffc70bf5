#include "UI/Sunburst/SectorPath.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SectorPath {

namespace {

// Appends the arc of `radius` from `from` to `to` (either way round), both ends included.
void appendArc(QPolygonF& out, QPointF centre, double radius, double from, double to, double tolerance)
{
    if (radius <= 0) {
        out << centre;
        return;
    }
    // The widest step whose chord stays within the tolerance of the arc.
    const double step = 2 * std::acos(std::max(-1.0, 1 - tolerance / radius));
    const int chords = std::max(1, int(std::ceil(std::abs(to - from) / step)));
    const double turn = (to - from) / chords;
    // Rotating one vector saves a sine and a cosine per point.
    const double cosTurn = std::cos(turn);
    const double sinTurn = std::sin(turn);
    double x = std::cos(from);
    double y = std::sin(from);
    for (int i = 0; i < chords; ++i) {
        out << QPointF(centre.x() + radius * x, centre.y() + radius * y);
        const double nx = x * cosTurn - y * sinTurn;
        y = x * sinTurn + y * cosTurn;
        x = nx;
    }
    out << pointAt(centre, radius, to);
}

} // namespace

QPointF pointAt(QPointF centre, double radius, double angle)
{
    return {centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)};
}

void annular(QPolygonF& out, QPointF centre, double innerRadius, double outerRadius, double start, double end,
             double tolerance)
{
    out.clear();
    appendArc(out, centre, outerRadius, start, end, tolerance);
    appendArc(out, centre, innerRadius, end, start, tolerance);
}

QPolygonF annular(QPointF centre, double innerRadius, double outerRadius, double start, double end, double tolerance)
{
    QPolygonF out;
    annular(out, centre, innerRadius, outerRadius, start, end, tolerance);
    return out;
}

QRectF bounds(QPointF centre, double innerRadius, double outerRadius, double start, double end)
{
    QRectF box(pointAt(centre, innerRadius, start), QSizeF(0, 0));
    const auto include = [&](QPointF p) {
        box.setLeft(std::min(box.left(), p.x()));
        box.setRight(std::max(box.right(), p.x()));
        box.setTop(std::min(box.top(), p.y()));
        box.setBottom(std::max(box.bottom(), p.y()));
    };
    include(pointAt(centre, innerRadius, end));
    include(pointAt(centre, outerRadius, start));
    include(pointAt(centre, outerRadius, end));
    // The outer arc bulges furthest where it crosses an axis.
    const double quarter = std::numbers::pi / 2;
    for (double axis = std::ceil(start / quarter) * quarter; axis <= end; axis += quarter)
        include(pointAt(centre, outerRadius, axis));
    return box;
}

} // namespace SectorPath
