#include "UI/Style/TextLine.h"

#include "Chart/Theme.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/UiFont.h"

#include <QAccessibleWidget>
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

// What assistive technology reads of a line: a static text of its whole words, where the
// painted line may be cut short, unless the line was given a name of its own.
class TextLineAccessible : public QAccessibleWidget {
public:
    explicit TextLineAccessible(TextLine& line)
        : QAccessibleWidget(&line, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return PlainText::oneLine(static_cast<const TextLine*>(widget())->text());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* textLineAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TextLine::staticMetaObject.className()) || !object)
        return nullptr;
    return new TextLineAccessible(*static_cast<TextLine*>(object));
}

} // namespace

TextLine::TextLine(double size, QFont::Weight weight, Tone tone, QWidget* parent)
    : QWidget(parent)
    , font_(uiFont(size, weight))
    , tone_(tone)
{
    [[maybe_unused]] static const bool readable = [] {
        QAccessible::installFactory(textLineAccessible);
        return true;
    }();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TextLine::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    oneLine_ = PlainText::oneLine(text);
    changed();
    if (accessibleName().isEmpty()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

void TextLine::setElideMode(Qt::TextElideMode mode)
{
    elide_ = mode;
    changed();
}

void TextLine::setLetterSpacing(double points)
{
    font_.setLetterSpacing(QFont::AbsoluteSpacing, points);
    changed();
}

void TextLine::changed()
{
    laidOutWidth_ = -1;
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
    if (laidOutWidth_ != width()) {
        laidOut_.setTextFormat(Qt::PlainText);
        laidOut_.setText(shownText());
        laidOut_.prepare(QTransform(), font_);
        laidOutWidth_ = width();
    }
    const QSizeF size = laidOut_.size();
    double x = 0;
    if (alignment_ & Qt::AlignHCenter)
        x = (width() - size.width()) / 2;
    else if (alignment_ & Qt::AlignRight)
        x = width() - size.width();
    double y = (height() - size.height()) / 2;
    if (alignment_ & Qt::AlignTop)
        y = 0;
    else if (alignment_ & Qt::AlignBottom)
        y = height() - size.height();
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(StyleColors::color(*this, colorOf(tone_)));
    painter.drawStaticText(QPointF(x, y), laidOut_);
}
