#pragma once

#include "Model/Color.h"

// The interface's palette. Every colour is a light/dark pair; a view resolves it with the
// scheme in force each time it paints (ColorPair::resolve), so a change of appearance
// recolours everything without rebuilding anything.
namespace Theme {

const ColorPair& bg();         // window background
const ColorPair& bgElevated(); // raised surfaces, chart hub
const ColorPair& panel();
const ColorPair& hairline();   // thin separators
const ColorPair& stroke();     // outlines
const ColorPair& text();
const ColorPair& textDim();
const ColorPair& textFaint();
const ColorPair& accent();     // green
const ColorPair& growth();     // orange
// Entries that destroy data (the Trash entries of the menus).
const ColorPair& destructive(); // red

// The outline colour for an explicit scheme (a picture whose scheme is fixed by its options).
Color stroke(ColorScheme scheme);

// The chart's trailing bands, the same for the window and the exported picture.
const ColorPair& systemVolumesBand();
const ColorPair& unmeasuredBand();
const ColorPair& freeBand();

// The soft light the window's background lays over bg(): a radial gradient from `centre`
// to fully transparent, centred at a fraction of the window's width and height from its
// top-left corner, between two radii in points.
struct Glow {
    Color centre;
    double centreX = 0;
    double centreY = 0;
    double startRadius = 0;
    double endRadius = 0;

    bool operator==(const Glow&) const = default;
};
// Barely visible in dark surroundings, clearly brighter in light ones.
Glow backgroundGlow(ColorScheme surroundings);

} // namespace Theme
