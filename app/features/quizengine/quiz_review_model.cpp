#include "features/quizengine/quiz_review_model.h"

QuizReviewModel::QuizReviewModel(std::vector<Question> questions, QuizFigures::Answers answers, QObject* parent)
    : QAbstractListModel(parent)
    , m_questions(std::move(questions))
    , m_answers(std::move(answers))
{
    m_answers.resize(m_questions.size());
}

int QuizReviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_questions.size());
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
    if (option == m_questions[std::size_t(row)].correctIndex)
        return RightOption;
    return m_answers[std::size_t(row)] == option ? WrongChoice : Plain;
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
    };
}
