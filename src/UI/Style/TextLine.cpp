/*
 * Paints one line of text and tells layouts its size, with style_ doing the measuring and drawing.
 * Setters that change the words or their shape end in changed(), which drops the layout kept for
 * painting; paintEvent() makes it again when it is gone or the width differs. Colour and position
 * are worked out at each paint, so a new palette or alignment needs only a repaint. A separate
 * accessible interface gives assistive technology the uncut words.
 */
#include "UI/Style/TextLine.h"

#include "Chart/Theme.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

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
    // Null leaves other classes to other factories. SectionTitle declares no Q_OBJECT, so its
    // meta-object carries TextLine's name and it is served here too.
    if (className != QLatin1String(TextLine::staticMetaObject.className()) || !object)
        return nullptr;
    return new TextLineAccessible(*static_cast<TextLine*>(object));
}

} // namespace

TextLine::TextLine(double size, QFont::Weight weight, Tone tone, QWidget* parent)
    : QWidget(parent)
    , style_(size, weight)
    , tone_(tone)
{
    // A static's initialiser runs once, so the factory is installed with the first line made and
    // not again with each.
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
    // A line with an accessible name of its own reads the same whatever its text, so only an
    // unnamed one announces the change.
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
    style_.setLetterSpacing(points);
    changed();
}

void TextLine::changed()
{
    // No widget is -1 wide, so the next paint is sure to lay the text out again.
    laidOutWidth_ = -1;
    updateGeometry();
    update();
}

QString TextLine::shownText() const
{
    // Measured as it is drawn, so that a text that fits is never cut for a rounding.
    if (style_.width(oneLine_) <= width() + 0.5)
        return oneLine_;
    return style_.elided(oneLine_, elide_, width());
}

QSize TextLine::sizeHint() const
{
    return {int(std::ceil(style_.width(oneLine_))) + 1, int(std::ceil(style_.height()))};
}

QSize TextLine::minimumSizeHint() const
{
    // A width of zero lets a layout squeeze the line to nothing; YieldingRow takes this as the
    // least width of a line that gives way.
    return {0, int(std::ceil(style_.height()))};
}

void TextLine::paintEvent(QPaintEvent*)
{
    if (laidOutWidth_ != width()) {
        const QString shown = shownText();
        laidOut_ = style_.laidOut(shown);
        laidOutSize_ = QSizeF(style_.width(shown), style_.height());
        laidOutWidth_ = width();
    }
    const QSizeF size = laidOutSize_;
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
    painter.setPen(StyleColors::color(*this, colorOf(tone_)));
    style_.draw(painter, QPointF(x, y), laidOut_);
}
