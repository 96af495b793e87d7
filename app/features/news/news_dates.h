#pragma once

#include <QDateTime>
#include <QString>

// An article's date in English month names whatever the machine's language, from the date-time's
// own fields: a date stored in UTC reads its UTC day, not the local one.
namespace NewsDates {

// "Jan 5, 2026"
QString shortDate(const QDateTime& date);
// "January 5, 2026"
QString longDate(const QDateTime& date);

} // namespace NewsDates
