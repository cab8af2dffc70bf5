#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRegion>

// Chart angles are radians growing clockwise on screen (y down), as the layout gives them.
namespace SectorPath {

// The point at `radius` from `centre` in the direction `angle`.
QPointF pointAt(QPointF centre, double radius, double angle);

// The outline of an annular sector as a polygon: the outer arc from `start` to `end`, then
// the inner arc back; an inner radius of 0 gives a pie slice. Arcs are cut into chords that
// stray at most `tolerance` points from the true curve. Fills `out` (its storage is reused).
void annular(QPolygonF& out, QPointF centre, double innerRadius, double outerRadius, double start, double end,
             double tolerance = 0.2);
QPolygonF annular(QPointF centre, double innerRadius, double outerRadius, double start, double end,
                  double tolerance = 0.2);

// The smallest upright rectangle holding that sector.
QRectF bounds(QPointF centre, double innerRadius, double outerRadius, double start, double end);

// Whole points holding that sector and `margin` around it, as strips of `strip` points
// high, each as narrow as the sector allows: far less than its bounds for a thin, curved
// sector.
QRegion cover(QPointF centre, double innerRadius, double outerRadius, double start, double end, double margin,
              double strip = 12);

} // namespace SectorPath
