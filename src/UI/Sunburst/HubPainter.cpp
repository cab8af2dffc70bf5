#include "UI/Sunburst/HubPainter.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/SoftShadow.h"
#include "UI/Style/UiFont.h"
#include "UI/Sunburst/SectorRaster.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

SoftShadow::Style discShadow(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? SoftShadow::Style{16, 0.6} : SoftShadow::Style{10, 0.12};
}

// Texts painted this many times while among the last two shown are kept as an image from
// then on.
constexpr int imageAfterPaints = 3;

// One centred line of the stack: its text, font, colour and the room it takes.
struct Line {
    QString text;
    QFont font;
    QColor color;
    double height = 0;
    double gapBelow = 0;
};

// The number keeps one line and shrinks down to 40 % of its size before it is cut.
QFont fittedFont(const QString& text, QFont f, double width)
{
    const double natural = QFontMetricsF(f).horizontalAdvance(text);
    if (natural <= width)
        return f;
    const double scale = std::max(0.4, width / natural);
    f.setPixelSize(std::max(1, int(std::floor(f.pixelSize() * scale))));
    return f;
}

// The name on at most two lines, broken between words where it can, the second line cut
// with an ellipsis when the name goes on.
QStringList twoLines(const QString& name, const QFont& f, double width)
{
    // A name's own line breaks and other control characters show as marks and add no line.
    const QString text = PlainText::oneLine(name);
    QTextLayout layout(text, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        if (i == 1 && line.textStart() + line.textLength() < text.size())
            lines.back() = QFontMetricsF(f).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
    }
    layout.endLayout();
    return lines;
}

// The "arrow.up" symbol: a shaft and a head, stroked with round ends, for a glyph of `size`.
void paintUpArrow(QPainter& painter, QPointF top, double size, const QColor& color)
{
    const double height = 0.8 * size;
    const double half = 0.34 * size;
    QPainterPath arrow;
    arrow.moveTo(top + QPointF(0, height));
    arrow.lineTo(top);
    arrow.moveTo(top + QPointF(-half, half));
    arrow.lineTo(top);
    arrow.lineTo(top + QPointF(half, half));
    QPen pen(color, 0.09 * size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(arrow, pen);
}

void paintLines(QPainter& painter, const std::vector<Line>& lines, QPointF centre, double width, double spacing)
{
    double total = 0;
    for (const Line& line : lines)
        total += line.height + line.gapBelow;
    total += spacing * double(std::max<size_t>(lines.size(), 1) - 1);
    double y = centre.y() - total / 2;
    for (const Line& line : lines) {
        painter.setFont(line.font);
        painter.setPen(line.color);
        painter.drawText(QRectF(centre.x() - width / 2, y, width, line.height), Qt::AlignHCenter | Qt::AlignTop,
                         line.text);
        y += line.height + line.gapBelow + spacing;
    }
}

} // namespace

void HubPainter::paintDisc(QPainter& painter, QPointF centre, double radius, double borderOpacity, ColorScheme scheme,
                           double pixelRatio)
{
    const SoftShadow::Style style = discShadow(scheme);
    const double reach = SoftShadow::reach(style.blurRadius);
    const double side = 2 * (radius + reach);
    const Key key{radius, scheme, pixelRatio};
    if (!(key == shadowKey_)) {
        SoftShadow::cast(shadow_, QSizeF(side, side), pixelRatio, style,
                         [&](QPainter& p) { p.drawEllipse(QPointF(side / 2, side / 2), radius, radius); });
        shadowKey_ = key;
    }
    // On whole device pixels, with the disc drawn where the chart's centre falls between them.
    const QPointF corner = centre - QPointF(radius + reach, radius + reach);
    const QPointF deviceCorner(std::floor(corner.x() * pixelRatio), std::floor(corner.y() * pixelRatio));
    const QPointF middle = centre * pixelRatio - deviceCorner;
    if (!(key == discKey_) || borderOpacity != discBorder_ || middle != discMiddle_) {
        disc_ = shadow_.copy();
        if (!disc_.isNull()) {
            // The border is a point wide, inside the disc's edge.
            const double outer = radius * pixelRatio;
            const SectorRaster::Pixels pixels(disc_);
            const SectorRaster::Rows rows{0, disc_.height()};
            const double turn = 2 * std::numbers::pi;
            SectorRaster::fill(pixels, middle, {0, outer, 0, turn}, toQColor(Theme::bgElevated(), scheme), rows);
            SectorRaster::fill(pixels, middle, {outer - pixelRatio, outer, 0, turn}, whiteAt(borderOpacity), rows);
        }
        discKey_ = key;
        discBorder_ = borderOpacity;
        discMiddle_ = middle;
    }
    painter.drawImage(deviceCorner / pixelRatio, disc_);
}

