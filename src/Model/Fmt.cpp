/*
 * Turns numbers and dates into interface text, with Qt's locale supplying digits and separators
 * and a per-language style supplying words, spacing and the date pattern. Each call asks the
 * Localizer for the language again, so a switch shows in the next text formatted, while texts
 * already made keep their old language. Sizes are scaled by thousands, rounded, then written, and
 * the value and unit parts are cut from that same finished text so that both forms agree.
 */
#include "Model/Fmt.h"

#include "Model/Localization.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace Fmt {

namespace {

// What the locale data leaves to us: unit words, spacing and the date pattern.
struct Style {
    const char* locale;
    std::array<const char*, 7> units;  // bytes, KB, MB, GB, TB, PB, EB
    const char* oneByte;
    QString zero;
    QChar unitSpace;
    QString percentSign;
    // Words between single quotes are copied as they stand instead of being read as date fields.
    const char* datePattern;
};

const Style& style()
{
    static const Style english{
        "en_US",
        {"bytes", "KB", "MB", "GB", "TB", "PB", "EB"},
        "byte",
        QStringLiteral("Zero KB"),
        QChar(u' '),
        QStringLiteral("%"),
        "MMM d, yyyy 'at' h:mm AP",
    };
    static const Style french{
        "fr_FR",
        {"octets", "Ko", "Mo", "Go", "To", "Po", "Eo"},
        "octet",
        QStringLiteral(u"Zéro\u00A0octet"),
        QChar(u'\u00A0'),
        QStringLiteral(u"\u202F%"),
        "d MMM yyyy 'à' HH:mm",
    };
    // Both styles are built once; only the choice between them is made per call.
    return Localizer::shared().language() == Language::english ? english : french;
}

// Bytes and kilobytes show no fraction, megabytes one digit, larger units two.
int fractionDigits(size_t unit)
{
    return unit < 2 ? 0 : unit == 2 ? 1 : 2;
}

double roundTo(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

} // namespace

QString bytes(int64_t count)
{
    const Style& s = style();
    if (count <= 0)
        return s.zero;
    if (count == 1)
        return QStringLiteral("1") + s.unitSpace + QString::fromUtf8(s.oneByte);

    size_t unit = 0;
    double scaled = double(count);
    // Stops at the last unit even if the number is still large. 1,500,000 becomes 1.5 with unit 2,
    // hence "1.5 MB".
    while (unit + 1 < s.units.size() && scaled >= 1000.0) {
        scaled /= 1000.0;
        ++unit;
    }
    double shown = roundTo(scaled, fractionDigits(unit));
    // 999,999 bytes would read "1000 KB": it is 1 MB.
    while (shown >= 1000.0 && unit + 1 < s.units.size()) {
        // Divides the unrounded value, so rounding happens once for the final unit: 999.999 KB
        // becomes 0.999999 MB, shown as 1.
        scaled /= 1000.0;
        ++unit;
        shown = roundTo(scaled, fractionDigits(unit));
    }
    // The shortest form drops trailing zeros, so two billion bytes read "2 GB", not "2.00 GB". The
    // digits were already limited by roundTo.
    const QString number = locale().toString(shown, 'f', QLocale::FloatingPointShortest);
    return number + s.unitSpace + QString::fromUtf8(s.units[unit]);
}

BytesParts splitValueAndUnit(const QString& text)
{
    // Searching from the end finds the space before the unit even if the number holds spaces of
    // its own. No-break spaces count too, which the French style relies on.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text.at(i).isSpace())
            return {text.left(i).trimmed(), text.mid(i + 1)};
    }
    return {text, QString()};
}

BytesParts bytesParts(int64_t count)
{
    return splitValueAndUnit(bytes(count));
}

QString count(int64_t value)
{
    return locale().toString(qlonglong(value));
}

QString percent(double fraction)
{
    // Covers a share of an empty total, where 0.0 / 0.0 is not a number.
    if (!std::isfinite(fraction))
        return translated(QStringLiteral("n/d"));
    const Style& s = style();
    return locale().toString(fraction * 100.0, 'f', 1) + s.percentSign;
}

QString dateTime(const QDateTime& date)
{
    const Style& s = style();
    return locale().toString(date.toLocalTime(), QString::fromUtf8(s.datePattern));
}

QLocale locale()
{
    return QLocale(QString::fromLatin1(style().locale));
}

} // namespace Fmt
