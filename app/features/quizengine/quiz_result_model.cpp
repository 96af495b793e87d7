#include "quiz_result_model.h"

QuizResultModel::QuizResultModel(TestResult result, std::vector<Question> questions, QuizFigures::Answers answers, QObject* parent)
    : QObject(parent)
    , m_result(std::move(result))
    , m_questions(std::move(questions))
    , m_answers(std::move(answers))
{
}

QString QuizResultModel::scoreText() const
{
    return QuizFigures::marksText(m_result.score);
}

QString QuizResultModel::outOfText() const
{
    return QStringLiteral("out of %1 marks").arg(QuizFigures::marksText(m_result.totalMarks));
}

QString QuizResultModel::percentileText() const
{
    return QuizFigures::percentileText(m_result.percentile);
}

QString QuizResultModel::rankText() const
{
    return QStringLiteral("#%1").arg(m_result.allIndiaRank);
}

QString QuizResultModel::accuracyText() const
{
    return QuizFigures::accuracyText(m_result.correctCount, m_result.wrongCount);
}

QString QuizResultModel::timeTakenText() const
{
    return QStringLiteral("Time taken: ") + QuizFigures::timeTakenText(m_result.timeTakenSeconds);
}

QVariantList QuizResultModel::chartBars() const
{
    QVariantList bars;
    for (const auto& [subjectId, marks] : m_result.subjectWiseScore) {
        bars.append(QVariantMap {
            { QStringLiteral("subjectId"), subjectId },
            { QStringLiteral("label"), QuizFigures::subjectLabel(subjectId) },
            { QStringLiteral("marks"), marks },
            { QStringLiteral("color"), QuizFigures::subjectColor(subjectId) },
        });
    }
    return bars;
}

QVariantList QuizResultModel::reviewItems() const
{
    QVariantList items;
    for (std::size_t i = 0; i < m_questions.size(); ++i) {
        const Question& question = m_questions[i];
        const std::optional<int> chosen = i < m_answers.size() ? m_answers[i] : std::nullopt;
        const QString status = !chosen ? QStringLiteral("unattempted")
            : *chosen == question.correctIndex ? QStringLiteral("correct")
                                               : QStringLiteral("wrong");
        QVariantList options;
        for (int k = 0; k < question.options.size(); ++k) {
            // The right option wins over the chosen one when they are the same.
            const QString marking = k == question.correctIndex ? QStringLiteral("correct")
                : (chosen && *chosen == k) ? QStringLiteral("wrong")
                                           : QStringLiteral("plain");
            options.append(QVariantMap {
                { QStringLiteral("letter"), QuizFigures::optionLetter(k) },
                { QStringLiteral("text"), question.options[k] },
                { QStringLiteral("marking"), marking },
            });
        }
        items.append(QVariantMap {
            { QStringLiteral("number"), QStringLiteral("Q%1").arg(i + 1) },
            { QStringLiteral("questionId"), question.id },
            { QStringLiteral("subjectId"), question.subjectId },
            { QStringLiteral("text"), question.text },
            { QStringLiteral("status"), status },
            { QStringLiteral("options"), options },
            { QStringLiteral("explanation"), question.explanation },
        });
    }
    return items;
}
