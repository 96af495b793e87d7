#pragma once

#include "core/utils/load_state.h"
#include "features/crashcourse/crash_course_days_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class JeeRepository;
class UserProgressProvider;

// The crash-course page: the plan loaded once, each day ticked through the progress holder, and
// how many days are done.
class CrashCourseModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(CrashCourseDaysModel* days READ days CONSTANT)
    // "{done} / {total} days"; follows the done days and the plan.
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    // done ÷ total held within 0..1; 0 for an empty plan.
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY progressFractionChanged)

public:
    explicit CrashCourseModel(QObject* parent = nullptr);
    CrashCourseModel(JeeRepository& repository, UserProgressProvider& progress, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    CrashCourseDaysModel* days() { return &m_days; }
    QString progressText() const { return m_progressText; }
    double progressFraction() const { return m_progressFraction; }

    // Started when the page is made; "Try again" runs it again.
    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

    // A done day becomes not done and the other way round.
    Q_INVOKABLE void runToggleDay(int day);

signals:
    void progressTextChanged();
    void progressFractionChanged();

private:
    void updateProgress();

    JeeRepository& m_repository;
    UserProgressProvider& m_progress;
    LoadState m_load;
    CrashCourseDaysModel m_days;
    qsizetype m_planSize = 0;
    QString m_progressText;
    double m_progressFraction = 0;
};
