#include "UI/Style/StyleColors.h"

#include "Desktop/QtColor.h"
#include "Desktop/WindowPalette.h"

#include <QWidget>

namespace StyleColors {

ColorScheme scheme(const QWidget& widget)
{
    return WindowPalette::isDark(widget.palette()) ? ColorScheme::dark : ColorScheme::light;
}

QColor color(const QWidget& widget, const ColorPair& pair)
{
    return toQColor(pair, scheme(widget));
}

} // namespace StyleColors
