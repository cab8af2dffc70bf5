#pragma once

#include "Model/Color.h"

class QPainter;
class QRectF;

// The main window's background: the palette's background colour with a soft glow towards
// the upper left, faint in the dark and clearly brighter in the light.
namespace AppBackground {

void paint(QPainter& painter, const QRectF& area, ColorScheme scheme);

} // namespace AppBackground
