/*
 * Presents a vector of questions to a view as rows and roles. setQuestions() merges a new list
 * into the shown one: vanished rows are removed singly, and a full reset follows only if the
 * remaining ids still differ from the new ones. The bookmark flag is not stored but read from the
 * progress holder in data(), so a change there needs no more than a dataChanged signal for that
 * role.
 */
#include "features/revision/revision_question_list.h"

#include "core/providers/user_progress_provider.h"
#include "features/quizengine/quiz_figures.h"

namespace {

// Keeps the row order, so comparing two of these lists compares order as well as content.
QStringList idsOf(const std::vector<Question>& questions)
{
    QStringList ids;
    ids.reserve(qsizetype(questions.size()));
    for (const Question& question : questions)
        ids.append(question.id);
    return ids;
}

} // namespace

RevisionQuestionList::RevisionQuestionList(const UserProgressProvider& progress, QObject* parent)
    : QAbstractListModel(parent)
    , m_progress(progress)
{
    connect(&progress, &UserProgressProvider::bookmarkedQuestionIdsChanged, this, [this] { announce(BookmarkedRole); });
}

int RevisionQuestionList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_questions.size());
}

QVariant RevisionQuestionList::data(const QModelIndex& index, int role) const
{
    // Turns away invalid and out-of-range indexes, because the vector access below does no bounds
    // check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Question& question = m_questions[size_t(index.row())];
    switch (role) {
    case QuestionIdRole:
        return question.id;
    case SubjectIdRole:
        return question.subjectId;
    case HeaderRole:
        return headerOf(question);
    case TextRole:
        return question.text;
    case OptionsRole:
        return optionsOf(question);
    case CorrectIndexRole:
        return int(question.correctIndex);
    case ExplanationRole:
        return question.explanation;
    case BookmarkedRole:
        return m_progress.bookmarkedQuestionIds().contains(question.id);
    }
    return {};
}

QHash<int, QByteArray> RevisionQuestionList::roleNames() const
{
    return {
        { QuestionIdRole, "questionId" },
        { SubjectIdRole, "subjectId" },
        { HeaderRole, "header" },
        { TextRole, "text" },
        { OptionsRole, "options" },
        { CorrectIndexRole, "correctIndex" },
        { ExplanationRole, "explanation" },
        { BookmarkedRole, "bookmarked" },
    };
}

void RevisionQuestionList::setQuestions(std::vector<Question> questions)
{
    // Leaving the set is how a list changes under its page: those rows go one by one, so the view
    // keeps its place and its cards.
    const QStringList nextIds = idsOf(questions);
    // Runs from the last row up, so an erase does not shift rows still to be checked. Going from
    // A, B, C to A, C keeps row 2, removes row 1 and keeps row 0; what is left equals the new
    // list, so no reset follows.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (nextIds.contains(m_questions[size_t(row)].id))
            continue;
        // The erase has to stand between the begin and end calls, so that rowCount() is already
        // lower when rowsRemoved goes out.
        beginRemoveRows({}, row, row);
        m_questions.erase(m_questions.begin() + row);
        endRemoveRows();
    }
    // The bank is decoded once per run, so a kept id still names the same question; anything
    // else is a new list.
    if (idsOf(m_questions) == nextIds)
        return;
    // Reached when ids were added or reordered: A, C to C, A removes no row above but still needs
    // the reset.
    beginResetModel();
    m_questions = std::move(questions);
    endResetModel();
}

void RevisionQuestionList::setHeaderShowsDifficulty(bool shows)
{
    if (m_headerShowsDifficulty == shows)
        return;
    m_headerShowsDifficulty = shows;
    announce(HeaderRole);
}

QString RevisionQuestionList::headerOf(const Question& question) const
{
    const QString chapter = tr("Chapter %1").arg(question.chapterId);
    // The two-argument arg() fills both places in one pass, so a "%2" within the chapter text
    // would not be replaced.
    return m_headerShowsDifficulty ? tr("%1 · %2").arg(chapter, question.difficulty) : chapter;
}

QVariantList RevisionQuestionList::optionsOf(const Question& question) const
{
    QVariantList options;
    for (int index = 0; index < question.options.size(); ++index) {
        // correctIndex counts from 0 like the loop: a value of 2 marks the third option and no
        // other.
        options.append(QVariantMap { { QStringLiteral("letter"), QuizFigures::optionLetter(index) },
            { QStringLiteral("text"), question.options[index] },
            { QStringLiteral("correct"), index == question.correctIndex } });
    }
    return options;
}

void RevisionQuestionList::announce(Role role)
{
    // An empty list has no first or last row to build the range from.
    if (!m_questions.empty())
        emit dataChanged(index(0), index(rowCount() - 1), { role });
}
