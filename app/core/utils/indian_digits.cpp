/*
 * Groups the digits as text from the right; dropping the sign from the string, not negating the
 * number, keeps the smallest qint64 from overflowing.
 */
#include "core/utils/indian_digits.h"

QString withIndianGrouping(qint64 number)
{
    const bool negative = number < 0;
    QString digits = QString::number(number).remove(QLatin1Char('-'));
    QString grouped = digits.right(3);
    digits.chop(3);
    while (!digits.isEmpty()) {
        grouped.prepend(digits.right(2) + QLatin1Char(','));
        digits.chop(2);
    }
    return negative ? QLatin1Char('-') + grouped : grouped;
}
