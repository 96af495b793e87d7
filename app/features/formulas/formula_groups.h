#pragma once

#include "data/models/chapter.h"
#include "data/models/formula.h"

#include <vector>

// The formulas of one chapter name, in the order they were shown.
struct FormulaGroup {
    QString chapterName;
    std::vector<const Formula*> formulas;
};

// Groups `formulas` by their exact chapter name and orders the groups as the syllabus does:
// by the position of the name among `subjectChapters` (the shown subject's chapters in file
// order; a name that appears twice takes its later position), then the names that are not
// among them, by character codes.
std::vector<FormulaGroup> groupByChapter(
    const std::vector<const Formula*>& formulas, const std::vector<Chapter>& subjectChapters);
