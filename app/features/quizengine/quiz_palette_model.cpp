/*
 * Keeps one cell of flags per question and serves them to views as roles, with the question's
 * state worked out from the flags instead of being stored. The setters ignore rows out of range
 * and hand a real change to changeCell, which compares the state before and after and announces
 * only the roles that moved. The current row is kept outside the cells, so setCurrent signals both
 * the row it leaves and the row it enters. stateOf does not check its row, so callers must pass a
 * valid one.
 */
#include "features/quizengine/quiz_palette_model.h"

#include <algorithm>

QuizPaletteModel::QuizPaletteModel(int questionCount, QObject* parent)
    : QAbstractListModel(parent)
    , m_cells(std::size_t(questionCount))
{
}

int QuizPaletteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

QuestionStates::QuestionState QuizPaletteModel::stateOf(int row) const
{
    const Cell& cell = m_cells[std::size_t(row)];
    return QuestionStates::of(cell.visited, cell.answered, cell.marked);
}

int QuizPaletteModel::countOf(QuestionStates::QuestionState state) const
{
    int count = 0;
    for (int row = 0; row < rowCount(); ++row)
        count += stateOf(row) == state ? 1 : 0;
    return count;
}

QVariant QuizPaletteModel::data(const QModelIndex& index, int role) const
{
    // The list is flat, so an index with a parent is refused along with an invalid one before the
    // row is used on the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Cell& cell = m_cells[std::size_t(index.row())];
    switch (role) {
    case NumberRole:
        return index.row() + 1;
    case AnsweredRole:
        return cell.answered;
    case CurrentRole:
        return index.row() == m_current;
    case BookmarkedRole:
        return cell.bookmarked;
    case QuestionIndexRole:
        return index.row();
    case StateRole:
        return int(stateOf(index.row()));
    case StateTextRole:
        return QuestionStates::text(stateOf(index.row()));
    }
    return {};
}

QHash<int, QByteArray> QuizPaletteModel::roleNames() const
{
    return {
        { NumberRole, "number" },
        { AnsweredRole, "answered" },
        { CurrentRole, "current" },
        { BookmarkedRole, "bookmarked" },
        { QuestionIndexRole, "questionIndex" },
        { StateRole, "questionState" },
        { StateTextRole, "stateText" },
    };
}

template <typename Change>
void QuizPaletteModel::changeCell(int row, QList<int> roles, Change change)
{
    // Taken before the change runs, because the state depends on three flags together and cannot
    // be told from the one that changes. A bookmark is not among them, so it never adds the state
    // roles.
    const QuestionStates::QuestionState before = stateOf(row);
    change(m_cells[std::size_t(row)]);
    if (stateOf(row) != before)
        roles << StateRole << StateTextRole;
    // An empty role list in dataChanged means that every role may have changed, so a change that
    // shows in no role must not reach the emit.
    if (roles.isEmpty())
        return;
    const QModelIndex cell = index(row);
    emit dataChanged(cell, cell, roles);
}

void QuizPaletteModel::setAnswered(int row, bool answered)
{
    if (row < 0 || row >= rowCount() || m_cells[std::size_t(row)].answered == answered)
        return;
    changeCell(row, { AnsweredRole }, [answered](Cell& cell) { cell.answered = answered; });
}

void QuizPaletteModel::setCurrent(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Row 0 is current from construction without being visited, so setting it again still has to
    // record the visit. The current role has not moved and is not announced.
    if (row == m_current) {
        setVisited(row);
        return;
    }
    const int previous = m_current;
    // Moved before either signal, so that a view reading CurrentRole while it handles the first
    // one already finds the old row no longer current.
    m_current = row;
    const QModelIndex left = index(previous);
    emit dataChanged(left, left, { CurrentRole });
    changeCell(row, { CurrentRole }, [](Cell& cell) { cell.visited = true; });
}

void QuizPaletteModel::setBookmarked(int row, bool bookmarked)
{
    if (row < 0 || row >= rowCount() || m_cells[std::size_t(row)].bookmarked == bookmarked)
        return;
    changeCell(row, { BookmarkedRole }, [bookmarked](Cell& cell) { cell.bookmarked = bookmarked; });
}

void QuizPaletteModel::setVisited(int row)
{
    if (row < 0 || row >= rowCount() || m_cells[std::size_t(row)].visited)
        return;
    // Only the state shows a visit.
    changeCell(row, {}, [](Cell& cell) { cell.visited = true; });
}

void QuizPaletteModel::setMarked(int row, bool marked)
{
    if (row < 0 || row >= rowCount() || m_cells[std::size_t(row)].marked == marked)
        return;
    changeCell(row, {}, [marked](Cell& cell) { cell.marked = marked; });
}
