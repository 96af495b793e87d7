/*
 * Splits formulas into one group per chapter name, then sorts the groups into syllabus order. The
 * formulas are pointed to, not copied, so their list must outlive the groups.
 */
#include "features/formulas/formula_groups.h"

#include <QHash>
#include <algorithm>

std::vector<FormulaGroup> groupByChapter(
    const std::vector<const Formula*>& formulas, const std::vector<Chapter>& subjectChapters)
{
    QHash<QString, int> rankOf;
    for (int position = 0; position < int(subjectChapters.size()); ++position)
        rankOf.insert(subjectChapters[size_t(position)].name, position);

    std::vector<FormulaGroup> groups;
    // Maps a name to an index and not to a pointer, since push_back() may move the groups in
    // memory.
    QHash<QString, size_t> groupOf;
    for (const Formula* formula : formulas) {
        const auto found = groupOf.constFind(formula->chapterName);
        if (found != groupOf.cend()) {
            groups[*found].formulas.push_back(formula);
            continue;
        }
        groupOf.insert(formula->chapterName, groups.size());
        groups.push_back({ formula->chapterName, { formula } });
    }

    constexpr int unranked = -1;
    std::sort(groups.begin(), groups.end(), [&](const FormulaGroup& left, const FormulaGroup& right) {
        const int leftRank = rankOf.value(left.chapterName, unranked);
        const int rightRank = rankOf.value(right.chapterName, unranked);
        // With the chapters Optics, Waves, the groups Waves, Zeta, Alpha, Optics come out as
        // Optics, Waves, Alpha, Zeta. Names are unique among the groups, so no two compare equal
        // and the unstable sort still gives one fixed order.
        if (leftRank != unranked && rightRank != unranked)
            return leftRank < rightRank;
        if (leftRank != unranked || rightRank != unranked)
            return leftRank != unranked;
        // QString's operator< compares UTF-16 code units, without a locale.
        return left.chapterName < right.chapterName;
    });
    return groups;
}
