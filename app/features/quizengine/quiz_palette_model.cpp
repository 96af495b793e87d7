#include "features/quizengine/quiz_palette_model.h"

QuizPaletteModel::QuizPaletteModel(int questionCount, QObject* parent)
    : QAbstractListModel(parent)
    , m_cells(std::size_t(questionCount))
{
}

int QuizPaletteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

QVariant QuizPaletteModel::data(const QModelIndex& index, int role) const
{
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
    };
}

void QuizPaletteModel::setAnswered(int row, bool answered)
{
    if (row < 0 || row >= rowCount() || m_cells[std::size_t(row)].answered == answered)
        return;
    m_cells[std::size_t(row)].answered = answered;
    changeRow(row, AnsweredRole);
}

void QuizPaletteModel::setCurrent(int row)
{
    if (row < 0 || row >= rowCount() || row == m_current)
        return;
    const int previous = m_current;
    m_current = row;
    changeRow(previous, CurrentRole);
    changeRow(row, CurrentRole);
}

void QuizPaletteModel::setBookmarked(int row, bool bookmarked)
{
    if (row < 0 || row >= rowCount() || m_cells[std::size_t(row)].bookmarked == bookmarked)
        return;
    m_cells[std::size_t(row)].bookmarked = bookmarked;
    changeRow(row, BookmarkedRole);
}

void QuizPaletteModel::changeRow(int row, int role)
{
    const QModelIndex cell = index(row);
    emit dataChanged(cell, cell, { role });
}
