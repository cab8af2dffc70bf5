#pragma once

#include <QEasingCurve>

// The interface's two timing curves, as cubic Bézier curves from (0, 0) to (1, 1).
namespace Easing {

QEasingCurve cubicBezier(double x1, double y1, double x2, double y2);
// Fast at first, settling at the end.
QEasingCurve easeOut();
// Slow at both ends.
QEasingCurve easeInOut();

} // namespace Easing
