/*
 * Takes the sheet's content, words its rules, and turns its question ids into a quiz. start()
 * hands a copy of the content to resolveTestQuiz(), waits for the questions, then emits either
 * quizReady() or message(); a failed read is only logged. The busy flag lets one start run at a
 * time, and after the wait no member is touched until the model is known to be alive.
 */
#include "features/mocktest/components/test_instructions_model.h"

#include "core/di/service_locator.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "data/log_categories.h"
#include "data/repositories/jee_repository.h"
#include "features/quizengine/quiz_config_builder.h"

#include <QCoreApplication>

// The content is taken by value, so it lives in the coroutine's frame while the read is suspended.
// The repository is only referenced and has to outlive the task.
QCoro::Task<QuizLaunch> resolveTestQuiz(JeeRepository& repository, InstructionsContent content)
{
    const QStringList ids = sectionQuestionIds(content.sections);
    QCoro::Task<SharedPicks<Question>> reading = repository.getQuestionsByIds(ids);
    const SharedPicks<Question> questions = co_await std::move(reading);
    QuizConfig heading;
    heading.testId = content.id;
    heading.title = content.title;
    // Minutes become seconds here: 180 gives 10800.
    heading.durationSeconds = content.durationMinutes * 60;
    heading.showAdOnComplete = content.showAdOnComplete;
    co_return buildQuizLaunch(std::move(heading), questions.copies(),
        QCoreApplication::translate("TestInstructionsModel", "No questions available for this test yet."));
}

TestInstructionsModel::TestInstructionsModel(QObject* parent)
    : TestInstructionsModel(ServiceLocator::jeeRepository(), parent)
{
}

TestInstructionsModel::TestInstructionsModel(JeeRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
}

void TestInstructionsModel::setContent(InstructionsContent content)
{
    m_content = std::move(content);
    emit titleChanged();
    emit subtitleChanged();
    emit bulletsChanged();
}

void TestInstructionsModel::setContentValue(const QVariant& content)
{
    // A variant that holds another type yields a default InstructionsContent, with empty texts, no
    // sections and 0 minutes.
    setContent(content.value<InstructionsContent>());
}

QStringList TestInstructionsModel::bullets() const
{
    return {
        tr("Duration: %1 minutes, %2 questions total.")
            .arg(m_content.durationMinutes)
            .arg(TestSection::totalQuestions(m_content.sections)),
        tr("+4 marks for each correct answer, -1 for each incorrect answer."),
        tr("Unattempted questions get 0 marks — no negative marking for skipping."),
        tr("The test auto-submits when time runs out."),
        tr("You can navigate freely between questions using the palette."),
    };
}

void TestInstructionsModel::runStart()
{
    runDetached(start(), "Starting the test");
}

QCoro::Task<void> TestInstructionsModel::start()
{
    // A second press during a running start ends here without any signal.
    if (m_busy)
        co_return;
    BusyGuard busy(this, &TestInstructionsModel::m_busy, &TestInstructionsModel::busyChanged);
    QCoro::Task<Outcome<QuizLaunch>> resolving = attempt(resolveTestQuiz(m_repository, m_content));
    Outcome<QuizLaunch> outcome = co_await std::move(resolving);
    // The model can be destroyed during the wait, so this check has to precede every use of a
    // member or signal.
    if (!busy.ownerAlive())
        co_return;
    // Released before quizReady() or message() goes out, not at the end of the scope.
    busy.release();
    if (!outcome.succeeded()) {
        // The sheet stays as it is; nothing is shown.
        qCWarning(lcQuiz) << "Reading the questions failed:" << outcome.failure;
        co_return;
    }
    // A quiz without a config carries the text to show instead, such as the one for a test with no
    // questions found.
    if (outcome.value->config)
        emit quizReady(QuizSessionModel::open(std::move(*outcome.value->config)));
    else
        emit message(outcome.value->message);
}
