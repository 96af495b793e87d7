/*
 * Reads the subjects and chapters as one result and picks out the chapters of a single subject.
 */
#include "features/practice/chapter_catalogue.h"

#include <algorithm>
#include <iterator>

QCoro::Task<ChapterCatalogue> readChapterCatalogue(JeeRepository& repository)
{
    ChapterCatalogue catalogue;
    QCoro::Task<SharedList<Subject>> subjects = repository.getSubjects();
    catalogue.subjects = co_await std::move(subjects);
    // The second read starts only once the first has finished, so if the subjects fail, the
    // chapters are not requested.
    QCoro::Task<SharedList<Chapter>> chapters = repository.getChapters();
    catalogue.chapters = co_await std::move(chapters);
    co_return catalogue;
}

std::vector<Chapter> chaptersOfSubject(const std::vector<Chapter>& chapters, const QString& subjectId)
{
    std::vector<Chapter> selected;
    // An unknown subject gives an empty list, not an error.
    std::copy_if(chapters.begin(), chapters.end(), std::back_inserter(selected),
        [&](const Chapter& chapter) { return chapter.subjectId == subjectId; });
    return selected;
}
