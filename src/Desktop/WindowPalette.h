#pragma once

#include "Model/Color.h"

#include <QPalette>

// The Fusion style's palette for each scheme, built from the interface's palette (Theme),
// so that Qt's own controls (menus, dialogs, fields, lists) match the painted views.
namespace WindowPalette {

QPalette make(ColorScheme scheme);

// Whether a palette reads as dark: its window colour is darker than mid-grey.
bool isDark(const QPalette& palette);

} // namespace WindowPalette
