/*
 * Lists chapters as rows, each with a flag for whether it is revised. m_revised runs parallel to
 * m_chapters, with the flag at the same index as its chapter: setChapters() rebuilds both in one
 * reset, and followRevised() later updates the flags alone when the progress provider reports a
 * change.
 */
#include "features/study/study_chapters_model.h"

#include "core/components/subject_style.h"
#include "core/providers/user_progress_provider.h"
#include "features/practice/practice_chapters_model.h"

StudyChaptersModel::StudyChaptersModel(const UserProgressProvider& progress, QObject* parent)
    : QAbstractListModel(parent)
    , m_progress(progress)
{
    connect(&progress, &UserProgressProvider::revisedChapterIdsChanged, this, &StudyChaptersModel::followRevised);
}

int StudyChaptersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_chapters.size());
}

QVariant StudyChaptersModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Chapter& chapter = m_chapters[size_t(index.row())];
    switch (role) {
    case ChapterIdRole:
        return chapter.id;
    case NameRole:
        return chapter.name;
    case DetailRole:
        return tr("%1 · Offline notes").arg(PracticeChaptersModel::detailOf(chapter));
    case ColorRole:
        return SubjectStyle::colorOf(chapter.subjectId);
    case IconRole:
        return SubjectStyle::iconOf(chapter.subjectId);
    case RevisedRole:
        return bool(m_revised[size_t(index.row())]);
    case ChapterRole:
        // Wraps the whole chapter in the form that ChapterNotesModel::setChapterValue() unwraps.
        return QVariant::fromValue(chapter);
    }
    return {};
}

QHash<int, QByteArray> StudyChaptersModel::roleNames() const
{
    return {
        { ChapterIdRole, "chapterId" },
        { NameRole, "name" },
        { DetailRole, "detail" },
        { ColorRole, "subjectColor" },
        { IconRole, "iconName" },
        { RevisedRole, "revised" },
        { ChapterRole, "chapter" },
    };
}

void StudyChaptersModel::setChapters(std::vector<Chapter> chapters)
{
    // Chapters and flags are both replaced inside the reset, so a view does not read a row whose
    // flag is still missing.
    beginResetModel();
    m_chapters = std::move(chapters);
    m_revised.clear();
    const QStringList revised = m_progress.revisedChapterIds();
    for (const Chapter& chapter : m_chapters)
        m_revised.push_back(revised.contains(chapter.id));
    endResetModel();
}

void StudyChaptersModel::followRevised()
{
    const QStringList revised = m_progress.revisedChapterIds();
    for (size_t row = 0; row < m_chapters.size(); ++row) {
        const bool now = revised.contains(m_chapters[row].id);
        // The stored flag shows which rows really changed. With flags no, yes, no and a new set
        // naming rows 1 and 2, only row 2 is written and signalled.
        if (m_revised[row] == now)
            continue;
        // Stored before the signal, as a view may answer it by calling data(), which reads this
        // flag.
        m_revised[row] = now;
        emit dataChanged(index(int(row)), index(int(row)), { RevisedRole });
    }
}
