#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A date and time to the microsecond. QDateTime stops at the millisecond, and stored test
// results keep microseconds, so the rest travels beside it.
struct PreciseDateTime {
    QDateTime dateTime;
    int microsecond = 0; // 0..999, below the millisecond

    qint64 microsecondsSinceEpoch() const { return dateTime.toMSecsSinceEpoch() * 1000 + microsecond; }
    friend bool operator==(const PreciseDateTime& a, const PreciseDateTime& b)
    {
        return a.microsecondsSinceEpoch() == b.microsecondsSinceEpoch();
    }
};

// Parses an ISO 8601 date ("2026-03-01", local midnight) or date-time. Without a zone designator
// the value is local time; with "Z" or a numeric offset it is that instant, held in UTC.
std::optional<PreciseDateTime> parseIsoDateTime(const QString& text);

// "2026-03-14T09:26:53.589" plus three more digits when the microseconds are not zero, and "Z"
// after a UTC value. withZone false writes the local time without any suffix.
QString formatIsoDateTime(const PreciseDateTime& value, bool withZone = true);
