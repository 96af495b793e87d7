/*
 * Reads the past papers once per load, keeps the full list, and fills the cards with those that
 * pass the exam filter. Both a finished load and a change of filter end in showChosenPapers(), so
 * the cards follow whichever came last.
 */
#include "features/papers/papers_view.h"

#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/papers/exam_chips.h"

#include <QPointer>
#include <algorithm>
#include <iterator>

PapersView::PapersView(JeeRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_examFilter(ExamChips::all())
{
}

void PapersView::setExamFilter(const QString& exam)
{
    if (!assignIfChanged(m_examFilter, exam))
        return;
    // The cards are refilled before the signal, so its handlers already find the new selection.
    showChosenPapers();
    emit examFilterChanged();
}

void PapersView::runLoad()
{
    runDetached(load(), "Loading the previous papers");
}

QCoro::Task<void> PapersView::load()
{
    // The view can be destroyed while the read is suspended; no member may be touched after
    // co_await until this pointer is checked.
    QPointer<PapersView> self(this);
    m_load.begin();
    QCoro::Task<Outcome<SharedList<PreviousPaper>>> reading = attempt(m_repository.getPreviousPapers());
    const Outcome<SharedList<PreviousPaper>> papers = co_await std::move(reading);
    if (!self)
        co_return;
    // A failed read returns before the assignment below, so the list, chips and cards of an
    // earlier load stay.
    if (!papers.succeeded()) {
        m_load.fail(papers.failure);
        co_return;
    }
    m_papers = *papers.value;
    QStringList exams;
    for (const PreviousPaper& paper : *m_papers)
        exams.append(paper.exam);
    if (assignIfChanged(m_examChips, ExamChips::of(exams)))
        emit examChipsChanged();
    showChosenPapers();
    // Success is reported last, when chips and cards are in place.
    m_load.succeed();
}

void PapersView::showChosenPapers()
{
    // The filter can be set before any load has finished; load() applies it later.
    if (!m_papers)
        return;
    std::vector<PreviousPaper> chosen;
    std::copy_if(m_papers->begin(), m_papers->end(), std::back_inserter(chosen),
        [this](const PreviousPaper& paper) { return ExamChips::passes(paper.exam, m_examFilter); });
    m_cards.setPapers(std::move(chosen));
}
