#pragma once

#include "data/repositories/jee_repository.h"

#include <QCoroTask>
#include <vector>

// The subjects and every chapter, both in file order: what the chapter pages list.
struct ChapterCatalogue {
    SharedList<Subject> subjects;
    SharedList<Chapter> chapters;
};

// Reads the subjects, then the chapters; a failed read fails the task.
QCoro::Task<ChapterCatalogue> readChapterCatalogue(JeeRepository& repository);

// The chapters of `subjectId`, in file order.
std::vector<Chapter> chaptersOfSubject(const std::vector<Chapter>& chapters, const QString& subjectId);
