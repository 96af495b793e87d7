#pragma once

#include "data/repositories/jee_repository.h"

#include <QSet>
#include <vector>

// The formula list with the searched fields of each formula lower-cased once, so that a keystroke
// only compares.
class FormulaIndex {
public:
    explicit FormulaIndex(SharedList<Formula> formulas = {});

    // The query as it is searched: without surrounding white space, lower-cased.
    static QString searchTerm(const QString& query);

    // The formulas of `subjectId` in file order whose title, chapter name or expression contains
    // `term` (a searchTerm(); empty finds all), only those in `favourites` when `savedOnly`.
    std::vector<const Formula*> shown(
        const QString& subjectId, const QString& term, bool savedOnly, const QSet<QString>& favourites) const;

private:
    struct Entry {
        const Formula* formula;
        QString title;
        QString chapterName;
        QString expression;
    };

    SharedList<Formula> m_formulas;
    std::vector<Entry> m_entries;
};
