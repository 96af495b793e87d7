/*
 * Serves a chapter's notes as a flat, read-only list that is replaced whole.
 */
#include "features/study/study_notes_model.h"

int StudyNotesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows here have no children.
    return parent.isValid() ? 0 : int(m_notes.size());
}

QVariant StudyNotesModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which keeps the subscript below within
    // m_notes.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StudyNote& note = m_notes[size_t(index.row())];
    switch (role) {
    case NoteIdRole:
        return note.id;
    case TitleRole:
        return note.title;
    case KeyPointsRole:
        return note.keyPoints;
    case ContentRole:
        return note.content;
    case AvailableOfflineRole:
        return note.availableOffline;
    }
    return {};
}

QHash<int, QByteArray> StudyNotesModel::roleNames() const
{
    return {
        { NoteIdRole, "noteId" },
        { TitleRole, "title" },
        { KeyPointsRole, "keyPoints" },
        { ContentRole, "content" },
        { AvailableOfflineRole, "availableOffline" },
    };
}

void StudyNotesModel::setNotes(std::vector<StudyNote> notes)
{
    // The swap must lie between begin and end, so that views drop their old indexes before reading
    // new rows.
    beginResetModel();
    m_notes = std::move(notes);
    endResetModel();
}