void HubPainter::paintContent(QPainter& painter, const SunburstViewModel::Hub& hub, QPointF centre, double radius,
                              ColorScheme scheme, double pixelRatio, double opacity)
{
    if (opacity <= 0)
        return;
    // On whole device pixels, with the texts drawn where the chart's centre falls between them.
    const QPointF corner = centre - QPointF(radius, radius);
    const QPointF deviceCorner(std::floor(corner.x() * pixelRatio), std::floor(corner.y() * pixelRatio));
    const Content content{hub, radius, scheme, pixelRatio, centre * pixelRatio - deviceCorner};
    auto kept = std::find_if(contents_.begin(), contents_.end(), [&](const KeptContent& k) { return k.content == content; });
    if (kept == contents_.end()) {
        kept = std::min_element(contents_.begin(), contents_.end(),
                                [](const KeptContent& a, const KeptContent& b) { return a.used < b.used; });
        *kept = {content, std::move(kept->image), 0, 0, false};
    }
    kept->used = ++contentUses_;
    // Hovering shows other texts at every sector, each painted once or twice: an image pays
    // off only for texts that stay, as over the frames of the sweep-in and of a cross-fade.
    if (!kept->ready && ++kept->paints < imageAfterPaints) {
        drawContent(painter, hub, centre, radius, scheme, opacity);
        return;
    }
    if (!kept->ready) {
        const int side = int(std::ceil(2 * radius * pixelRatio)) + 2;
        if (kept->image.size() != QSize(side, side))
            kept->image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        kept->image.setDevicePixelRatio(pixelRatio);
        kept->image.fill(Qt::transparent);
        QPainter onImage(&kept->image);
        drawContent(onImage, hub, content.middle / pixelRatio, radius, scheme);
        kept->ready = true;
    }
    painter.save();
    painter.setOpacity(opacity);
    painter.drawImage(deviceCorner / pixelRatio, kept->image);
    painter.restore();
}

void HubPainter::drawContent(QPainter& painter, const SunburstViewModel::Hub& hub, QPointF centre, double radius,
                             ColorScheme scheme, double opacity)
{
    if (opacity <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(opacity);
    const double width = 2 * radius - 2 * 0.22 * radius;
    const double spacing = 1;
    std::vector<Line> lines;
    const auto add = [&](const QString& text, const QFont& f, QColor color, double gapBelow = 0) {
        lines.push_back({text, f, color, QFontMetricsF(f).height(), gapBelow});
    };

    if (hub.goUp) {
        const double symbol = 0.3 * radius;
        const QFont label = uiFont(0.135 * radius, QFont::Medium);
        const double labelHeight = QFontMetricsF(label).height();
        const double total = 0.8 * symbol + spacing + labelHeight;
        const QPointF top(centre.x(), centre.y() - total / 2);
        paintUpArrow(painter, top, symbol, toQColor(Theme::text(), scheme));
        painter.setFont(label);
        painter.setPen(toQColor(Theme::textDim(), scheme));
        painter.drawText(QRectF(centre.x() - width / 2, top.y() + 0.8 * symbol + spacing, width, labelHeight),
                         Qt::AlignHCenter | Qt::AlignTop, hub.goUpLabel);
        painter.restore();
        return;
    }

    add(hub.number, fittedFont(hub.number, uiFont(0.44 * radius, QFont::DemiBold), width), toQColor(Theme::text(), scheme));
    add(hub.unit, uiFont(0.19 * radius, QFont::Medium), toQColor(Theme::textDim(), scheme), 2);
    const QFont nameFont = uiFont(0.155 * radius, QFont::Normal);
    const QFontMetricsF nameMetrics(nameFont);
    const QStringList name = twoLines(hub.name, nameFont, width);
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The name's own lines follow each other at the font's line spacing.
        const double gapBelow = i + 1 < name.size() ? nameMetrics.lineSpacing() - nameMetrics.height() - spacing : 0;
        add(name[i], nameFont, toQColor(Theme::textFaint(), scheme), gapBelow);
    }
    if (!hub.percent.isEmpty()) {
        QColor faint = toQColor(Theme::textFaint(), scheme);
        faint.setAlphaF(faint.alphaF() * 0.8f);
        add(hub.percent, uiFont(0.145 * radius, QFont::Medium), faint);
    }
    paintLines(painter, lines, centre, width, spacing);
    painter.restore();
}
