#include "UI/Style/TextLine.h"

#include "Chart/Theme.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/UiFont.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const ColorPair& colorOf(TextLine::Tone tone)
{
    switch (tone) {
    case TextLine::Tone::dim:
        return Theme::textDim();
    case TextLine::Tone::faint:
        return Theme::textFaint();
    case TextLine::Tone::text:
        break;
    }
    return Theme::text();
}

} // namespace

TextLine::TextLine(double size, QFont::Weight weight, Tone tone, QWidget* parent)
    : QWidget(parent)
    , font_(uiFont(size, weight))
    , tone_(tone)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TextLine::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    oneLine_ = PlainText::oneLine(text);
    updateGeometry();
    update();
}

void TextLine::setLetterSpacing(double points)
{
    font_.setLetterSpacing(QFont::AbsoluteSpacing, points);
    updateGeometry();
    update();
}

QString TextLine::shownText() const
{
    return QFontMetrics(font_).elidedText(oneLine_, elide_, width());
}

QSize TextLine::sizeHint() const
{
    const QFontMetrics metrics(font_);
    return {metrics.horizontalAdvance(oneLine_) + 1, metrics.height()};
}

QSize TextLine::minimumSizeHint() const
{
    return {0, QFontMetrics(font_).height()};
}

void TextLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(StyleColors::color(*this, colorOf(tone_)));
    painter.drawText(rect(), int(alignment_), shownText());
}
