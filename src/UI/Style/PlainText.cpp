/*
 * Replaces control characters with visible marks, then fits the text to where it is shown: escaped
 * HTML for tooltips, doubled ampersands for menu entries. The tooltip and menu forms build on
 * oneLine, so a character gets the same mark in each.
 */
#include "UI/Style/PlainText.h"

#include <QWidget>

namespace PlainText {

namespace {

constexpr char16_t controlPictures = 0x2400; // "␀", followed by one picture per C0 control
constexpr char16_t deletePicture = 0x2421;   // "␡"
constexpr char16_t replacement = 0xFFFD;     // "�"

// The mark that stands for `c`, or `c` itself when it shows as it is.
char16_t visible(char16_t c)
{
    // The pictures follow the controls' order: a line feed, 0x0A, becomes 0x240A.
    if (c < 0x20)
        return char16_t(controlPictures + c);
    if (c == 0x7F)
        return deletePicture;
    const bool c1 = c >= 0x80 && c <= 0x9F;
    const bool lineOrParagraph = c == 0x2028 || c == 0x2029;
    const bool embeddingOrOverride = c >= 0x202A && c <= 0x202E;
    const bool isolate = c >= 0x2066 && c <= 0x2069;
    return c1 || lineOrParagraph || embeddingOrOverride || isolate ? replacement : c;
}

} // namespace

QString oneLine(const QString& text)
{
    QString shown = text;
    // One unit replaces one unit, so the length stays the same, and surrogate pairs pass through
    // because no marked range covers them.
    for (QChar& c : shown)
        c = QChar(visible(c.unicode()));
    return shown;
}

QString toolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + oneLine(text).toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString toolTip(const QStringList& lines)
{
    QStringList shown;
    // Escaped before joining, so that the breaks added below are the only markup between lines.
    for (const QString& line : lines)
        shown << oneLine(line).toHtmlEscaped();
    const QString text = shown.join(QStringLiteral("<br>"));
    return text.isEmpty() ? QString() : QStringLiteral("<p style=\"white-space:pre-wrap\">") + text + QStringLiteral("</p>");
}

void setToolTip(QWidget& widget, const QString& text)
{
    const QString tip = toolTip(text);
    // The widget holds the finished markup, so that is what must be compared, not the plain text.
    if (widget.toolTip() != tip)
        widget.setToolTip(tip);
    const QString description = oneLine(text);
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
}

QString menuEntry(const QString& text)
{
    return oneLine(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace PlainText
