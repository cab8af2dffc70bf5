#pragma once

#include "Model/Color.h"

#include <QImage>
#include <QSize>

// The main window's background: the palette's background colour with a soft glow towards
// the upper left, faint in the dark and clearly brighter in the light.
namespace AppBackground {

// The background of an area of `size` points at `devicePixelRatio`. The glow is dithered:
// a faint gradient over 8-bit colour would otherwise show rings.
QImage render(QSize size, qreal devicePixelRatio, ColorScheme scheme);

} // namespace AppBackground
