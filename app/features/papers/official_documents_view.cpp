/*
 * Shows official papers filtered by exam chip and opens a chosen one. The requested filter and the
 * exam in force are kept apart: showSelectedDocuments() resolves the request against the current
 * chips, then rebuilds the selection, the banner and the rows from that. It runs at construction,
 * on a filter change and after a load, so these three stay in step.
 */
#include "features/papers/official_documents_view.h"

#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "core/utils/external_links.h"
#include "features/papers/exam_chips.h"

#include <QPointer>
#include <algorithm>
#include <iterator>

OfficialDocumentsView::OfficialDocumentsView(JeeRepository& repository, ExternalLinks& links, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_links(links)
    , m_examFilter(ExamChips::all())
{
    showSelectedDocuments();
}

void OfficialDocumentsView::setExamFilter(const QString& exam)
{
    if (!assignIfChanged(m_examFilter, exam))
        return;
    emit examFilterChanged();
    showSelectedDocuments();
}

void OfficialDocumentsView::runLoad()
{
    runDetached(load(), "Loading the official papers");
}

QCoro::Task<void> OfficialDocumentsView::load()
{
    QPointer<OfficialDocumentsView> self(this);
    m_load.begin();
    QCoro::Task<Outcome<SharedList<OfficialPaper>>> reading = attempt(m_repository.getOfficialPapers());
    const Outcome<SharedList<OfficialPaper>> documents = co_await std::move(reading);
    if (!self)
        co_return;
    if (!documents.succeeded()) {
        m_load.fail(documents.failure);
        co_return;
    }
    m_documents = *documents.value;
    QStringList exams;
    for (const OfficialPaper& document : *m_documents)
        exams.append(document.exam);
    // The chips come first, because the selection is resolved against them: a filter "X" falls
    // back to "All" while no chip "X" exists, and takes effect here once a paper of exam "X"
    // arrives.
    if (assignIfChanged(m_examChips, ExamChips::of(exams)))
        emit examChipsChanged();
    showSelectedDocuments();
    m_load.succeed();
}

void OfficialDocumentsView::showSelectedDocuments()
{
    if (assignIfChanged(m_selectedExam, ExamChips::selectedOf(m_examFilter, m_examChips)))
        emit selectedExamChanged();
    std::vector<OfficialPaper> shown;
    if (m_documents) {
        std::copy_if(m_documents->begin(), m_documents->end(), std::back_inserter(shown),
            [this](const OfficialPaper& document) { return ExamChips::passes(document.exam, m_selectedExam); });
    }
    // The count is of the papers shown, not of all loaded ones.
    if (assignIfChanged(m_banner,
            tr("%1 real officially-conducted exam PDF(s) — tap any file to open or download.").arg(shown.size())))
        emit bannerChanged();
    m_rows.setRows(groupByExam(shown));
}

void OfficialDocumentsView::runOpenOfficial(int row)
{
    // A row without a document is ignored.
    if (const std::optional<OfficialPaper> document = m_rows.documentAt(row))
        runDetached(openOfficial(*document), "Opening an official paper");
}

// The paper is held by value, so it outlives a rebuild of the rows.
QCoro::Task<void> OfficialDocumentsView::openOfficial(OfficialPaper document)
{
    QPointer<OfficialDocumentsView> self(this);
    QCoro::Task<Outcome<bool>> opening = attempt(m_links.openLink(document.url()));
    const Outcome<bool> opened = co_await std::move(opening);
    if (!self)
        co_return;
    // A failed attempt and a link reported as not opened give the same message; `opened.value` is
    // read only after success.
    if (!opened.succeeded() || !*opened.value)
        emit message(tr("Could not open this file."));
}
