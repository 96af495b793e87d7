#pragma once

#include "features/quizengine/models/running_attempt.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QuizResultModel;
class QuizSessionModel;
class RunningAttemptStore;
class UserProgressProvider;

// An attempt left unfinished by an earlier run, offered when the shell is shown: carried on where
// it stood, or submitted as it stands. Its bookmarks are made good either way.
class RunningAttemptOffer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool offered READ offered NOTIFY offeredChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using SessionOpener = std::function<QuizSessionModel*(RunningAttempt)>;

    // The app's wiring: the signed-in student's store, the progress holder, the app's sessions.
    explicit RunningAttemptOffer(QObject* parent = nullptr);
    RunningAttemptOffer(std::shared_ptr<RunningAttemptStore> store, UserProgressProvider& progress,
        SessionOpener openSession, QObject* parent = nullptr);

    bool offered() const { return m_attempt.has_value(); }
    // The test's title, how much is answered and how much time is left.
    QString message() const { return m_message; }
    bool busy() const { return m_busy; }

    Q_INVOKABLE void runCheck();
    // Looks for a kept attempt once; offered() tells whether there is one.
    QCoro::Task<void> check();
    // Hands the kept attempt over by quizReady() to be carried on.
    Q_INVOKABLE void resume();
    Q_INVOKABLE void runSubmit();
    // Scores and stores the kept attempt as the quiz's own submission does; resultReady() after.
    QCoro::Task<void> submit();

signals:
    void offeredChanged();
    void messageChanged();
    void busyChanged();
    void quizReady(QuizSessionModel* session);
    void resultReady(QuizResultModel* result);

private:
    std::optional<RunningAttempt> take();

    std::shared_ptr<RunningAttemptStore> m_store;
    UserProgressProvider& m_progress;
    SessionOpener m_openSession;
    std::optional<RunningAttempt> m_attempt;
    QString m_message;
    bool m_checked = false;
    bool m_busy = false;
};
