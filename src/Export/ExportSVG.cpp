/*
 * Draws the sunburst of a scanned folder as SVG text. buildSVG() has SunburstLayout compute the
 * segments, then appends the background, one path per visible segment and the centre hub, in that
 * order because SVG paints later elements over earlier ones. The disk bands are built once and
 * serve both the layout and the byte total in the hub. The small helpers format attributes,
 * colours and points, and names and labels pass through escaped() before they enter the markup.
 */
#include "Export/ExportSVG.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Scan/DisplayName.h"
#include "Export/SvgText.h"
#include "Model/TwoDecimals.h"
#include "Chart/SunburstLayout.h"
#include "Chart/Theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ExportSVGBuilder {

namespace {

using SvgText::escaped;

constexpr const char* fontFamily = "-apple-system, system-ui, sans-serif";

// Overload for Qt strings beside the UTF-8 one brought in above; it converts to UTF-8 and leaves
// the escaping to that one.
std::string escaped(const QString& text)
{
    return SvgText::escaped(text.toStdString());
}

// The value is written as it is, so it must hold no double quote or markup; callers here pass
// numbers, path data, colours and constants.
std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

std::string hex(const ColorPair& pair, ColorScheme scheme)
{
    return pair.resolve(scheme).hexString();
}

// SVG's y axis points down, so growing angles turn clockwise on screen, with angle 0 to the right
// of the centre.
std::string point(double cx, double cy, double r, double angle)
{
    return twoDecimals(cx + r * std::cos(angle)) + " " + twoDecimals(cy + r * std::sin(angle));
}

std::vector<DiskBand> trailingBands(const ExportOptions& options, bool isVolumeRoot,
                                    const ExportAccounting& accounting, int64_t freeBytes)
{
    if (!options.includeSystemBands)
        return {};
    // System volumes and unmeasured bytes count only for a volume root; for an ordinary folder
    // they are passed as 0, while the free bytes are passed either way.
    return trailingDiskBands(isVolumeRoot ? accounting.systemVolumes : 0, isVolumeRoot ? accounting.unmeasured : 0,
                             freeBytes, options.scheme);
}

// One sector, drawn a little inside its layout slot so that neighbours stay apart.
std::string sector(const Segment& segment, double centre, double radius, int64_t ringCount)
{
    const double sweep = segment.end - segment.start;
    // Slivers under 0.0006 radian give an empty string, which buildSVG() appends without effect.
    if (sweep < 0.0006)
        return {};
    const auto [inner, outer] = SunburstLayout::radii(radius, segment.depth, ringCount);
    // Half the gap goes to each side: a tenth of the sweep, capped at 0.0065 radian. A sweep of
    // 0.02 loses 0.001 at each end, a sweep of 1 loses 0.00325.
    const double gap = std::min(0.0065, 0.1 * sweep) * 0.5;
    if (!(segment.end - gap > segment.start + gap))
        return {};
    // The 0.7 taken off both radii separates the rings, as the gap separates neighbours within a
    // ring. On a full turn the gap also keeps the arc's two ends apart; SVG draws nothing for an
    // arc whose ends coincide.
    const std::string d =
        annulusPathSVG(centre, centre, inner + 0.7, outer - 0.7, segment.start + gap, segment.end - gap);
    return "<path" + attribute("d", d) + attribute("fill", segment.color.hexString()) + "><title>"
        + escaped(segment.name) + ": " + escaped(Fmt::bytes(segment.size)) + "</title></path>\n";
}

std::string hubText(double x, double y, double fontSize, const char* fontWeight, const std::string& fill,
                    const QString& content)
{
    std::string out = "<text" + attribute("x", twoDecimals(x)) + attribute("y", twoDecimals(y))
        + attribute("text-anchor", "middle") + attribute("font-family", fontFamily)
        + attribute("font-size", twoDecimals(fontSize));
    // A null weight leaves the attribute out, so the text keeps the viewer's normal weight.
    if (fontWeight)
        out += attribute("font-weight", fontWeight);
    return out + attribute("fill", fill) + ">" + escaped(content) + "</text>\n";
}

} // namespace

