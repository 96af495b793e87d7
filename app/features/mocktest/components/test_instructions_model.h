#pragma once

#include "data/models/test_section.h"
#include "features/quizengine/models/quiz_launch.h"
#include "features/quizengine/quiz_session_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class JeeRepository;

// The arguments of the instructions sheet, unchanged. Pages get one from their model and hand it
// to the sheet as it is.
struct InstructionsContent {
    QString id;
    QString title;
    QString subtitle;
    qint64 durationMinutes = 0;
    std::vector<TestSection> sections;
    bool showAdOnComplete = false;
};
Q_DECLARE_METATYPE(InstructionsContent)

// The test's questions from the bank, in the test's order with unknown ids skipped, as a quiz;
// none found gives the message instead. A failed read fails the task.
QCoro::Task<QuizLaunch> resolveTestQuiz(JeeRepository& repository, InstructionsContent content);

// What the instructions sheet states and its "Start Test".
class TestInstructionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    // Derived from the duration and the sections.
    Q_PROPERTY(QStringList bullets READ bullets NOTIFY bulletsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit TestInstructionsModel(QObject* parent = nullptr);
    explicit TestInstructionsModel(JeeRepository& repository, QObject* parent = nullptr);

    const InstructionsContent& content() const { return m_content; }
    void setContent(InstructionsContent content);
    // `content` holds an InstructionsContent that a page's model made.
    Q_INVOKABLE void setContentValue(const QVariant& content);

    QString title() const { return m_content.title; }
    QString subtitle() const { return m_content.subtitle; }
    QStringList bullets() const;
    bool busy() const { return m_busy; }

    // Starts the test; the outcome arrives by quizReady() or message().
    Q_INVOKABLE void runStart();
    QCoro::Task<void> start();

signals:
    void titleChanged();
    void subtitleChanged();
    void bulletsChanged();
    void busyChanged();
    void quizReady(QuizSessionModel* session);
    void message(const QString& text);

private:
    JeeRepository& m_repository;
    InstructionsContent m_content;
    bool m_busy = false;
};
