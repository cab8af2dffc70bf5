#pragma once

#include "Model/Color.h"

#include <QColor>

// Our colour values at the widget edge.
inline QColor toQColor(const Color& color)
{
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

inline QColor toQColor(const ColorPair& pair, ColorScheme scheme)
{
    return toQColor(pair.resolve(scheme));
}

// White at an opacity: the chart's highlights.
inline QColor whiteAt(double opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}
