#pragma once

#include <QFont>

// The interface font at a size in points (device-independent pixels) and a weight, for what Qt
// draws itself (a text field) and for sizes that follow the chart's radius. Qt loads it at a
// whole number of pixels; the text the interface draws goes through TextStyle, which keeps half
// points.
QFont uiFont(double size, QFont::Weight weight = QFont::Normal);
