/*
 * Presents counted chapters as rows with a bar length. Setting the entries also finds their
 * largest count, against which each row's fraction is worked out on request, so the two always
 * change together within one reset.
 */
#include "features/testhistory/weak_chapters_model.h"

#include "core/components/subject_style.h"

#include <algorithm>

int WeakChaptersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant WeakChaptersModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WeakChapter& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case ChapterNameRole:
        return entry.chapter.name;
    case SubjectIdRole:
        return entry.chapter.subjectId;
    case SubjectColorRole:
        return SubjectStyle::colorOf(entry.chapter.subjectId);
    case CountRole:
        return entry.count;
    case FractionRole:
        // With counts 6 and 3 the fractions are 1.0 and 0.5. The test avoids dividing by zero.
        return m_maxCount > 0 ? double(entry.count) / double(m_maxCount) : 0.0;
    }
    return {};
}

QHash<int, QByteArray> WeakChaptersModel::roleNames() const
{
    return {
        { ChapterNameRole, "chapterName" },
        { SubjectIdRole, "subjectId" },
        { SubjectColorRole, "subjectColor" },
        { CountRole, "count" },
        { FractionRole, "fraction" },
    };
}

void WeakChaptersModel::setEntries(std::vector<WeakChapter> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    // Starts again from zero, or a larger count from earlier entries would shorten the new bars.
    // The scan does not rely on the entries being sorted.
    m_maxCount = 0;
    for (const WeakChapter& entry : m_entries)
        m_maxCount = std::max(m_maxCount, entry.count);
    endResetModel();
}
