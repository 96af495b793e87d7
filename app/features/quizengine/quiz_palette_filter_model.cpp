/*
 * Filters the palette by comparing each source row's state role with the chosen state; the proxy
 * base class handles the row changes.
 */
#include "features/quizengine/quiz_palette_filter_model.h"

#include "features/quizengine/question_state.h"
#include "features/quizengine/quiz_palette_model.h"

QuizPaletteFilterModel::QuizPaletteFilterModel(QuizPaletteModel& palette, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // Only a change of the state can move a row in or out.
    setFilterRole(QuizPaletteModel::StateRole);
    setSourceModel(&palette);
}

void QuizPaletteFilterModel::setState(int state)
{
    // Unknown numbers are ignored and the previous filter stays, without a signal.
    if (state != AllStates && (state < 0 || state >= int(QuestionStates::all.size())))
        return;
    if (state == m_state)
        return;
    m_state = state;
    // Needs the new m_state in place, because it makes the rows be tested again.
    invalidateFilter();
    emit stateChanged();
}

bool QuizPaletteFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_state == AllStates)
        return true;
    return sourceModel()->index(sourceRow, 0, sourceParent).data(QuizPaletteModel::StateRole).toInt() == m_state;
}
