#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes so that the whole of it, the frame the desktop draws around it
// included, lies in a screen's available area. Sizes and positions are the client area's;
// `frame` is the width of the decorations on each side.
namespace ScreenFit {

// The index of the area among `areas` that holds the largest part of `frame`; -1 when none
// holds any of it.
qsizetype mostCovered(QRect frame, const QList<QRect>& areas);

// The largest client area whose frame fits in `available` (at least one point each way).
QSize room(QMargins frame, QRect available);

// The frame's top-left corner that centres a client area of `client` in `available`.
QPoint centred(QSize client, QMargins frame, QRect available);

// The frame's top-left corner nearest to `frameTopLeft` that keeps a client area of `client`
// with its frame inside `available`; a frame larger than the area keeps its top-left corner
// (and so its title bar) inside.
QPoint keptInside(QPoint frameTopLeft, QSize client, QMargins frame, QRect available);

} // namespace ScreenFit
