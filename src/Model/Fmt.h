#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstdint>

// The formatters of sizes, counts, percentages and dates. Each call reads the interface
// language and formats for "en_US" or "fr_FR", never the system's region.
namespace Fmt {

// Decimal multiples (1 KB = 1000 bytes), zero spelled out, one whitespace between number
// and unit. A negative count reads as 0.
QString bytes(int64_t count);

struct BytesParts {
    QString value;
    QString unit;
};
// `bytes` cut at its last whitespace character: the trimmed number and the unit.
BytesParts bytesParts(int64_t count);
// The cut that `bytesParts` applies; a text without whitespace is all value.
BytesParts splitValueAndUnit(const QString& text);

// Digits grouped by thousands as the locale writes them.
QString count(int64_t value);

// A fraction (0.5 is fifty percent) with exactly one fraction digit; "n/d" when not finite.
QString percent(double fraction);

// Abbreviated month, day, year, hour and minute in the locale's order, in local time.
QString dateTime(const QDateTime& date);

// The locale of the interface language, for numbers formatted elsewhere.
QLocale locale();

} // namespace Fmt
