#pragma once

#include <QFont>

// The interface font at a size in points (device-independent pixels) and a weight.
QFont uiFont(double size, QFont::Weight weight = QFont::Normal);
