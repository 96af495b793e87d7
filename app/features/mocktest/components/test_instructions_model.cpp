#include "test_instructions_model.h"

#include "core/di/service_locator.h"
#include "core/utils/detached_task.h"
#include "data/repositories/jee_repository.h"
#include "features/quizengine/quiz_session_model.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(instructionsLog, "veltrasa.instructions")

QCoro::Task<QuizLaunch> resolveTestQuiz(JeeRepository& repository, InstructionsContent content)
{
    QStringList ids;
    for (const TestSection& section : content.sections)
        ids += section.questionIds;
    QCoro::Task<SharedList<Question>> reading = repository.getQuestionsByIds(ids);
    const SharedList<Question> questions = co_await std::move(reading);
    QuizLaunch launch;
    if (questions->empty()) {
        launch.message = QStringLiteral("No questions available for this test yet.");
        co_return launch;
    }
    QuizConfig config;
    config.testId = content.id;
    config.title = content.title;
    config.questions = *questions;
    config.durationSeconds = content.durationMinutes * 60;
    config.showAdOnComplete = content.showAdOnComplete;
    launch.config = std::move(config);
    co_return launch;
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
    emit changed();
}

void TestInstructionsModel::setTestId(const QString& id)
{
    m_content.id = id;
    emit changed();
}

void TestInstructionsModel::setTitle(const QString& title)
{
    m_content.title = title;
    emit changed();
}

void TestInstructionsModel::setSubtitle(const QString& subtitle)
{
    m_content.subtitle = subtitle;
    emit changed();
}

void TestInstructionsModel::setDurationMinutes(int minutes)
{
    m_content.durationMinutes = minutes;
    emit changed();
}

void TestInstructionsModel::setShowAdOnComplete(bool show)
{
    m_content.showAdOnComplete = show;
    emit changed();
}

QVariantList TestInstructionsModel::sectionsForQml() const
{
    QVariantList list;
    for (const TestSection& section : m_content.sections) {
        list.append(QVariantMap {
            { QStringLiteral("subjectId"), section.subjectId },
            { QStringLiteral("subjectName"), section.subjectName },
            { QStringLiteral("questionIds"), section.questionIds },
        });
    }
    return list;
}

void TestInstructionsModel::setSectionsFromQml(const QVariantList& sections)
{
    m_content.sections.clear();
    for (const QVariant& value : sections) {
        const QVariantMap map = value.toMap();
        TestSection section;
        section.subjectId = map.value(QStringLiteral("subjectId")).toString();
        section.subjectName = map.value(QStringLiteral("subjectName")).toString();
        section.questionIds = map.value(QStringLiteral("questionIds")).toStringList();
        m_content.sections.push_back(std::move(section));
    }
    emit changed();
}

QStringList TestInstructionsModel::bullets() const
{
    return {
        QStringLiteral("Duration: %1 minutes, %2 questions total.")
            .arg(m_content.durationMinutes)
            .arg(TestSection::totalQuestions(m_content.sections)),
        QStringLiteral("+4 marks for each correct answer, -1 for each incorrect answer."),
        QStringLiteral("Unattempted questions get 0 marks — no negative marking for skipping."),
        QStringLiteral("The test auto-submits when time runs out."),
        QStringLiteral("You can navigate freely between questions using the palette."),
    };
}

void TestInstructionsModel::start()
{
    runDetached(startTest(), "Starting the test");
}

QCoro::Task<void> TestInstructionsModel::startTest()
{
    if (m_busy)
        co_return;
    QPointer<TestInstructionsModel> self(this);
    m_busy = true;
    emit changed();
    QuizLaunch launch;
    bool failed = false;
    try {
        QCoro::Task<QuizLaunch> resolving = resolveTestQuiz(m_repository, m_content);
        QuizLaunch resolved = co_await std::move(resolving);
        launch = std::move(resolved);
    } catch (const std::exception& error) {
        // The sheet stays as it is; nothing is shown.
        qCWarning(instructionsLog) << "Reading the questions failed:" << error.what();
        failed = true;
    }
    if (!self)
        co_return;
    self->m_busy = false;
    emit self->changed();
    if (failed)
        co_return;
    if (launch.config)
        emit self->quizReady(QuizSessionModel::open(std::move(*launch.config)));
    else
        emit self->message(launch.message);
}
