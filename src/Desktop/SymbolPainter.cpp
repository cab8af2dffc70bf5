/*
 * Draws small symbols by name as vector shapes, so they are sharp at any size and take any colour.
 * A table maps each name to a function that draws in a unit square, and paint() maps that square
 * onto the requested box before calling it. The drawings depend on the state paint() prepares,
 * antialiasing and an empty brush, and may change pen and brush freely because paint() restores
 * the painter afterwards.
 */
#include "Desktop/SymbolPainter.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <numbers>

namespace SymbolPainter {

namespace {

// Each drawing works in a square of side 1 with its origin at the top left.
using Drawing = std::function<void(QPainter&, const QColor&)>;

QPen line(const QColor& color, double width = 0.1)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Adds one dot in the middle and six around it, 60 degrees apart; k = 1 lands at about (0.62,
// 0.71). Neighbouring centres are 0.24 apart, so the radius must stay below 0.12 to keep the dots
// from overlapping.
void hexagonDots(QPainterPath& path, double radius)
{
    path.addEllipse(QPointF(0.5, 0.5), radius, radius);
    for (int k = 0; k < 6; ++k) {
        const double angle = k * std::numbers::pi / 3;
        path.addEllipse(QPointF(0.5 + 0.24 * std::cos(angle), 0.5 + 0.24 * std::sin(angle)), radius, radius);
    }
}

void hexagonGrid(QPainter& p, const QColor& color, bool filled)
{
    if (filled) {
        // The dots cut out of a full disc.
        QPainterPath path;
        // A point in a dot lies within two outlines, the disc's and the dot's, and an even count
        // is left unpainted. With winding fill the dots would vanish into the disc.
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(QPointF(0.5, 0.5), 0.48, 0.48);
        hexagonDots(path, 0.075);
        p.fillPath(path, color);
        return;
    }
    p.setPen(line(color, 0.07));
    // Only an outline, thanks to the empty brush set by paint(). With half the pen's width the
    // ring reaches 0.485 from the centre, just inside the square.
    p.drawEllipse(QPointF(0.5, 0.5), 0.45, 0.45);
    QPainterPath dots;
    hexagonDots(dots, 0.065);
    p.fillPath(dots, color);
}

void arrow(QPainter& p, const QColor& color, QPointF from, QPointF to)
{
    p.setPen(line(color));
    p.drawLine(from, to);
    // The head is two strokes running back from the tip, each turned 0.7 radians (about 40
    // degrees) away from the shaft. For the arrow from (0.3, 0.88) to (0.3, 0.12) they end near
    // (0.12, 0.33) and (0.48, 0.33).
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (double side : {-1.0, 1.0}) {
        const double a = angle + std::numbers::pi + side * 0.7;
        p.drawLine(to, to + QPointF(0.28 * std::cos(a), 0.28 * std::sin(a)));
    }
}

const QHash<QString, Drawing>& drawings()
{
    // Built on first use and shared from then on. The keys are the names callers pass, matched
    // exactly and with case.
    static const QHash<QString, Drawing> table = {
        {QStringLiteral("circle.hexagongrid"), [](QPainter& p, const QColor& c) { hexagonGrid(p, c, false); }},
        {QStringLiteral("circle.hexagongrid.fill"), [](QPainter& p, const QColor& c) { hexagonGrid(p, c, true); }},
        {QStringLiteral("circle.lefthalf.filled"),
         [](QPainter& p, const QColor& c) {
             QPainterPath half;
             half.moveTo(0.5, 0.05);
             // Qt counts these angles in degrees, counter-clockwise from three o'clock: the arc
             // starts at the top, where moveTo() put the pen, and runs down the left side. Closing
             // the path adds the straight edge.
             half.arcTo(QRectF(0.05, 0.05, 0.9, 0.9), 90, 180);
             half.closeSubpath();
             p.fillPath(half, c);
             p.setPen(line(c, 0.08));
             p.drawEllipse(QPointF(0.5, 0.5), 0.45, 0.45);
         }},
        {QStringLiteral("tray"),
         [](QPainter& p, const QColor& c) {
             p.setPen(line(c, 0.08));
             QPainterPath tray;
             tray.moveTo(0.22, 0.18);
             tray.lineTo(0.78, 0.18);
             tray.lineTo(0.92, 0.55);
             tray.lineTo(0.92, 0.82);
             tray.lineTo(0.08, 0.82);
             tray.lineTo(0.08, 0.55);
             tray.closeSubpath();
             // A second, open subpath for the front lip: it crosses from wall to wall at 0.55 and
             // dips to 0.66 in the middle.
             tray.moveTo(0.08, 0.55);
             tray.lineTo(0.32, 0.55);
             tray.lineTo(0.38, 0.66);
             tray.lineTo(0.62, 0.66);
             tray.lineTo(0.68, 0.55);
             tray.lineTo(0.92, 0.55);
             p.drawPath(tray);
         }},
        {QStringLiteral("chart.bar.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // The three bars share a baseline: top plus height is 0.9 for each, so a change to
             // one number needs the other adjusted.
             p.drawRoundedRect(QRectF(0.08, 0.52, 0.22, 0.38), 0.05, 0.05);
             p.drawRoundedRect(QRectF(0.39, 0.3, 0.22, 0.6), 0.05, 0.05);
             p.drawRoundedRect(QRectF(0.7, 0.1, 0.22, 0.8), 0.05, 0.05);
         }},
        {QStringLiteral("arrow.up.arrow.down"),
         [](QPainter& p, const QColor& c) {
             // y grows downwards, so the left arrow points up and the right one down.
             arrow(p, c, {0.3, 0.88}, {0.3, 0.12});
             arrow(p, c, {0.7, 0.12}, {0.7, 0.88});
         }},
        {QStringLiteral("arrow.up.right"), [](QPainter& p, const QColor& c) { arrow(p, c, {0.18, 0.82}, {0.82, 0.18}); }},
        {QStringLiteral("arrow.down.right"), [](QPainter& p, const QColor& c) { arrow(p, c, {0.18, 0.18}, {0.82, 0.82}); }},
        {QStringLiteral("equal"),
         [](QPainter& p, const QColor& c) {
             p.setPen(line(c));
             p.drawLine(QPointF(0.2, 0.38), QPointF(0.8, 0.38));
             p.drawLine(QPointF(0.2, 0.62), QPointF(0.8, 0.62));
         }},
        {QStringLiteral("xmark.circle.fill"),
         [](QPainter& p, const QColor& c) {
             // The cross cut out of a full disc.
             QPainterPath cross;
             cross.moveTo(0.34, 0.34);
             cross.lineTo(0.66, 0.66);
             cross.moveTo(0.66, 0.34);
             cross.lineTo(0.34, 0.66);
             // The two bare lines enclose no area to subtract. The stroker turns them into an
             // outline 0.1 wide, which can be cut from the disc.
             QPainterPathStroker stroke;
             stroke.setWidth(0.1);
             stroke.setCapStyle(Qt::RoundCap);
             QPainterPath disc;
             disc.addEllipse(QPointF(0.5, 0.5), 0.48, 0.48);
             p.fillPath(disc.subtracted(stroke.createStroke(cross)), c);
         }},
        {QStringLiteral("equal.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(line(c, 0.07));
             p.drawEllipse(QPointF(0.5, 0.5), 0.45, 0.45);
             p.drawLine(QPointF(0.32, 0.41), QPointF(0.68, 0.41));
             p.drawLine(QPointF(0.32, 0.59), QPointF(0.68, 0.59));
         }},
    };
    return table;
}

} // namespace

// Lets a caller find out whether a name has its own drawing, as paint() gives no sign when it
// falls back to the dot.
bool draws(const QString& symbol)
{
    return drawings().contains(symbol);
}

void paint(QPainter& painter, const QString& symbol, const QRectF& box, const QColor& color)
{
    // The largest square that fits is centred in the box: for a box of 20 by 10 at the origin the
    // side is 10 and the square starts at (5, 0).
    const double side = std::min(box.width(), box.height());
    // An empty box draws nothing. Leaving before save() keeps the save and restore calls paired.
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Translation comes before scaling; the other way round the offset would be multiplied by the
    // side as well.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side, side);
    // A brush left set by the caller would fill the shapes meant as outlines.
    painter.setBrush(Qt::NoBrush);
    if (const auto found = drawings().constFind(symbol); found != drawings().cend()) {
        (*found)(painter, color);
    } else {
        // An unknown name yields a plain dot, 0.4 of the side across, so a missing drawing shows
        // up as a mark and not as a gap.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(0.5, 0.5), 0.2, 0.2);
    }
    painter.restore();
}

} // namespace SymbolPainter
