/*
 * Builds the display texts of the mock-test and practice pages from plain numbers and flags. Each
 * function is stateless: it fills a translated pattern, and a score that is present passes through
 * QuizFigures::marksText before it goes in. An absent score is an ordinary input that drops the
 * score part or picks another wording.
 */
#include "features/mocktest/test_texts.h"

#include "features/quizengine/quiz_figures.h"

#include <QCoreApplication>
#include <QTimeZone>

namespace TestTexts {

namespace {

    // Does for these free functions what QObject::tr does for classes, and keeps their lookups
    // under the one context "TestTexts".
    QString tr(const char* text)
    {
        return QCoreApplication::translate("TestTexts", text);
    }

    // An absent score leaves the line as it came; a score of 0 is present and is shown.
    QString withScore(QString line, std::optional<double> latestScore)
    {
        if (latestScore)
            line += tr(" · Score %1").arg(QuizFigures::marksText(*latestScore));
        return line;
    }

} // namespace

QString attemptsSoFar(int attempts)
{
    return tr("%1 attempt(s) so far").arg(attempts);
}

QString scoreBadge(std::optional<double> latestScore)
{
    return latestScore ? tr("SCORE %1").arg(QuizFigures::marksText(*latestScore)) : tr("FREE");
}

QString testActionLabel(bool attempted)
{
    return attempted ? tr("Retake Test") : tr("View && Start");
}

QString minutes(qint64 minutes)
{
    return tr("%1 min").arg(minutes);
}

QString questionCount(qint64 questions)
{
    return tr("%1 Qs").arg(questions);
}

QString weeklyAutoLine(int questions, int minutes, std::optional<double> latestScore)
{
    return withScore(tr("%1 Qs (PCM) · %2 min · Auto-refreshes every Monday").arg(questions).arg(minutes), latestScore);
}

QString weeklyAutoActionLabel(bool attempted)
{
    return attempted ? tr("Retake Auto Test") : tr("Start This Week's Auto Test");
}

QString todayLine(int questions, int minutes)
{
    return tr("%1 MCQs across Physics, Chemistry & Maths · %2 min · Fresh set every day").arg(questions).arg(minutes);
}

QString todayScoreLine(int questions, std::optional<double> latestScore)
{
    if (!latestScore)
        return {};
    // The maximum shown is always four marks a question, whatever the questions' own marks.
    return tr("Completed today · Score %1 / %2").arg(QuizFigures::marksText(*latestScore)).arg(4 * questions);
}

QString todayActionLabel(bool attempted)
{
    return attempted ? tr("Retake Today\u2019s Set") : tr("Start Today's Practice");
}

QString pastDayLine(int questions, int minutes, std::optional<double> latestScore)
{
    return withScore(tr("%1 Qs · %2 min").arg(questions).arg(minutes), latestScore);
}

QString nextRefreshLabel(const QDateTime& now)
{
    // Midnight is built in the zone of `now`, so both ends of the difference share one clock.
    const QDateTime nextMidnight(now.date().addDays(1), QTime(0, 0), now.timeZone());
    const qint64 remaining = std::max<qint64>(0, now.secsTo(nextMidnight));
    // Seconds are dropped: with 6270 seconds left, 6270 / 3600 gives 1 hour and 104 % 60 gives 44
    // minutes.
    return tr("Next auto set in %1h %2m").arg(remaining / 3600).arg(remaining / 60 % 60);
}

} // namespace TestTexts
