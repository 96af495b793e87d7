#pragma once

#include "core/utils/load_state.h"
#include "data/repositories/jee_repository.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/revision/revision_question_list.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class Clock;
class UserProgressProvider;

// A revision page: the questions of one of the learner's sets (bookmarks, the error log, or the
// logged questions due for review today), the change a card makes to that set, and one quiz over
// them all.
class RevisionQuestionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Chosen by the page when it is made, before its first refresh.
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(RevisionQuestionList* questions READ questions CONSTANT)
    // Loaded, and the set holds no question of the bank.
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(bool canPractise READ canPractise NOTIFY canPractiseChanged)
    // A card's change is being stored and the list read again.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum Kind {
        Bookmarks,
        ErrorLog,
        DueReviews,
    };
    Q_ENUM(Kind)

    explicit RevisionQuestionsModel(QObject* parent = nullptr);
    RevisionQuestionsModel(Kind kind, UserProgressProvider& progress, JeeRepository& content, const Clock& clock,
        QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    LoadState* loadState() { return &m_load; }
    RevisionQuestionList* questions() { return &m_questions; }
    bool empty() const { return m_empty; }
    bool canPractise() const { return m_canPractise; }
    bool busy() const { return m_busy; }

    // Reads the set and its questions again; a list on show stays until the new one is there.
    Q_INVOKABLE void runRefresh();
    QCoro::Task<void> refresh();

    // The card's change to the set, then a refresh, so the question leaves the list.
    Q_INVOKABLE void runToggleBookmark(const QString& questionId);
    QCoro::Task<void> toggleBookmark(QString questionId);
    Q_INVOKABLE void runRemove(const QString& questionId);
    QCoro::Task<void> remove(QString questionId);

    // Opens one quiz over the loaded questions by quizReady(); nothing while there are none.
    Q_INVOKABLE void runPracticeAll();

signals:
    void kindChanged();
    void emptyChanged();
    void canPractiseChanged();
    void busyChanged();
    void quizReady(QuizSessionModel* session);

private:
    QCoro::Task<SharedPicks<Question>> load() const;
    QCoro::Task<void> changeThenRefresh(std::function<QCoro::Task<void>()> change);
    void updateDerived();

    Kind m_kind;
    UserProgressProvider& m_progress;
    JeeRepository& m_content;
    const Clock& m_clock;
    LoadState m_load;
    RevisionQuestionList m_questions;
    bool m_empty = false;
    bool m_canPractise = false;
    bool m_busy = false;
};
