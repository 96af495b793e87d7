/*
 * Loads the formulas and chapters, then turns the chosen subject, the search text and the saved
 * filter into the sections on show. Each setter stores its value and calls refresh(), as does a
 * change of the favourites. refresh() filters through the index, groups the result by chapter and
 * hands it to the sections model, so it is the one place where filters become rows.
 */
#include "features/formulas/formula_bank_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "data/models/subject_table.h"
#include "features/practice/chapter_catalogue.h"

#include <QPointer>
#include <exception>

namespace {

// The two lists travel as one result, so load() has a single outcome to check.
struct BankContent {
    SharedList<Formula> formulas;
    SharedList<Chapter> chapters;
};

// Both reads start at once; the formulas' failure is the one told when both fail.
QCoro::Task<BankContent> readBankContent(JeeRepository& repository)
{
    QCoro::Task<SharedList<Formula>> formulas = repository.getFormulas();
    QCoro::Task<SharedList<Chapter>> chapters = repository.getChapters();
    BankContent content;
    std::exception_ptr formulasFailure;
    try {
        content.formulas = co_await std::move(formulas);
    } catch (...) {
        // The chapters are still awaited, so that no read outlives the load.
        formulasFailure = std::current_exception();
    }
    content.chapters = co_await std::move(chapters);
    if (formulasFailure)
        std::rethrow_exception(formulasFailure);
    co_return content;
}

// Built from the subject table without any read, so the subjects are there from construction, even
// if the load fails.
std::vector<Subject> bankSubjects()
{
    std::vector<Subject> subjects;
    for (const SubjectEntry& entry : SubjectTable::all)
        subjects.push_back({ entry.idText(), entry.labelText(), {} });
    return subjects;
}

} // namespace

FormulaBankModel::FormulaBankModel(QObject* parent)
    : FormulaBankModel(ServiceLocator::jeeRepository(), *UserProgressProvider::instance(), parent)
{
}

FormulaBankModel::FormulaBankModel(JeeRepository& repository, UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_progress(progress)
{
    m_subjects.setSubjects(bankSubjects());
    // A full refresh, because with the saved filter on, a changed favourite alters which formulas
    // are shown and not just their stars.
    connect(&progress, &UserProgressProvider::favoriteFormulaIdsChanged, this, &FormulaBankModel::refresh);
}

void FormulaBankModel::runLoad()
{
    runDetached(load(), "Loading the formula bank");
}

QCoro::Task<void> FormulaBankModel::load()
{
    // The model may be destroyed during the await; the pointer is then null and the coroutine must
    // leave without using a member.
    QPointer<FormulaBankModel> self(this);
    m_load.begin();
    QCoro::Task<Outcome<BankContent>> reading = attempt(readBankContent(m_repository));
    const Outcome<BankContent> content = co_await std::move(reading);
    if (!self)
        co_return;
    if (!content.succeeded()) {
        m_load.fail(content.failure);
        co_return;
    }
    m_index = FormulaIndex(content.value->formulas);
    m_chapters = content.value->chapters;
    // Comes before refresh(), which returns at once until the load is ready.
    m_load.succeed();
    refresh();
}

void FormulaBankModel::setSelectedSubjectId(const QString& subjectId)
{
    if (!assignIfChanged(m_selectedSubjectId, subjectId))
        return;
    // The sections are rebuilt before the signal, so its handlers find rows that match the new
    // subject. The other two setters keep the same order.
    refresh();
    emit selectedSubjectIdChanged();
}

void FormulaBankModel::setQuery(const QString& query)
{
    if (!assignIfChanged(m_query, query))
        return;
    refresh();
    emit queryChanged();
}

void FormulaBankModel::setSavedOnly(bool savedOnly)
{
    if (!assignIfChanged(m_savedOnly, savedOnly))
        return;
    refresh();
    emit savedOnlyChanged();
}

void FormulaBankModel::refresh()
{
    // m_chapters is null until the first load and is dereferenced below. A filter set earlier is
    // not lost: it stays in its member and applies in the refresh that ends load().
    if (!m_load.ready())
        return;
    const QStringList favouriteIds = m_progress.favoriteFormulaIds();
    QSet<QString> favourites(favouriteIds.begin(), favouriteIds.end());
    const QString term = FormulaIndex::searchTerm(m_query);
    const std::vector<const Formula*> shown = m_index.shown(m_selectedSubjectId, term, m_savedOnly, favourites);
    // Moved only after shown() has read the set, and handed over before show(), so that new rows
    // have the right star from the start.
    m_sections.setFavourites(std::move(favourites));
    // The last argument lets new sections open during a search. It tests the trimmed term, so a
    // query of only spaces counts as no search.
    m_sections.show(
        m_selectedSubjectId, groupByChapter(shown, chaptersOfSubject(*m_chapters, m_selectedSubjectId)), !term.isEmpty());
    if (assignIfChanged(m_empty, shown.empty()))
        emit emptyChanged();
}
