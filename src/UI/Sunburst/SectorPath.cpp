/*
 * Describes an annular sector in three forms: a polygon outline, an upright bounding box and a
 * region of strips. The outline is two arcs cut into chords and joined end to end. The region
 * starts from the box, slices it into rows and narrows each row to the outline's extremes there.
 * Box and region need `start` <= `end`, because they step through the axes between the two;
 * nothing is kept between calls.
 */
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
    // A pie slice gets a single point at its tip, and the division by the radius below is never
    // reached with 0.
    if (radius <= 0) {
        out << centre;
        return;
    }
    // The widest step whose chord stays within the tolerance of the arc.
    const double step = 2 * std::acos(std::max(-1.0, 1 - tolerance / radius));
    // With radius 100 and tolerance 0.2 the step is about 0.1265, so a quarter turn takes 13
    // chords. At least one chord keeps the next division valid when `from` equals `to`.
    const int chords = std::max(1, int(std::ceil(std::abs(to - from) / step)));
    // Negative when `to` lies before `from`, which is how the inner arc runs backwards.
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
    // Worked out afresh rather than taken from the rotated vector, so rounding gathered over the
    // steps cannot shift the arc's end.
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
    // Running from `end` back to `start` keeps the outline from crossing itself.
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
    // Starts at a corner of the sector, not at the origin, which may lie outside it.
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
    // From 0.5 to 2 radians, the first axis at or after the start is 1.571; the next, 3.142, is
    // past the end.
    for (double axis = std::ceil(start / quarter) * quarter; axis <= end; axis += quarter)
        include(pointAt(centre, outerRadius, axis));
    return box;
}

QRegion cover(QPointF centre, double innerRadius, double outerRadius, double start, double end, double margin,
              double strip)
{
    const QRectF box = bounds(centre, innerRadius, outerRadius, start, end);
    // Whether a direction lies in the sector's sweep, whatever turn it is given in.
    const auto within = [&](double angle) {
        // atan2 gives -3 for a direction that a sector from 3 to 3.6 holds as 3.283. The
        // difference from the middle, -6.3, folds to about -0.017, well within the half sweep of
        // 0.3.
        return std::abs(std::remainder(angle - (start + end) / 2, 2 * std::numbers::pi)) <= (end - start) / 2 + 1e-12;
    };
    QRegion region;
    // `strip` must be above 0, or `top` would never advance.
    for (double top = box.top(); top < box.bottom(); top += strip) {
        const double bottom = std::min(top + strip, box.bottom());
        // Left and right start swapped, so a strip that no point falls into stays inverted and is
        // dropped below.
        double left = box.right();
        double right = box.left();
        const auto include = [&](QPointF p) {
            // The slack keeps points computed on a strip's edge from being lost to rounding.
            if (p.y() >= top - 1e-9 && p.y() <= bottom + 1e-9) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
            }
        };
        // The extremes lie at the corners, where an arc runs upright, or where the strip's
        // edges cross the outline.
        for (const double radius : {innerRadius, outerRadius}) {
            include(pointAt(centre, radius, start));
            include(pointAt(centre, radius, end));
            const double quarter = std::numbers::pi / 2;
            for (double axis = std::ceil(start / quarter) * quarter; axis <= end; axis += quarter)
                include(pointAt(centre, radius, axis));
            for (const double y : {top, bottom}) {
                const double dy = y - centre.y();
                if (std::abs(dy) > radius)
                    continue;
                const double dx = std::sqrt(radius * radius - dy * dy);
                for (const double x : {centre.x() - dx, centre.x() + dx}) {
                    if (within(std::atan2(dy, x - centre.x())))
                        include({x, y});
                }
            }
        }
        for (const double angle : {start, end}) {
            const double sine = std::sin(angle);
            for (const double y : {top, bottom}) {
                // A level edge crosses no strip line at a single point; -1 fails the range test,
                // and its corners are already included.
                const double along = sine != 0 ? (y - centre.y()) / sine : -1;
                if (along >= innerRadius && along <= outerRadius)
                    include(pointAt(centre, along, angle));
            }
        }
        if (left <= right)
            region += QRectF(QPointF(left - margin, top - margin), QPointF(right + margin, bottom + margin)).toAlignedRect();
    }
    return region;
}

} // namespace SectorPath
