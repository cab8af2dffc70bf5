/*
 * Keeps a font loaded at 1, 2 or 4 times the size asked for, with scale_ the inverse of that
 * factor. Lengths handed to the font are divided by scale_ and measures coming back are multiplied
 * by it; the drawing methods share drawLoaded(), which scales the painter instead.
 */
#include "UI/Style/TextStyle.h"

#include "UI/Style/UiFont.h"

#include <QPainter>

#include <cmath>

namespace {

// The loaded size is this many times the size asked for: whole pixels for half and quarter
// points.
double magnification(double size)
{
    // 12.5 is not whole at 1 but gives 25 at 2; 11.25 needs 4, for 45. A size that none makes
    // whole, such as 11.3, takes 4 as well, and uiFont rounds its 45.2 to 45.
    for (const double factor : {1.0, 2.0, 4.0}) {
        if (std::abs(size * factor - std::round(size * factor)) < 1e-6)
            return factor;
    }
    return 4;
}

} // namespace

TextStyle::TextStyle(double size, QFont::Weight weight)
    : font_(uiFont(size * magnification(size), weight))
    , scale_(1 / magnification(size))
    , metrics_(font_)
{
}

void TextStyle::setLetterSpacing(double points)
{
    font_.setLetterSpacing(QFont::AbsoluteSpacing, points / scale_);
    // The metrics keep the font they were made from, so without this widths would be measured at
    // the old spacing.
    metrics_ = QFontMetricsF(font_);
}

QString TextStyle::elided(const QString& text, Qt::TextElideMode mode, double room) const
{
    return metrics_.elidedText(text, mode, room / scale_);
}

QRectF TextStyle::boundingRect(const QRectF& box, int flags, const QString& text) const
{
    const QRectF loaded = metrics_.boundingRect(QRectF(QPointF(0, 0), box.size() / scale_), flags, text);
    return {box.topLeft() + loaded.topLeft() * scale_, loaded.size() * scale_};
}

void TextStyle::draw(QPainter& painter, const QRectF& box, int flags, const QString& text) const
{
    drawLoaded(painter, box.topLeft(),
               [&] { painter.drawText(QRectF(QPointF(0, 0), box.size() / scale_), flags, text); });
}

void TextStyle::draw(QPainter& painter, QPointF start, const QString& text) const
{
    drawLoaded(painter, start, [&] { painter.drawText(QPointF(0, 0), text); });
}

QStaticText TextStyle::laidOut(const QString& text) const
{
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform::fromScale(scale_, scale_), font_);
    return laid;
}

void TextStyle::draw(QPainter& painter, QPointF topLeft, const QStaticText& text) const
{
    drawLoaded(painter, topLeft, [&] { painter.drawStaticText(QPointF(0, 0), text); });
}

void TextStyle::drawLoaded(QPainter& painter, QPointF origin, const std::function<void()>& draw) const
{
    painter.save();
    painter.setFont(font_);
    // Moved before it is scaled, so that `origin` counts in unscaled points: at scale 0.5 the
    // other order would put (10, 4) at (5, 2).
    painter.translate(origin);
    painter.scale(scale_, scale_);
    draw();
    painter.restore();
}
