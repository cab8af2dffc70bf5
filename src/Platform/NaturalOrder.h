#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>

// The order file managers list names in: case-insensitive, a run of digits compared by
// its value ("Disk 9" before "Disk 10"), letters by the locale's rules.
class NaturalOrder {
public:
    explicit NaturalOrder(const QLocale& locale = QLocale());

    // Negative, zero or positive, as `a` sorts before, with or after `b`.
    int compare(const QString& a, const QString& b) const;
    bool operator()(const QString& a, const QString& b) const { return compare(a, b) < 0; }

    // The same order by character codes, for collators whose numeric mode does nothing.
    static int plainCompare(const QString& a, const QString& b);

private:
    QCollator collator_;
    bool collatorIsNumeric_;  // false for the "C" locale and for builds without ICU
};
