/*
 * Measures, cuts and draws text in one font, centred vertically on a given middle. Texts that come
 * back often go through a bounded cache of laid-out text, filled by whichever of repeatedWidth or
 * drawRepeated asks first; the others are measured and drawn anew.
 */
#include "UI/Style/RowText.h"

#include <QPainter>

namespace {

// Enough for every size a screen of rows shows, and then some.
constexpr qsizetype keptTexts = 512;

} // namespace

RowText::RowText(const QFont& font)
    : font_(font)
    , metrics_(font)
{
}

const RowText::Repeated& RowText::repeated(const QString& text) const
{
    if (const auto found = repeated_.constFind(text); found != repeated_.cend())
        return *found;
    // A full cache is emptied whole: the 513th distinct text drops the 512 kept. A returned
    // reference must therefore be used before the next call.
    if (repeated_.size() >= keptTexts)
        repeated_.clear();
    Repeated laidOut{QStaticText(text), width(text)};
    laidOut.text.setTextFormat(Qt::PlainText);
    laidOut.text.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out now for the font drawRepeated sets; drawing with another would lay it out again.
    laidOut.text.prepare(QTransform(), font_);
    return *repeated_.insert(text, std::move(laidOut));
}

double RowText::repeatedWidth(const QString& text) const
{
    return repeated(text).width;
}

RowText::Fitted RowText::fitted(const QString& text, double room, Qt::TextElideMode mode) const
{
    const double whole = width(text);
    if (whole <= room)
        return {text, whole};
    QString cut = metrics_.elidedText(text, mode, room);
    const double cutWidth = width(cut);
    return {std::move(cut), cutWidth};
}

void RowText::draw(QPainter& painter, double left, double middle, const QString& text, const QColor& color) const
{
    painter.setFont(font_);
    painter.setPen(color);
    // drawText takes the baseline: an ascent of 12 and a descent of 4 put it 4 below the middle.
    painter.drawText(QPointF(left, middle + (metrics_.ascent() - metrics_.descent()) / 2), text);
}

void RowText::drawRepeated(QPainter& painter, double left, double middle, const QString& text,
                           const QColor& color) const
{
    painter.setFont(font_);
    painter.setPen(color);
    // Static text is placed by its top edge, not its baseline.
    painter.drawStaticText(QPointF(left, middle - metrics_.height() / 2), repeated(text).text);
}
