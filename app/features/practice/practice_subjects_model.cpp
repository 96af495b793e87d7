/*
 * Serves the subjects to QML as a flat list of ids and names, in the order they were handed over.
 */
#include "features/practice/practice_subjects_model.h"

int PracticeSubjectsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_subjects.size());
}

QVariant PracticeSubjectsModel::data(const QModelIndex& index, int role) const
{
    // Guards the vector access below: any index that is not an existing top-level row gets an
    // invalid QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Subject& subject = m_subjects[std::size_t(index.row())];
    switch (role) {
    case SubjectIdRole:
        return subject.id;
    case NameRole:
        return subject.name;
    }
    return {};
}

QHash<int, QByteArray> PracticeSubjectsModel::roleNames() const
{
    return { { SubjectIdRole, "subjectId" }, { NameRole, "name" } };
}

void PracticeSubjectsModel::setSubjects(std::vector<Subject> subjects)
{
    // The whole list is swapped inside a reset, so views never see a half-changed one.
    beginResetModel();
    m_subjects = std::move(subjects);
    endResetModel();
}
