#pragma once

#include "Model/Color.h"
#include "UI/Style/TextStyle.h"

#include <QFont>
#include <QStaticText>
#include <QWidget>

// One line of text in the interface's font and one of its text colours, cut to fit with an
// ellipsis. The text is shown as written, control characters marked (PlainText::oneLine).
// Follows the light or dark palette at every paint. Assistive technology reads it as a
// static text of its whole words, unless it is given an accessible name of its own.
class TextLine : public QWidget {
    Q_OBJECT
public:
    enum class Tone { text, dim, faint };

    TextLine(double size, QFont::Weight weight, Tone tone, QWidget* parent = nullptr);

    void setText(const QString& text);
    // As given.
    const QString& text() const { return text_; }
    void setElideMode(Qt::TextElideMode mode);
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; update(); }
    // Room between letters, in points.
    void setLetterSpacing(double points);
    // The text as the line can show it in its current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    QString text_;
    QString oneLine_;
    TextStyle style_;
    Tone tone_;
    Qt::TextElideMode elide_ = Qt::ElideRight;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    // The shown text laid out, for the width it was laid out in: a line painted again (under
    // an animation, say) is not shaped again.
    QStaticText laidOut_;
    QSizeF laidOutSize_;
    int laidOutWidth_ = -1;
};
