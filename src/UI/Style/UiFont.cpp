/*
 * Copies the application's font, with the size rounded to whole pixels, at least 1.
 */
#include "UI/Style/UiFont.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

QFont uiFont(double size, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(weight);
    return font;
}
