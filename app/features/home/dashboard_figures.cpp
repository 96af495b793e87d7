/*
 * Turns progress numbers into the texts and the fraction the dashboard draws, as pure functions
 * that keep no state between calls. Input such as a zero total or no results is answered with a
 * fixed value instead of a calculation.
 */
#include "features/home/dashboard_figures.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace DashboardFigures {

int daysUntil(const QDateTime& now, QDate examDay)
{
    return int(now.date().daysTo(examDay));
}

QString countdownText(int days)
{
    if (days < 0)
        return QCoreApplication::translate("Dashboard", "Started");
    return QCoreApplication::translate("Dashboard", "%1 days").arg(days);
}

QString averageScoreText(int resultCount, double averageScore)
{
    if (resultCount <= 0)
        return QStringLiteral("—");
    // std::round takes halves away from zero, as the figure must (42.5 → 43, −2.5 → −3).
    return QString::number(static_cast<long long>(std::round(averageScore)));
}

double coverageFraction(int revised, int total)
{
    if (total <= 0)
        return 0.0;
    // The cast to double comes before the division, so 3 of 12 gives 0.25 and not 0; 13 of 12 is
    // held at 1.0.
    return std::clamp(double(revised) / double(total), 0.0, 1.0);
}

QString coverageText(int revised, int total)
{
    return QCoreApplication::translate("Dashboard", "%1 / %2 chapters").arg(revised).arg(total);
}

QString dueReviewsText(int dueCount)
{
    return dueCount == 0 ? QCoreApplication::translate("DashboardFigures", "Nothing due today")
                         : QCoreApplication::translate("DashboardFigures", "%1 due today").arg(dueCount);
}

} // namespace DashboardFigures
