/*
 * Formats the date part of a date-time by a pattern, ignoring the time of day.
 */
#include "features/news/news_dates.h"

#include <QLocale>

namespace {

QString written(const QDateTime& date, const QString& pattern)
{
    // Static, so the locale is built once and shared by later calls.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(date.date(), pattern);
}

} // namespace

namespace NewsDates {

QString shortDate(const QDateTime& date)
{
    return written(date, QStringLiteral("MMM d, yyyy"));
}

QString longDate(const QDateTime& date)
{
    return written(date, QStringLiteral("MMMM d, yyyy"));
}

} // namespace NewsDates
