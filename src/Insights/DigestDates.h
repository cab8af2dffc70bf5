#pragma once

#include <QDateTime>

#include <cmath>

// Digests store their dates as seconds since 2001-01-01 00:00:00 UTC.
namespace DigestDates {

inline constexpr qint64 referenceMsecs = 978307200000;
// A century either way of the reference: anything beyond is a corrupt file.
inline constexpr double maxSeconds = 100.0 * 366 * 86400;

inline double toStored(const QDateTime& date) { return double(date.toMSecsSinceEpoch() - referenceMsecs) / 1000.0; }

inline bool isPlausible(double seconds) { return std::abs(seconds) <= maxSeconds; }

inline QDateTime fromStored(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(referenceMsecs + std::llround(seconds * 1000.0), Qt::UTC);
}

} // namespace DigestDates
