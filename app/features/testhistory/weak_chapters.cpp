/*
 * Ranks chapters by how many distinct questions fall in them. The loader reads the questions and
 * then the chapters from the repository, and hands both to the counting function, which needs no
 * repository itself.
 */
#include "features/testhistory/weak_chapters.h"

#include "data/repositories/jee_repository.h"

#include <QHash>
#include <QSet>
#include <algorithm>

std::vector<WeakChapter> weakestChapters(
    const SharedPicks<Question>& questions, const std::vector<Chapter>& chapters, std::size_t limit)
{
    QHash<QString, const Chapter*> chaptersById;
    chaptersById.reserve(qsizetype(chapters.size()));
    // Points into the caller's vector, which stays unchanged during the call.
    for (const Chapter& chapter : chapters)
        chaptersById.insert(chapter.id, &chapter);

    std::vector<WeakChapter> counted;
    QHash<QString, std::size_t> slotOf; // chapter id → place in `counted`, first occurrence first
    QSet<QString> seenQuestions;
    for (const Question& question : questions) {
        if (seenQuestions.contains(question.id))
            continue;
        seenQuestions.insert(question.id);
        const Chapter* chapter = chaptersById.value(question.chapterId);
        // No chapter has this id, so the question counts nowhere.
        if (!chapter)
            continue;
        const auto slot = slotOf.constFind(question.chapterId);
        if (slot != slotOf.cend()) {
            ++counted[*slot].count;
            continue;
        }
        // The size before push_back is the index the new entry will get.
        slotOf.insert(question.chapterId, counted.size());
        counted.push_back({ *chapter, 1 });
    }

    // Stability keeps ties in order of first occurrence: A 1, B 3, C 1 becomes B 3, A 1, C 1.
    std::stable_sort(
        counted.begin(), counted.end(), [](const WeakChapter& a, const WeakChapter& b) { return a.count > b.count; });
    if (counted.size() > limit)
        counted.resize(limit);
    return counted;
}

QCoro::Task<std::vector<WeakChapter>> loadWeakChapters(JeeRepository& repository, QStringList questionIds)
{
    // Returns before the repository is asked for anything.
    if (questionIds.isEmpty())
        co_return std::vector<WeakChapter> {};
    // GCC 12: each task in its own variable before it is awaited.
    QCoro::Task<SharedPicks<Question>> questionsRead = repository.getQuestionsByIds(std::move(questionIds));
    const SharedPicks<Question> questions = co_await std::move(questionsRead);
    QCoro::Task<SharedList<Chapter>> chaptersRead = repository.getChapters();
    const SharedList<Chapter> chapters = co_await std::move(chaptersRead);
    co_return weakestChapters(questions, *chapters);
}
