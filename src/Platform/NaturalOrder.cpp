/*
 * Compares names with digit runs ranked by value, through the locale's collator or, where that
 * ignores numbers, through plainCompare. The constructor decides once by a trial comparison, so
 * one object never mixes the two orders.
 */
#include "Platform/NaturalOrder.h"

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QStringView digitRun(const QString& s, qsizetype& i)
{
    const qsizetype start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    QStringView run = QStringView(s).mid(start, i - start);
    // Leading zeros go but one digit stays: "007" becomes "7", "000" becomes "0".
    while (run.size() > 1 && run.front() == u'0')
        run = run.mid(1);
    return run;
}

int sign(int value) { return (value > 0) - (value < 0); }

} // namespace

NaturalOrder::NaturalOrder(const QLocale& locale)
    : collator_(locale)
{
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collatorIsNumeric_ = collator_.compare(QStringLiteral("Disk 9"), QStringLiteral("Disk 10")) < 0;
}

int NaturalOrder::compare(const QString& a, const QString& b) const
{
    return collatorIsNumeric_ ? sign(collator_.compare(a, b)) : plainCompare(a, b);
}

int NaturalOrder::plainCompare(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const QStringView x = digitRun(a, i);
            const QStringView y = digitRun(b, j);
            // Without leading zeros the longer run is the larger number, so no conversion can
            // overflow.
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y))
                return sign(c);
            continue;
        }
        const char16_t x = a[i].toCaseFolded().unicode();
        const char16_t y = b[j].toCaseFolded().unicode();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // The name that ends first sorts first: "Disk" against "Disk 1" gives 0 - 1 = -1.
    return (i < a.size()) - (j < b.size());
}
