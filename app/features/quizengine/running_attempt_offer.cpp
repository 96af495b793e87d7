/*
 * Looks once for a kept attempt, brings its bookmark changes into the student's progress, and then
 * holds it in m_attempt until it is resumed or submitted. check() fills m_attempt and the message;
 * resume() and submit() both empty it through take(), so a kept attempt opens one session at most.
 * Sessions come from the m_openSession callback, so the opener can be swapped without touching
 * this logic.
 */
#include "features/quizengine/running_attempt_offer.h"

#include "core/providers/user_progress_provider.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "data/log_categories.h"
#include "features/quizengine/quiz_result_model.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/quizengine/running_attempt_store.h"

#include <QPointer>

namespace {

// The bookmarks set or removed during the attempt, in case the process ended before they were saved.
QCoro::Task<void> applyBookmarkChanges(UserProgressProvider& progress, QMap<QString, bool> changes)
{
    // Loaded first, because the loop compares each change with the ids bookmarked now.
    QCoro::Task<void> loading = progress.load();
    co_await std::move(loading);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // The toggle takes only an id, not a wanted state, so a question already in that state
        // must be skipped: if true is wanted and the id is bookmarked, toggling would remove it.
        if (progress.bookmarkedQuestionIds().contains(it.key()) == it.value())
            continue;
        QCoro::Task<void> toggling = progress.toggleBookmark(it.key());
        co_await std::move(toggling);
    }
}

} // namespace

RunningAttemptOffer::RunningAttemptOffer(QObject* parent)
    : RunningAttemptOffer(
        RunningAttemptStore::standard(), *UserProgressProvider::instance(),
        [](RunningAttempt attempt) { return QuizSessionModel::open(std::move(attempt)); }, parent)
{
}

RunningAttemptOffer::RunningAttemptOffer(std::shared_ptr<RunningAttemptStore> store, UserProgressProvider& progress,
    SessionOpener openSession, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_progress(progress)
    , m_openSession(std::move(openSession))
{
}

void RunningAttemptOffer::runCheck()
{
    runDetached(check(), "Looking for an unfinished test");
}

QCoro::Task<void> RunningAttemptOffer::check()
{
    if (m_checked)
        co_return;
    // Set before the first suspension, so a second call made while the file is still being read
    // returns at once.
    m_checked = true;
    if (!m_store)
        co_return;
    // The offer may be destroyed while this coroutine waits. Progress is therefore reached through
    // a local reference, and no member is touched after a wait until self has been checked.
    QPointer<RunningAttemptOffer> self(this);
    UserProgressProvider& progress = m_progress;
    QCoro::Task<std::optional<RunningAttempt>> loading = m_store->load();
    std::optional<RunningAttempt> kept = co_await std::move(loading);
    if (!kept)
        co_return;

    // A failure comes back as an Outcome and is only logged; the attempt is still offered.
    QCoro::Task<Outcome<void>> applying = attempt(applyBookmarkChanges(progress, kept->bookmarkChanges));
    const Outcome<void> applied = co_await std::move(applying);
    if (!applied.succeeded())
        qCWarning(lcQuiz) << "The bookmarks of the unfinished test could not be stored:" << applied.failure;
    if (!self)
        co_return;

    const auto answered = std::count_if(
        kept->answers.cbegin(), kept->answers.cend(), [](const auto& answer) { return answer.has_value(); });
    m_message = tr("%1\nAnswered %2 of %3 questions, %4 left.")
                    .arg(kept->config.title)
                    .arg(answered)
                    .arg(kept->config.questions.size())
                    .arg(QuizFigures::timeLabel(kept->remainingSeconds));
    // Message and attempt are both in place before either signal goes out, so a handler of one
    // never sees the other outdated.
    m_attempt = std::move(kept);
    emit messageChanged();
    emit offeredChanged();
}

std::optional<RunningAttempt> RunningAttemptOffer::take()
{
    // Moving from an optional would leave it engaged; exchanging it for nullopt is what turns
    // offered() false.
    std::optional<RunningAttempt> attempt = std::exchange(m_attempt, std::nullopt);
    if (attempt)
        emit offeredChanged();
    return attempt;
}

void RunningAttemptOffer::resume()
{
    if (m_busy)
        return;
    if (std::optional<RunningAttempt> attempt = take())
        emit quizReady(m_openSession(std::move(*attempt)));
}

void RunningAttemptOffer::runSubmit()
{
    runDetached(submit(), "Submitting the unfinished test");
}

QCoro::Task<void> RunningAttemptOffer::submit()
{
    if (m_busy || !m_attempt)
        co_return;
    BusyGuard busy(this, &RunningAttemptOffer::m_busy, &RunningAttemptOffer::busyChanged);
    // take() has a value here: m_attempt was checked above, and resume() refuses while m_busy is
    // set. The unique_ptr in the coroutine keeps the session alive across the wait below.
    std::unique_ptr<QuizSessionModel> session(m_openSession(std::move(*take())));
    // Connected before the submission starts, so that a finished() emitted at any point of it is
    // passed on.
    connect(session.get(), &QuizSessionModel::finished, this, &RunningAttemptOffer::resultReady);
    QCoro::Task<void> submitting = session->submit();
    co_await std::move(submitting);
}
