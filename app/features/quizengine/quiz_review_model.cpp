/*
 * Lists the questions of a finished attempt and works out each row's facts on demand from three
 * parallel vectors: questions, chosen options and seconds. The constructor brings them to one
 * length, and every lookup by row relies on that. statusOf judges a whole question and markingOf
 * one of its options; data passes both on to the view, while secondsWith and slowestRows draw on
 * the times. Only data checks its row, so other callers must pass a valid one.
 */
#include "features/quizengine/quiz_review_model.h"

#include "features/quizengine/question_times.h"

#include <algorithm>

QuizReviewModel::QuizReviewModel(std::vector<Question> questions, QuizFigures::Answers answers,
    std::vector<std::optional<qint64>> seconds, QObject* parent)
    : QAbstractListModel(parent)
    , m_questions(std::move(questions))
    , m_answers(std::move(answers))
    , m_seconds(std::move(seconds))
{
    // Missing entries become unattempted or untimed and surplus ones are cut: 3 answers for 5
    // questions leave rows 3 and 4 unattempted. With the default `seconds` every row is untimed.
    m_answers.resize(m_questions.size());
    m_seconds.resize(m_questions.size());
}

int QuizReviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_questions.size());
}

QString QuizReviewModel::statusText(Status status)
{
    switch (status) {
    case Correct:
        return tr("Correct");
    case Wrong:
        return tr("Wrong");
    case Unattempted:
        return tr("Unattempted");
    }
    return {};
}

QuizReviewModel::Status QuizReviewModel::statusOf(int row) const
{
    const std::optional<int> chosen = m_answers[std::size_t(row)];
    if (!chosen)
        return Unattempted;
    return *chosen == m_questions[std::size_t(row)].correctIndex ? Correct : Wrong;
}

QuizReviewModel::Marking QuizReviewModel::markingOf(int row, int option) const
{
    // Tested before the student's choice. With correctIndex 2 and answer 1, option 2 is
    // RightOption and option 1 is WrongChoice; with answer 2, option 2 is RightOption and the rest
    // are Plain.
    if (option == m_questions[std::size_t(row)].correctIndex)
        return RightOption;
    // An empty answer equals no option, so an unattempted question has no WrongChoice.
    return m_answers[std::size_t(row)] == option ? WrongChoice : Plain;
}

QString QuizReviewModel::timeTextOf(int row) const
{
    const std::optional<qint64> seconds = secondsOf(row);
    return seconds ? QuestionTimes::durationText(*seconds) : QString();
}

qint64 QuizReviewModel::secondsWith(Status status) const
{
    qint64 total = 0;
    for (int row = 0; row < rowCount(); ++row) {
        // An untimed question adds 0, so the total covers the known times only.
        if (statusOf(row) == status)
            total += secondsOf(row).value_or(0);
    }
    return total;
}

std::vector<int> QuizReviewModel::slowestRows(int count) const
{
    std::vector<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        // Leaving out untimed rows is what allows the sort below to dereference both times.
        if (secondsOf(row))
            rows.push_back(row);
    }
    // Times of 40, none, 90 and 40 give rows 2, 0, 3: the stable sort keeps row 0 ahead of row 3.
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) { return *secondsOf(a) > *secondsOf(b); });
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge size.
    // The minimum keeps resize from padding the list with false row 0 entries when fewer rows are
    // timed.
    rows.resize(std::min(rows.size(), std::size_t(std::max(count, 0))));
    return rows;
}

QVariantList QuizReviewModel::optionsOf(int row) const
{
    const Question& question = m_questions[std::size_t(row)];
    QVariantList options;
    for (int k = 0; k < question.options.size(); ++k) {
        options.append(QVariantMap {
            { QStringLiteral("letter"), QuizFigures::optionLetter(k) },
            { QStringLiteral("text"), question.options[k] },
            { QStringLiteral("marking"), int(markingOf(row, k)) },
        });
    }
    return options;
}

QVariant QuizReviewModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const Question& question = m_questions[std::size_t(row)];
    switch (role) {
    case NumberRole:
        return QStringLiteral("Q%1").arg(row + 1);
    case QuestionIdRole:
        return question.id;
    case SubjectIdRole:
        return question.subjectId;
    case TextRole:
        return question.text;
    case StatusRole:
        return int(statusOf(row));
    case OptionsRole:
        return optionsOf(row);
    case ExplanationRole:
        return question.explanation;
    case TimeTextRole:
        return timeTextOf(row);
    }
    return {};
}

QHash<int, QByteArray> QuizReviewModel::roleNames() const
{
    return {
        { NumberRole, "number" },
        { QuestionIdRole, "questionId" },
        { SubjectIdRole, "subjectId" },
        { TextRole, "text" },
        { StatusRole, "status" },
        { OptionsRole, "options" },
        { ExplanationRole, "explanation" },
        { TimeTextRole, "timeText" },
    };
}
