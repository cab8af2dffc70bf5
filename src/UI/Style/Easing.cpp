/*
 * Builds each curve from one Bézier segment whose two control points are given, the end point
 * being fixed at (1, 1).
 */
#include "UI/Style/Easing.h"

#include <QPointF>

namespace Easing {

QEasingCurve cubicBezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QEasingCurve easeOut()
{
    return cubicBezier(0, 0, 0.58, 1);
}

QEasingCurve easeInOut()
{
    return cubicBezier(0.42, 0, 0.58, 1);
}

} // namespace Easing
