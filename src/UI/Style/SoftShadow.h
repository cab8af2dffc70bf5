#pragma once

#include <QImage>
#include <QSizeF>

#include <functional>

class QPainter;

// Soft shadows, made once and kept as images: what a shape casts is its silhouette,
// blurred and darkened, drawn later under the shape itself.
namespace SoftShadow {

struct Style {
    double blurRadius = 0; // in points; the Gaussian's deviation is half of it
    double opacity = 0;    // of the black at the silhouette's solid parts
};

// How far past its shape a shadow of `blurRadius` still shows.
double reach(double blurRadius);

// The shadow of whatever `silhouette` paints (with the brush it is given: only coverage
// counts) in an area of `logicalSize` points: black at the style's opacity, blurred, as an
// image at `pixelRatio` device pixels per point. The silhouette is drawn in points from the
// area's top-left corner; leave `reach` around it inside the area. It is drawn and blurred at
// a reduced resolution, since a blur keeps no detail, then stretched into `target`, whose
// memory is reused when it already has the right size (fresh memory is slow to touch).
void cast(QImage& target, QSizeF logicalSize, double pixelRatio, Style style,
          const std::function<void(QPainter&)>& silhouette);

// Blurs the alpha channel of an ARGB32_Premultiplied image in place (three box passes each
// way, close to a Gaussian of deviation `sigma` pixels) and leaves black at `opacity` times
// the blurred coverage.
void blurAlpha(QImage& image, double sigma, double opacity = 1);

} // namespace SoftShadow
