#pragma once

#include "data/models/chapter.h"
#include "data/models/question.h"
#include "data/repositories/jee_repository.h"

#include <QCoroTask>
#include <QStringList>
#include <vector>

class JeeRepository;

// A chapter and how many questions of the error log belong to it.
struct WeakChapter {
    Chapter chapter;
    int count = 0;
};

// The chapters with the most of `questions`, most first: each question counts once for its
// chapter, ties keep the order in which their chapters first occur, chapters missing from
// `chapters` are left out, and at most `limit` remain.
std::vector<WeakChapter> weakestChapters(
    const SharedPicks<Question>& questions, const std::vector<Chapter>& chapters, std::size_t limit = 5);

// The weakest chapters of the error log with `questionIds`; ids no longer in the bank are
// skipped. An empty log reads nothing.
QCoro::Task<std::vector<WeakChapter>> loadWeakChapters(JeeRepository& repository, QStringList questionIds);
