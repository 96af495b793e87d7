/*
 * Shows a list of chapters to QML, with each card's second line made by a function the owner can
 * choose. Colour and icon come from the chapter's subject, not the chapter itself. Choosing which
 * chapters to show is left to the caller of setChapters().
 */
#include "features/practice/practice_chapters_model.h"

#include "core/components/subject_style.h"

// `detail` is called without a check, so it must not be null.
PracticeChaptersModel::PracticeChaptersModel(DetailText detail, QObject* parent)
    : QAbstractListModel(parent)
    , m_detail(detail)
{
}

int PracticeChaptersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_chapters.size());
}

QVariant PracticeChaptersModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign, nested and out-of-range indexes before the row is used to reach
    // into the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Chapter& chapter = m_chapters[std::size_t(index.row())];
    switch (role) {
    case ChapterIdRole:
        return chapter.id;
    case NameRole:
        return chapter.name;
    case DetailRole:
        return m_detail(chapter);
    case SubjectIdRole:
        return chapter.subjectId;
    case ColorRole:
        return SubjectStyle::colorOf(chapter.subjectId);
    case IconRole:
        return SubjectStyle::iconOf(chapter.subjectId);
    }
    return {};
}

QHash<int, QByteArray> PracticeChaptersModel::roleNames() const
{
    return {
        { ChapterIdRole, "chapterId" },
        { NameRole, "name" },
        { DetailRole, "detail" },
        { SubjectIdRole, "subjectId" },
        { ColorRole, "color" },
        { IconRole, "icon" },
    };
}

void PracticeChaptersModel::setChapters(std::vector<Chapter> chapters)
{
    // The reset makes attached views drop their old rows and read everything again.
    beginResetModel();
    m_chapters = std::move(chapters);
    endResetModel();
}

QString PracticeChaptersModel::detailOf(const Chapter& chapter)
{
    // A count of 40 with the difficulty "Easy" gives "40 MCQs · Easy".
    return tr("%1 MCQs · %2").arg(chapter.questionCount).arg(chapter.difficulty);
}
