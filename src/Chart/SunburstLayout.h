#pragma once

#include "Model/Color.h"
#include "Model/DisplaySettings.h"
#include "Model/FileCategory.h"
#include "Model/FileNode.h"

#include <QString>

#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One annular sector of the chart.
struct Segment {
    enum class Kind {
        normal,       // a file or folder of the tree
        other,        // the grouped children too small to draw, plus their folder's remainder
        unreadable,   // the part of a folder's size that its children do not account for
        free,         // trailing band: free space of the volume
        unmeasured,   // trailing band: used space the walk did not reach
        systemVolumes // trailing band: space of the system's auxiliary volumes
    };

    int64_t id = 0; // unique within its layout: 0, 1, 2 ... in creation order
    // The tree always outlives the layouts built from it (its owner rebuilds the layout
    // whenever the tree changes), so a plain pointer spares a reference count per segment.
    // Null for other, unreadable and band segments.
    const FileNode* node = nullptr;
    QString name;      // the node's name, the grouped/unreadable label or the band's name
    int64_t size = 0;  // bytes the sector stands for
    int64_t depth = 0; // ring number, 1 for the innermost ring
    double start = 0;  // angles in radians, start <= end
    double end = 0;
    Color color;       // already resolved for the layout's scheme
    // The node's path; for other and unreadable the folder they belong to; for bands the
    // layout's root path.
    std::string path;
    Kind kind = Kind::normal;
    // Position of the first-ring ancestor among the root's children; -1 for bands and for
    // an other/unreadable segment of the first ring.
    int64_t topIndex = -1;
};

// A trailing band of the first ring, drawn after the displayed folder's own sectors.
struct DiskBand {
    QString name;        // already translated
    int64_t size = 0;
    Segment::Kind kind = Segment::Kind::free; // free, unmeasured or systemVolumes
    Color color;         // already resolved for the scheme
};

// The bands that close the first ring after the scanned folder's own sectors, so that the
// circle stands for the whole disk: system volumes, used space the walk did not account for,
// free space, in that order, each only when it holds bytes; names translated, colours of
// `scheme`. The window and the picture export both draw these.
std::vector<DiskBand> trailingDiskBands(int64_t systemVolumes, int64_t unmeasured, int64_t free, ColorScheme scheme);

// The geometry of a sunburst chart of one folder: sectors on up to maxDepth rings, then the
// trailing bands on the first ring. Computed once in the constructor and immutable after.
// Angles are radians from startAngle (twelve o'clock) growing clockwise on screen (y down).
// Built and read on the main thread only.
class SunburstLayout {
public:
    static constexpr double startAngle = -std::numbers::pi / 2;

    struct Radii {
        double inner = 0;
        double outer = 0;
    };

    // `root` is the folder at the centre and `rootPath` its path; children's paths are built
    // from it. Bands of size 0 are dropped; the others follow the root's sectors in the given
    // order. With a highlighted family, colouring by family keeps that family's colours and
    // dims everything else. The tree must outlive the layout.
    SunburstLayout(const FileNode& root, std::string rootPath, ColorMode colorMode,
                   std::span<const DiskBand> trailingBands, std::optional<FileCategory> highlighted,
                   ColorScheme scheme, int64_t maxDepth = 7, double minSweepDeg = 0.3);

    // Ring 1 first, then ring 2 and so on; within a ring in increasing start order.
    const std::vector<Segment>& segments() const { return segments_; }
    // The segments of ring `number` in increasing start order; empty for ring 0 and for any
    // number outside 1 ... maxDepth.
    std::span<const Segment> rings(int64_t number) const;

    int64_t maxDepth() const { return maxDepth_; }
    // Bytes the whole circle stands for (the root and the kept bands), at least 1.
    int64_t total() const { return total_; }
    // Distinct for every layout built in the process; the first one is 1.
    int64_t id() const { return id_; }
    // The deepest non-empty ring, at least 1.
    int64_t ringCount() const { return ringCount_; }
    ColorMode colorMode() const { return colorMode_; }
    ColorScheme scheme() const { return scheme_; }

    // Inner and outer radius of ring `depth` when `maxDepth` rings fill a chart of radius
    // `outerRadius` around a hole of 0.215 of it, each ring 0.885 times as wide as the one
    // inside. (R, R) when maxDepth is 0 or depth lies outside 1 ... maxDepth.
    static Radii radii(double outerRadius, int64_t depth, int64_t maxDepth);

    // The segment under the point (dx, dy) relative to the centre (y down) of a chart of
    // radius `outerRadius`, or null. The pointer stays valid as long as the layout.
    const Segment* hitTest(double dx, double dy, double outerRadius) const;

    // For a segment of ring d >= 2: on each ring 1 ... d-1, innermost first, the first
    // segment whose range holds the segment's middle angle. Empty for the first ring.
    // The pointers stay valid as long as the layout.
    std::vector<const Segment*> ancestors(const Segment& segment) const;

private:
    struct Builder;

    std::vector<Segment> segments_;
    // Ring k holds segments_[ringStarts_[k] ... ringStarts_[k + 1]); ring 0 is always empty.
    std::vector<size_t> ringStarts_;
    int64_t maxDepth_ = 0;
    int64_t total_ = 1;
    int64_t id_ = 0;
    int64_t ringCount_ = 1;
    ColorMode colorMode_;
    ColorScheme scheme_;

    // Only grows; a plain counter since layouts are built on the main thread alone.
    static inline int64_t nextID = 0;
};
