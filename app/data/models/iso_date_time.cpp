/*
 * Converts between ISO 8601 text and a date-time with microseconds. Parsing first matches the
 * shape of the text, then lets QDate and QTime reject impossible values, and returns nothing when
 * either step fails. Text with a zone ends up in UTC and text without one in local time;
 * formatting uses that distinction to decide on the "Z".
 */
#include "data/models/iso_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

std::optional<PreciseDateTime> parseIsoDateTime(const QString& text)
{
    // Static, so the expression is compiled once. The time is optional as a whole, and a zone can
    // only follow a time.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?\s?(Z|z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    // The pattern only counts digits; QDate is what refuses a day such as 2026-02-30.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, millisecond = 0, microsecond = 0;
    if (match.hasCaptured(4)) {
        hour = match.captured(4).toInt();
        minute = match.captured(5).toInt();
        second = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
        // Padding and cutting yields exactly six digits: ".5" becomes "500000", which is 500 ms
        // and 0 µs, while ".1234567" becomes 123 ms and 456 µs with the seventh digit dropped.
        const QString fraction = (match.captured(7) + QStringLiteral("000000")).left(6);
        millisecond = fraction.left(3).toInt();
        microsecond = fraction.mid(3).toInt();
    }
    // Refuses hour 24 and second 60, which the pattern lets through.
    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return std::nullopt;

    const QString zone = match.captured(8);
    PreciseDateTime result;
    result.microsecond = microsecond;
    if (zone.isEmpty()) {
        result.dateTime = QDateTime(date, time, Qt::LocalTime);
    } else {
        int offsetSeconds = 0;
        if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) != 0) {
            // "+05:30", "+0530" and "+05" all work: the first two give "0530" and 19800 seconds,
            // and the last has no minute digits, which toInt() reads as 0.
            const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
            offsetSeconds = digits.left(2).toInt() * 3600 + digits.mid(2).toInt() * 60;
            if (zone.startsWith(QLatin1Char('-')))
                offsetSeconds = -offsetSeconds;
        }
        // Local time is ahead of UTC by the offset, so it is subtracted: 10:00+05:30 becomes 04:30
        // UTC.
        result.dateTime = QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
    }
    if (!result.dateTime.isValid())
        return std::nullopt;
    return result;
}

QString formatIsoDateTime(const PreciseDateTime& value, bool withZone)
{
    // Without a zone suffix the text will be read back as local time, so a UTC value is converted
    // to local time whenever the "Z" is left out.
    const bool utc = withZone && value.dateTime.timeSpec() == Qt::UTC;
    const QDateTime shown = utc ? value.dateTime : value.dateTime.toLocalTime();
    QString text = shown.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits to follow the milliseconds directly: .589 with 7 µs becomes .589007.
    if (value.microsecond != 0)
        text += QStringLiteral("%1").arg(value.microsecond, 3, 10, QLatin1Char('0'));
    if (utc)
        text += QLatin1Char('Z');
    return text;
}
