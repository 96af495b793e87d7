#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The texts of the tests hub, the test lists and daily practice. Scores are the latest attempt's,
// written without decimals. Labels of buttons are written for controls, where "&&" shows one "&".
namespace TestTexts {

QString attemptsSoFar(int attempts);                   // "3 attempt(s) so far"
QString scoreBadge(std::optional<double> latestScore); // "FREE" or "SCORE 120"
QString testActionLabel(bool attempted);               // "View && Start" or "Retake Test"
QString minutes(qint64 minutes);                       // "180 min"
QString questionCount(qint64 questions);               // "90 Qs"
QString weeklyAutoLine(int questions, int minutes, std::optional<double> latestScore);
QString weeklyAutoActionLabel(bool attempted);
QString todayLine(int questions, int minutes);
QString todayScoreLine(int questions, std::optional<double> latestScore); // empty without a score
QString todayActionLabel(bool attempted);
QString pastDayLine(int questions, int minutes, std::optional<double> latestScore);
// Time to the next local midnight, counted in real time: "Next auto set in 1h 45m".
QString nextRefreshLabel(const QDateTime& now);

} // namespace TestTexts
