#pragma once

#include "Model/Color.h"

#include <QColor>

// How the interface's one push-button style draws a button: a quiet ghost look or a
// prominent one filled with the accent colour. `hover` runs from 0 (pointer away) to 1
// (pointer over it) while the hover change animates.
struct GhostButtonLook {
    QColor fill;
    QColor border; // a 1-point line inside the edge
    QColor label;
    // Shown while the keyboard holds the focus: the accent, or the label's colour on the
    // accent's own fill.
    QColor focusRing;
    // How far inside the edge the ring runs: on the accent's fill a band of the fill stays
    // outside it, so that a dark ring still shows on a dark page.
    double focusRingInset = 0;
    double opacity = 1; // of the whole button

    static GhostButtonLook of(bool prominent, double hover, bool pressed, ColorScheme scheme);

    static constexpr double fontSize = 12.5;
    static constexpr double horizontalPadding = 12;
    static constexpr double verticalPadding = 6.5;
    static constexpr double cornerRadius = 7;
    static constexpr int hoverMilliseconds = 120;
};
