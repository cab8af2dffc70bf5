#pragma once

#include "Model/Color.h"

#include <QColor>

class QWidget;

// The interface's colours as a widget shows them. The application's palette is built from
// Theme for the scheme in force (WindowPalette), so a widget's palette tells its scheme, and
// Theme's colour of that scheme is the one to paint. Read at paint time: a new palette reaches
// every widget as a PaletteChange, which repaints it.
namespace StyleColors {

ColorScheme scheme(const QWidget& widget);
QColor color(const QWidget& widget, const ColorPair& pair);
// What lights a row under the pointer or outlines a chosen one: white at `opacity` in the dark
// scheme, black at it in the light one, where white would not show.
QColor overlay(const QWidget& widget, double opacity);

// `color` made `opacity` times as opaque as it is.
QColor withOpacity(QColor color, double opacity);

// The colour `progress` of the way from `from` to `to` (opacity included): a hover's change.
QColor mix(const QColor& from, const QColor& to, double progress);

} // namespace StyleColors
