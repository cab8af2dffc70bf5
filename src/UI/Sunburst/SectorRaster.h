#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <cstdint>
#include <vector>

// Antialiased annular sectors written straight into an image's pixels. Row by row, a sector
// is a run or two of solid colour between narrow antialiased edges, so it costs about its
// area at the speed of a memory fill, where QPainter's antialiased filler slows down on
// large shapes and high pixel ratios. A pixel's coverage is that of a pixel-wide box across
// each edge, for the arcs as for the straight edges.
//
// Everything is in device pixels of the image (pixel (x, y) spans x to x + 1), its ratio
// ignored; angles are radians growing clockwise on screen (y down), as the layout gives them.
// Each call touches only the rows it is given, so threads may draw disjoint rows of one image
// at once.
namespace SectorRaster {

struct Rows {
    int top = 0;
    int bottom = 0; // one past the last
};

// The pixels of an ARGB32_Premultiplied image (or an opaque RGB32 one, to lay pixels over),
// or of rows kept apart. Making one of an image detaches it, which must happen on one
// thread: make it there, then hand it to the threads that draw.
struct Pixels {
    Pixels(QImage& image);
    // An image of `width` × `height` whose row `firstRow` starts at `bits`, each row
    // `bytesPerLine` further on: a band of it kept apart, or a window into a larger image.
    Pixels(uchar* bits, int width, int height, qsizetype bytesPerLine, int firstRow);
    uint32_t* line(int y) const { return reinterpret_cast<uint32_t*>(bits + qsizetype(y - firstRow) * bytesPerLine); }

    uchar* bits;
    int width;
    int height;
    qsizetype bytesPerLine;
    int firstRow = 0; // the row `bits` points at
};

struct Sector {
    double inner = 0;
    double outer = 0;
    double start = 0;
    double end = 0;
};

// The sectors of one ring, which share their radii, prepared once and drawn in as many
// bands of rows as wanted: each row's arcs are worked out once for all of them.
class Ring {
public:
    Ring(QPointF centre, double inner, double outer);
    Ring(Ring&&) noexcept;
    Ring& operator=(Ring&&) noexcept;
    ~Ring();

    // A sector from `start` to `end` in `colour`, blended over what lies below.
    void add(double start, double end, const QColor& colour);
    // Blends every sector over the pixels it covers in `rows`.
    void draw(const Pixels& pixels, Rows rows) const;
    // The rows its sectors can touch.
    Rows rows() const { return rows_; }

private:
    struct Wedge;
    QPointF centre_;
    double inner_;
    double outer_;
    std::vector<Wedge> wedges_;
    Rows rows_;
};

// Blends `colour` over the pixels the sector covers.
void fill(const Pixels& pixels, QPointF centre, const Sector& sector, const QColor& colour, Rows rows);
// Blends `colour` over a line of `width` centred on the sector's outline (mitred corners).
void stroke(const Pixels& pixels, QPointF centre, const Sector& sector, double width, const QColor& colour, Rows rows);
// Takes away what the image holds where the sector covers it.
void erase(const Pixels& pixels, QPointF centre, const Sector& sector, Rows rows);

// Lays `count` premultiplied pixels of `source` over those of `target` (source over).
void over(uint32_t* target, const uint32_t* source, int count);

// Lays black at `alpha` × `opacity` ÷ 255 over `count` premultiplied pixels.
void shade(uint32_t* target, const uint8_t* alpha, uint32_t opacity, int count);

// The rows a sector, with `margin` pixels around it, can touch.
Rows rowsOf(QPointF centre, const Sector& sector, double margin = 1);

} // namespace SectorRaster
