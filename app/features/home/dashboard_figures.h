#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The dashboard's figures, each from the progress it reads.
namespace DashboardFigures {

// Days from today's local date to `examDay`: 1 the day before, 0 on the day, negative after.
// Counted in calendar days, so a clock change in between never shifts the count.
int daysUntil(const QDateTime& now, QDate examDay);
// "{n} days" (the same word for 0 and 1), or "Started" once the day has passed.
QString countdownText(int days);

// The mean of the stored scores as whole marks, halves away from zero; "—" with no results.
QString averageScoreText(int resultCount, double averageScore);

// Revised chapters over all chapters, clamped to 0..1; 0 while the total is unknown.
double coverageFraction(int revised, int total);
// "{revised} / {total} chapters", both unclamped.
QString coverageText(int revised, int total);

// "{n} due today", or "Nothing due today" when none is.
QString dueReviewsText(int dueCount);

} // namespace DashboardFigures
