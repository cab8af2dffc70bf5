#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>

#include <functional>

class QPainter;

// One style of the interface's text: its font at a size in points and a weight, half points
// kept. Qt loads fonts at whole pixels only, so that 12.5 would draw as 13; a size with a half
// point is loaded at twice its size and drawn at half scale. Every measure is given, and every
// text drawn, at the size asked for, at any pixel ratio.
class TextStyle {
public:
    explicit TextStyle(double size, QFont::Weight weight = QFont::Normal);

    // Room between letters, in points.
    void setLetterSpacing(double points);

    double height() const { return metrics_.height() * scale_; }
    double ascent() const { return metrics_.ascent() * scale_; }
    double descent() const { return metrics_.descent() * scale_; }
    double width(const QString& text) const { return metrics_.horizontalAdvance(text) * scale_; }
    // `text` cut with an ellipsis where `mode` says, to fit `room`.
    QString elided(const QString& text, Qt::TextElideMode mode, double room) const;
    // The box `text` takes inside `box` drawn with `flags` (word wrap included).
    QRectF boundingRect(const QRectF& box, int flags, const QString& text) const;

    // Draws as QPainter::drawText does, in the painter's pen.
    void draw(QPainter& painter, const QRectF& box, int flags, const QString& text) const;
    // Draws `text` from `start` on its baseline.
    void draw(QPainter& painter, QPointF start, const QString& text) const;
    // A text laid out once, for one drawn again and again, and its drawing from `topLeft`.
    QStaticText laidOut(const QString& text) const;
    void draw(QPainter& painter, QPointF topLeft, const QStaticText& text) const;

private:
    // Runs `draw` with the loaded font, from `origin`, scaled back to the size asked for.
    void drawLoaded(QPainter& painter, QPointF origin, const std::function<void()>& draw) const;

    QFont font_; // as loaded
    double scale_;
    QFontMetricsF metrics_;
};
