/*
 * Joins the three views of the papers page and remembers which one is chosen. Switching the view
 * only changes the mode; it neither loads nor clears anything. The constructors here do not call
 * runLoad().
 */
#include "features/papers/previous_papers_model.h"

#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "core/utils/external_links.h"

// Supplies the application's shared services; the other constructor takes them as arguments, so
// they can be replaced.
PreviousPapersModel::PreviousPapersModel(QObject* parent)
    : PreviousPapersModel(ServiceLocator::jeeRepository(), Clock::system(), *ExternalLinks::instance(), parent)
{
}

PreviousPapersModel::PreviousPapersModel(
    JeeRepository& repository, const Clock& clock, ExternalLinks& links, QObject* parent)
    : QObject(parent)
    , m_papers(repository)
    , m_byChapter(repository, clock)
    , m_official(repository, links)
{
}

void PreviousPapersModel::setViewMode(ViewMode mode)
{
    if (m_viewMode == mode)
        return;
    m_viewMode = mode;
    emit viewModeChanged();
}

QVariantList PreviousPapersModel::segments()
{
    // Labels are translated, while icon names are fixed identifiers and stay as they are. The mode
    // is the enum value that viewMode takes.
    const auto segment = [](ViewMode mode, const QString& label, const char* icon) {
        return QVariantMap { { QStringLiteral("mode"), mode }, { QStringLiteral("label"), label },
            { QStringLiteral("icon"), QString::fromLatin1(icon) } };
    };
    return {
        segment(Papers, tr("Papers"), "description"),
        segment(ByChapter, tr("By Chapter"), "topic"),
        segment(Official, tr("Official PDFs"), "verified"),
    };
}

void PreviousPapersModel::runLoad()
{
    // None of these calls returns a result, so progress has to be followed through the views
    // themselves.
    m_papers.runLoad();
    m_byChapter.runLoad();
    m_official.runLoad();
}
