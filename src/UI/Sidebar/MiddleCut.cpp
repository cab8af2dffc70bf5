#include "UI/Sidebar/MiddleCut.h"

#include <algorithm>
#include <optional>

namespace MiddleCut {

namespace {

const QChar ellipsis(0x2026);

// A break is kept only when the line it ends fills at least this share of the room.
constexpr double preferredBreak = 0.6;

bool isBreak(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('/');
}

// How much of `text` its first line takes, never nothing so that every line takes something.
qsizetype firstLineLength(const QString& text, double room, const Width& width)
{
    if (width(text) <= room)
        return text.size();
    // The longest beginning that fits, by halves: each measure lays the text out again.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        (width(text.left(middle)) <= room ? fits : tooLong) = middle;
    }
    // A space right after it: a word ends there, and the line takes the space, unseen.
    if (fits > 0 && text[fits] == QLatin1Char(' '))
        return fits + 1;
    for (qsizetype i = fits; i > 0; --i) {
        if (isBreak(text[i - 1])) {
            if (width(text.left(i)) >= preferredBreak * room)
                return i;
            break;
        }
    }
    return std::max<qsizetype>(fits, 1);
}

// `text` broken into lines, without the spaces that end them; nothing when it takes more
// than `maxLines`.
std::optional<QStringList> wrapped(QString text, double room, int maxLines, const Width& width)
{
    QStringList lines;
    while (!text.isEmpty()) {
        if (lines.size() == maxLines)
            return std::nullopt;
        const qsizetype length = firstLineLength(text, room, width);
        QString line = text.left(length);
        while (line.size() > 1 && line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
        text.remove(0, length);
    }
    return lines;
}

// Whether the boundary before `at` cuts a word in two.
bool cutsAWord(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && !isBreak(text[at - 1]) && !isBreak(text[at]);
}

// `text` keeping about `kept` characters, half from its beginning and half from its end,
// around one ellipsis that the breaks beside it set apart ("le … lancement", "a/…/z"). A side
// that would end inside a word gives that word up, back to the break before it, unless the
// word is all the side holds.
QString withoutMiddle(const QString& text, qsizetype kept)
{
    qsizetype head = kept - kept / 2;
    qsizetype tail = text.size() - kept / 2;
    if (head < text.size() && isBreak(text[head])) {
        ++head;
    } else if (cutsAWord(text, head)) {
        for (qsizetype i = head - 1; i > 0; --i) {
            if (isBreak(text[i])) {
                head = i + 1;
                break;
            }
        }
    }
    if (tail > head && isBreak(text[tail - 1])) {
        --tail;
    } else if (cutsAWord(text, tail)) {
        for (qsizetype i = tail; i + 1 < text.size(); ++i) {
            if (isBreak(text[i])) {
                tail = i;
                break;
            }
        }
    }
    return text.left(head) + ellipsis + text.mid(std::max(tail, head));
}

} // namespace

QStringList lines(const QString& text, double room, int maxLines, const Width& width)
{
    if (room <= 0 || maxLines < 1 || width(text) <= room)
        return {text};
    if (std::optional<QStringList> whole = wrapped(text, room, maxLines, width))
        return *whole;
    // The most characters kept that still fit, by halves; keeping none always does.
    qsizetype fits = 0;
    qsizetype tooMany = text.size();
    while (tooMany - fits > 1) {
        const qsizetype middle = (fits + tooMany) / 2;
        (wrapped(withoutMiddle(text, middle), room, maxLines, width) ? fits : tooMany) = middle;
    }
    return wrapped(withoutMiddle(text, fits), room, maxLines, width).value_or(QStringList{QString(ellipsis)});
}

} // namespace MiddleCut
