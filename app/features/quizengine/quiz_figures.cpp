/*
 * Scores an attempt and formats the resulting figures for display. score() makes one pass over the
 * questions for marks and counts, then derives the scaled score; resultOf() copies the outcome
 * into a record. The other functions are independent of each other's state and depend only on
 * their arguments.
 */
#include "features/quizengine/quiz_figures.h"

#include "core/components/subject_style.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace QuizFigures {

Score score(const std::vector<Question>& questions, const Answers& answers)
{
    Score result;
    // Finds or appends the subject's entry. The returned reference points into the list, so it is
    // to be used before the next call, which may append and move the entries.
    auto entryFor = [&](const QString& subjectId) -> double& {
        for (auto& entry : result.subjectWiseScore) {
            if (entry.first == subjectId)
                return entry.second;
        }
        result.subjectWiseScore.append({ subjectId, 0.0 });
        return result.subjectWiseScore.last().second;
    };
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Question& question = questions[i];
        // Every subject gets its entry, even one whose questions were all skipped.
        double& subject = entryFor(question.subjectId);
        // An answer list shorter than the questions counts the rest as unattempted.
        const std::optional<int> chosen = i < answers.size() ? answers[i] : std::nullopt;
        if (!chosen) {
            ++result.unattempted;
        } else if (*chosen == question.correctIndex) {
            subject += question.marks;
            result.total += question.marks;
            ++result.correct;
        } else {
            // With 4 marks and 1 negative mark, one right and one wrong answer leave a total of 3.
            // Totals may fall below zero.
            subject -= question.negativeMarks;
            result.total -= question.negativeMarks;
            result.wrongQuestionIds.append(question.id);
            ++result.wrong;
        }
    }
    for (const Question& question : questions)
        result.maximum += question.marks;
    // 45 of 60 marks scale to 225 of 300. Only the scaled figure is clamped, so a negative total
    // gives 0 here but stays negative in total. The guard avoids dividing by zero.
    if (result.maximum > 0.0)
        result.scaledScore = std::clamp(result.total, 0.0, result.maximum) / result.maximum * fullPaperMarks;
    return result;
}

static QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString timeLabel(qint64 remainingSeconds)
{
    return twoDigits(remainingSeconds / 60) + QLatin1Char(':') + twoDigits(remainingSeconds % 60);
}

QString timeTakenText(qint64 seconds)
{
    // Minutes are not folded into hours: 3725 seconds read "62m 5s".
    return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
}

QString accuracyText(qint64 correct, qint64 wrong)
{
    const qint64 attempted = correct + wrong;
    const double accuracy = attempted > 0 ? double(correct) / double(attempted) * 100.0 : 0.0;
    return QString::number(accuracy, 'f', 0) + QLatin1Char('%');
}

QString marksText(double marks)
{
    QString text = QString::number(marks, 'f', 0);
    // A small negative such as -0.4 rounds to "-0", which would show a sign on zero.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString percentileText(double percentile)
{
    return QString::number(percentile, 'f', 2);
}

QString subjectLabel(const QString& subjectId)
{
    return SubjectStyle::labelOf(subjectId);
}

QColor subjectColor(const QString& subjectId)
{
    return SubjectStyle::colorOf(subjectId);
}

QString subjectIcon(const QString& subjectId)
{
    return SubjectStyle::iconOf(subjectId);
}

QString optionLetter(int index)
{
    // 65 is the code of "A", so index 0 gives "A" and index 3 gives "D".
    return QString(QChar(65 + index));
}

ChartRange chartRange(const SubjectScores& scores)
{
    // The floor of 4 keeps a usable range for empty or tiny scores: -3.2 to 8. A largest score of
    // 20 gives -8 to 24.
    double m = 4.0;
    for (const auto& entry : scores)
        m = std::max(m, std::abs(entry.second));
    return { -(0.3 * m) - 2.0, m + 4.0 };
}

QString scaleNote(double totalMarks)
{
    if (totalMarks == fullPaperMarks)
        return {};
    return QCoreApplication::translate("QuizFigures", "Estimated as if scaled to a full 300-mark paper");
}

TestResult resultOf(const QString& testId, const QString& title, const QDateTime& taken, const Score& score,
    qint64 timeTakenSeconds)
{
    TestResult result;
    // The time in milliseconds keeps repeated attempts at one test apart.
    result.id = QStringLiteral("%1-%2").arg(testId).arg(taken.toMSecsSinceEpoch());
    result.testId = testId;
    result.testTitle = title;
    result.dateTaken = PreciseDateTime { taken, 0 };
    result.score = score.total;
    result.totalMarks = score.maximum;
    result.correctCount = score.correct;
    result.wrongCount = score.wrong;
    result.unattempted = score.unattempted;
    result.timeTakenSeconds = timeTakenSeconds;
    result.subjectWiseScore = score.subjectWiseScore;
    return result;
}

} // namespace QuizFigures