std::string annulusPathSVG(double cx, double cy, double r0, double r1, double a0, double a1)
{
    // Two arcs of the same radius join the same two points; this flag picks the longer one for
    // spans above half a turn. Both arcs of the sector share it, since they cover the same angles.
    const char* largeArc = a1 - a0 > std::numbers::pi ? "1" : "0";
    return "M " + point(cx, cy, r1, a0) + " A " + twoDecimals(r1) + " " + twoDecimals(r1) + " 0 " + largeArc + " 1 "
        + point(cx, cy, r1, a1) + " L " + point(cx, cy, r0, a1) + " A " + twoDecimals(r0) + " " + twoDecimals(r0)
        + " 0 " + largeArc + " 0 " + point(cx, cy, r0, a0) + " Z";
}

std::string centerHub(double cx, double cy, double radius, ColorScheme scheme, const QString& name,
                      int64_t bytes)
{
    const Fmt::BytesParts parts = Fmt::bytesParts(bytes);
    const std::string secondary = hex(Theme::textFaint(), scheme);
    // Positions and font sizes below are fractions of the radius, so the hub scales with the
    // picture: a radius of 100 puts the number's baseline 12 above the centre at size 42.
    const double r = radius;
    return "<circle" + attribute("cx", twoDecimals(cx)) + attribute("cy", twoDecimals(cy))
        + attribute("r", twoDecimals(r)) + attribute("fill", hex(Theme::bgElevated(), scheme))
        + attribute("stroke", Theme::stroke(scheme).hexString()) + attribute("stroke-width", "1") + "/>\n"
        + hubText(cx, cy - 0.12 * r, 0.42 * r, "600", hex(Theme::text(), scheme), parts.value)
        + hubText(cx, cy + 0.2 * r, 0.19 * r, nullptr, secondary, parts.unit)
        + hubText(cx, cy + 0.5 * r, 0.16 * r, nullptr, secondary, name);
}

std::string buildSVG(const FileNode& root, const ExportOptions& options, bool isVolumeRoot,
                     const ExportAccounting& accounting, int64_t freeBytes)
{
    const std::vector<DiskBand> bands = trailingBands(options, isVolumeRoot, accounting, freeBytes);
    const SunburstLayout layout(root, options.path, options.colorMode, bands, std::nullopt, options.scheme, 7, 0.3);

    const std::string side = twoDecimals(options.svgSize);
    const double centre = options.svgSize / 2;
    // Leaves a 6% margin around the chart: at size 640 the centre is 320 and the radius 300.8.
    const double radius = 0.94 * centre;
    const QString name = displayName(options.path);

    std::string out = "<svg" + attribute("xmlns", "http://www.w3.org/2000/svg")
        + attribute("viewBox", "0 0 " + side + " " + side) + attribute("width", side) + attribute("height", side)
        + ">\n<title>" + escaped(name) + "</title>\n";
    if (!options.transparent) {
        out += "<rect" + attribute("x", "0") + attribute("y", "0") + attribute("width", side)
            + attribute("height", side) + attribute("fill", hex(Theme::bg(), options.scheme)) + "/>\n";
    }
    for (const Segment& segment : layout.segments())
        out += sector(segment, centre, radius, layout.ringCount());
    // Not the layout's total, which is at least 1 byte to keep its angles finite: an empty
    // folder without bands would read "1 byte".
    int64_t circleBytes = root.size;
    // With "--no-free" the bands are empty and the hub shows the folder's own size alone.
    for (const DiskBand& band : bands)
        circleBytes += band.size;
    out += centerHub(centre, centre, 0.215 * radius, options.scheme, name, circleBytes);
    return out + "\n</svg>";
}

} // namespace ExportSVGBuilder
