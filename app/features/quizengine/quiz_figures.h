#pragma once

#include "data/models/question.h"
#include "data/models/test_result.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

// The rules of scoring and the texts and figures the quiz and result pages show.
namespace QuizFigures {

// The marks of a full paper: estimates of percentile and rank read every score on this scale.
inline constexpr double fullPaperMarks = 300.0;

using Answers = std::vector<std::optional<int>>;     // question index → chosen option
using SubjectScores = QList<QPair<QString, double>>; // insertion-ordered

struct Score {
    SubjectScores subjectWiseScore;
    QStringList wrongQuestionIds;
    qint64 correct = 0;
    qint64 wrong = 0;
    qint64 unattempted = 0;
    double total = 0.0;
    double maximum = 0.0;
    double scaledScore = 0.0; // out of fullPaperMarks
};

Score score(const std::vector<Question>& questions, const Answers& answers);

// The stored record of an attempt of `testId` with `score`, taken at `taken`; without a rank estimate.
TestResult resultOf(const QString& testId, const QString& title, const QDateTime& taken, const Score& score,
    qint64 timeTakenSeconds);

// "mm:ss", each part at least two digits (180 minutes read 180:00).
QString timeLabel(qint64 remainingSeconds);
// "2m 5s"
QString timeTakenText(qint64 seconds);
// Unattempted questions do not count; none attempted reads "0%".
QString accuracyText(qint64 correct, qint64 wrong);
// Marks without decimals, with their sign.
QString marksText(double marks);
QString percentileText(double percentile);
// Says that the percentile and rank of a paper of `totalMarks` are read as if it were a full
// paper; empty for a full paper.
QString scaleNote(double totalMarks);
// "physics" → "Physics"
QString subjectLabel(const QString& subjectId);
QColor subjectColor(const QString& subjectId);
// Material icon name of the subject.
QString subjectIcon(const QString& subjectId);
QString optionLetter(int index);

struct ChartRange {
    double bottom = 0.0;
    double top = 0.0;
};
// Room above the tallest bar and always some below zero, so negative marks draw downwards.
ChartRange chartRange(const SubjectScores& scores);

} // namespace QuizFigures
