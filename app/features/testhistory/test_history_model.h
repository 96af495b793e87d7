#pragma once

#include "core/utils/load_state.h"
#include "features/testhistory/score_trend_model.h"
#include "features/testhistory/test_results_list_model.h"
#include "features/testhistory/weak_chapters_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class JeeRepository;
class UserProgressProvider;

// "My Test History": every stored result under the score trend and the weakest chapters. The
// results and the trend follow the progress holder; the weakest chapters are worked out once,
// from the error log as it was when the page opened.
class TestHistoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The progress holder's load, which the page waits for.
    Q_PROPERTY(LoadState* load READ load CONSTANT)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY hasResultsChanged)
    Q_PROPERTY(TestResultsListModel* results READ results CONSTANT)
    Q_PROPERTY(ScoreTrendModel* trend READ trend CONSTANT)
    Q_PROPERTY(WeakChaptersModel* weakChapters READ weakChapters CONSTANT)
    Q_PROPERTY(LoadState* weakChaptersLoad READ weakChaptersLoad CONSTANT)
    // The card shows only with entries; while loading, after a failure or when empty it is absent.
    Q_PROPERTY(bool showsWeakChapters READ showsWeakChapters NOTIFY showsWeakChaptersChanged)

public:
    explicit TestHistoryModel(QObject* parent = nullptr);
    TestHistoryModel(UserProgressProvider& progress, JeeRepository& content, QObject* parent = nullptr);

    LoadState* load() { return &m_load; }
    bool hasResults() const;
    TestResultsListModel* results() { return &m_results; }
    ScoreTrendModel* trend() { return &m_trend; }
    WeakChaptersModel* weakChapters() { return &m_weakChapters; }
    LoadState* weakChaptersLoad() { return &m_weakChaptersLoad; }
    bool showsWeakChapters() const;

    // Waits for the progress, then works out the weakest chapters the first time it is there.
    Q_INVOKABLE void runOpen();
    QCoro::Task<void> open();

signals:
    void hasResultsChanged();
    void showsWeakChaptersChanged();

private:
    QCoro::Task<void> findWeakChapters();

    UserProgressProvider& m_progress;
    JeeRepository& m_content;
    LoadState m_load;
    TestResultsListModel m_results;
    ScoreTrendModel m_trend;
    WeakChaptersModel m_weakChapters;
    LoadState m_weakChaptersLoad;
    bool m_weakChaptersStarted = false;
};
