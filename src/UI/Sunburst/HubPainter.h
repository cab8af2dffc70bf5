#pragma once

#include "Model/Color.h"
#include "UI/Sunburst/SunburstViewModel.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <array>
#include <cstdint>

class QPainter;

// The round hub in the chart's centre: a raised disc with its shadow, and over it either the
// size and name of what is shown or hovered, or an arrow to go up. The disc with its border
// and shadow is kept as an image, made again only for another radius, scheme, pixel ratio or
// border; its shadow is cast once per radius, scheme and pixel ratio.
class HubPainter {
public:
    // The disc, its border and its shadow.
    void paintDisc(QPainter& painter, QPointF centre, double radius, double borderOpacity, ColorScheme scheme,
                   double pixelRatio);
    // The texts (or the arrow) at `opacity`, for a cross-fade between two contents. Each of
    // the last two contents, once painted a few times, is kept as an image while it stays at
    // one place and size: the frames of the sweep-in and of a cross-fade only lay it down.
    void paintContent(QPainter& painter, const SunburstViewModel::Hub& hub, QPointF centre, double radius,
                      ColorScheme scheme, double pixelRatio, double opacity);
    // The texts (or the arrow) drawn through `painter`.
    static void drawContent(QPainter& painter, const SunburstViewModel::Hub& hub, QPointF centre, double radius,
                            ColorScheme scheme, double opacity = 1);

private:
    struct Content {
        SunburstViewModel::Hub hub;
        double radius = -1;
        ColorScheme scheme = ColorScheme::dark;
        double pixelRatio = 0;
        QPointF middle; // the chart's centre in the image's device pixels
        bool operator==(const Content&) const = default;
    };
    struct KeptContent {
        Content content;
        QImage image; // its memory kept for the next content in its place
        int64_t used = 0;
        int paints = 0;
        bool ready = false; // the image holds the content
    };
    std::array<KeptContent, 2> contents_;
    int64_t contentUses_ = 0;

    struct Key {
        double radius = -1;
        ColorScheme scheme = ColorScheme::dark;
        double pixelRatio = 0;
        bool operator==(const Key&) const = default;
    };
    Key shadowKey_;
    QImage shadow_;
    Key discKey_;
    double discBorder_ = -1;
    QPointF discMiddle_; // the chart's centre in the disc's device pixels
    QImage disc_;
};
