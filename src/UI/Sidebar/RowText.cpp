/*
 * Measures, shortens and draws single lines in one style, placing each by the vertical middle its
 * caller gives. Texts that recur go through a cache of laid-out text and width, shared by
 * measuring and drawing, so a row that does both lays its text out once.
 */
#include "UI/Sidebar/RowText.h"

#include <QPainter>

namespace {

// Enough for every size a screen of rows shows, and then some.
constexpr qsizetype keptTexts = 512;

} // namespace

RowText::RowText(double size, QFont::Weight weight)
    : style_(size, weight)
{
}

// The reference points into the hash: use it before the next call, which may insert or clear.
const RowText::Repeated& RowText::repeated(const QString& text) const
{
    if (const auto found = repeated_.constFind(text); found != repeated_.cend())
        return *found;
    // A full cache is emptied whole: the 513th distinct text clears the 512 before it and starts
    // again.
    if (repeated_.size() >= keptTexts)
        repeated_.clear();
    return *repeated_.insert(text, {style_.laidOut(text), width(text)});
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
    QString cut = style_.elided(text, mode, room);
    // Measured again because a cut text usually ends short of the room, and callers place things
    // right after it.
    const double cutWidth = width(cut);
    return {std::move(cut), cutWidth};
}

void RowText::draw(QPainter& painter, double left, double middle, const QString& text, const QColor& color) const
{
    painter.setPen(color);
    // From middle to baseline: with ascent 12, descent 4 and middle 20, the baseline is 24 and the
    // line spans 12 to 28.
    style_.draw(painter, QPointF(left, middle + (style_.ascent() - style_.descent()) / 2), text);
}

void RowText::drawRepeated(QPainter& painter, double left, double middle, const QString& text,
                           const QColor& color) const
{
    painter.setPen(color);
    style_.draw(painter, QPointF(left, middle - style_.height() / 2), repeated(text).text);
}
