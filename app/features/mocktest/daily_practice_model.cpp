/*
 * Drives the daily page along two separate paths. load() fetches the recent daily exams, gives the
 * first to the today card and the rest to the past-days list, and reports through the load state.
 * generateAndStartCustom() builds an exam from the current selections and hands out its quiz
 * session, with the generating flag blocking a second run. New test results reach both the card
 * and the list through followScores().
 */
#include "features/mocktest/daily_practice_model.h"

#include "core/providers/user_progress_provider.h"
#include "core/services/auto_exam_service.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/clock.h"
#include "core/utils/detached_task.h"
#include "features/mocktest/latest_scores.h"
#include "features/mocktest/test_texts.h"
#include "features/quizengine/quiz_config_builder.h"

#include <QPointer>

DailyPracticeModel::DailyPracticeModel(QObject* parent)
    : DailyPracticeModel(AutoExamService::standard(), *UserProgressProvider::instance(), Clock::system(), parent)
{
}

DailyPracticeModel::DailyPracticeModel(
    AutoExamService& exams, UserProgressProvider& progress, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_exams(exams)
    , m_progress(progress)
    , m_clock(clock)
{
    // Results that arrive before load() has finished are harmless: the card looks up an empty exam
    // and the list has no rows yet.
    connect(&m_progress, &UserProgressProvider::testResultsChanged, this, &DailyPracticeModel::followScores);
    connect(&m_progress, &UserProgressProvider::errorLogQuestionIdsChanged, this,
        &DailyPracticeModel::weakSwitchOfferedChanged);
}

QVariantList DailyPracticeModel::subjectChoices()
{
    auto choice = [](const char* value, const QString& label) {
        // The value is the untranslated key that QML passes back to setSelectedSubject(); only the
        // label goes through tr().
        return QVariantMap { { QStringLiteral("value"), QString::fromLatin1(value) }, { QStringLiteral("label"), label } };
    };
    return {
        choice("all", tr("All PCM")),
        choice("physics", tr("Physics")),
        choice("chemistry", tr("Chemistry")),
        choice("maths", tr("Maths")),
    };
}

QVariantList DailyPracticeModel::countChoices()
{
    return { 10, 15, 30 };
}

void DailyPracticeModel::setSelectedSubject(const QString& subject)
{
    // Writing the present value again emits nothing, which keeps a two-way QML binding from
    // looping. The other setters work alike.
    if (assignIfChanged(m_selectedSubject, subject))
        emit selectedSubjectChanged();
}

void DailyPracticeModel::setSelectedCount(int count)
{
    if (assignIfChanged(m_selectedCount, count))
        emit selectedCountChanged();
}

void DailyPracticeModel::setWeakChaptersOnly(bool weakOnly)
{
    if (assignIfChanged(m_weakChaptersOnly, weakOnly))
        emit weakChaptersOnlyChanged();
}

bool DailyPracticeModel::weakSwitchOffered() const
{
    return !m_progress.errorLogQuestionIds().isEmpty();
}

void DailyPracticeModel::followScores()
{
    // One map is built from the results and shared, so the card and the list show scores of the
    // same moment.
    const QHash<QString, double> scores = latestScores(m_progress.testResults());
    m_today.setLatestScores(scores);
    m_pastDays.setLatestScores(scores);
    redrawRefreshLabel();
}

// The label is taken when the page draws and does not tick by itself.
void DailyPracticeModel::redrawRefreshLabel()
{
    if (assignIfChanged(m_nextRefreshLabel, TestTexts::nextRefreshLabel(m_clock.now())))
        emit nextRefreshLabelChanged();
}

void DailyPracticeModel::runLoad()
{
    runDetached(load(), "Preparing the daily sets");
}

QCoro::Task<void> DailyPracticeModel::load()
{
    // The coroutine may resume after the page has gone; the pointer then reads null and nothing of
    // the model is touched.
    QPointer<DailyPracticeModel> self(this);
    m_load.begin();
    QCoro::Task<Outcome<std::vector<AutoPreparedExam>>> preparing = attempt(m_exams.getRecentDailyExams());
    Outcome<std::vector<AutoPreparedExam>> exams = co_await std::move(preparing);
    if (!self)
        co_return;
    if (!exams.succeeded()) {
        m_load.fail(exams.failure);
        co_return;
    }
    std::vector<AutoPreparedExam> days = std::move(*exams.value);
    // Read after the wait, so results that came in meanwhile are counted.
    const QHash<QString, double> scores = latestScores(m_progress.testResults());
    // With no days at all the card keeps the exam it had, while the past-days list below is still
    // reset to empty.
    if (!days.empty()) {
        m_today.setExam(std::move(days.front()), scores);
        // The front was moved from and is only a shell now. Dropping it makes the next exam row 0
        // of the past days: seven exams loaded leave six rows.
        days.erase(days.begin());
    }
    m_pastDays.setExams(std::move(days), scores);
    redrawRefreshLabel();
    // Reported last, when the card, the list and the label already hold their new values.
    m_load.succeed();
}

void DailyPracticeModel::runGenerateAndStartCustom()
{
    runDetached(generateAndStartCustom(), "Preparing an instant exam");
}

QCoro::Task<void> DailyPracticeModel::generateAndStartCustom()
{
    // The flag also covers a quiz that is still open, so a press during one returns here too.
    if (m_generating)
        co_return;
    BusyGuard generating(this, &DailyPracticeModel::m_generating, &DailyPracticeModel::generatingChanged);
    // The selections are read at this call; changing them during the wait does not alter the exam
    // being made.
    QCoro::Task<Outcome<AutoPreparedExam>> preparing = attempt(m_exams.generateCustomAutoExam(
        m_weakChaptersOnly, m_selectedCount, m_selectedSubject, m_progress.errorLogQuestionIds()));
    const Outcome<AutoPreparedExam> exam = co_await std::move(preparing);
    if (!generating.ownerAlive())
        co_return;
    if (!exam.succeeded()) {
        // The guard is released before the failure text goes out to the page.
        generating.release();
        emit message(exam.failure);
        co_return;
    }
    // An exam without questions opens nothing.
    if (exam.value->questions.empty())
        co_return;
    QuizSessionModel* session = QuizSessionModel::open(generatedQuizConfig(*exam.value));
    // The flag stays up while the quiz runs, so a second one cannot start meanwhile.
    generating.keepRaised();
    // The flag may already be down when this runs, and then nothing is emitted.
    auto quizGone = [this] {
        if (assignIfChanged(m_generating, false))
            emit generatingChanged();
    };
    // With the model as context object, Qt drops both connections when the model dies, so the
    // captured pointer is not used afterwards. Listening to destroyed() as well covers a session
    // deleted without closing.
    connect(session, &QuizSessionModel::closed, this, quizGone);
    connect(session, &QObject::destroyed, this, quizGone);
    // Emitted after the connections are made, so a session closed inside a handler of this signal
    // still lowers the flag.
    emit quizReady(session);
}
