/*
 * Prepares the searchable text of each formula once, then answers each search with a pass over
 * those entries. Entries point into the shared list, which m_formulas keeps alive; the pointers
 * returned by shown() are valid only as long as that list is.
 */
#include "features/formulas/formula_index.h"

#include "core/utils/math_markup.h"

FormulaIndex::FormulaIndex(SharedList<Formula> formulas)
    : m_formulas(std::move(formulas))
{
    // An index made without a list stays empty, and shown() then finds nothing.
    if (!m_formulas)
        return;
    m_entries.reserve(m_formulas->size());
    for (const Formula& formula : *m_formulas)
        // Searched as read, so "v_rms" finds the expression written v_{rms}.
        m_entries.push_back({ &formula, MathMarkup::toPlainText(formula.title).toLower(), formula.chapterName.toLower(),
            MathMarkup::toPlainText(formula.expression).toLower() });
}

QString FormulaIndex::searchTerm(const QString& query)
{
    // "  V_RMS " becomes "v_rms"; white space alone becomes empty, which shown() takes as no
    // search.
    return query.trimmed().toLower();
}

std::vector<const Formula*> FormulaIndex::shown(
    const QString& subjectId, const QString& term, bool savedOnly, const QSet<QString>& favourites) const
{
    std::vector<const Formula*> shown;
    for (const Entry& entry : m_entries) {
        if (entry.formula->subjectId != subjectId)
            continue;
        // The description is not searched.
        if (!term.isEmpty() && !entry.title.contains(term) && !entry.chapterName.contains(term)
            && !entry.expression.contains(term))
            continue;
        if (savedOnly && !favourites.contains(entry.formula->id))
            continue;
        shown.push_back(entry.formula);
    }
    return shown;
}
