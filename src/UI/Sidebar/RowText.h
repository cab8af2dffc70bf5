#pragma once

#include "UI/Style/TextStyle.h"

#include <QColor>
#include <QHash>
#include <QStaticText>
#include <QString>

class QPainter;

// One style of text on the rows of a list, drawn for every row that scrolls into view: the
// style made once, a line drawn straight from its baseline (no layout pass), and the short
// texts that repeat from row to row (sizes) kept laid out once measured.
class RowText {
public:
    explicit RowText(double size, QFont::Weight weight = QFont::Normal);

    double height() const { return style_.height(); }
    double width(const QString& text) const { return style_.width(text); }
    // The width of a text that comes back often.
    double repeatedWidth(const QString& text) const;

    struct Fitted {
        QString text;
        double width = 0;
    };
    // `text` as it fits in `room`, cut with an ellipsis where `mode` says.
    Fitted fitted(const QString& text, double room, Qt::TextElideMode mode) const;

    // Draws `text` from `left`, centred on the height `middle`.
    void draw(QPainter& painter, double left, double middle, const QString& text, const QColor& color) const;
    // The same for a text that comes back often.
    void drawRepeated(QPainter& painter, double left, double middle, const QString& text, const QColor& color) const;

private:
    struct Repeated {
        QStaticText text;
        double width = 0;
    };
    const Repeated& repeated(const QString& text) const;

    TextStyle style_;
    mutable QHash<QString, Repeated> repeated_;
};
