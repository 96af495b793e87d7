#pragma once

#include "core/utils/load_state.h"
#include "features/mocktest/auto_exam_card.h"
#include "features/mocktest/past_daily_model.h"
#include "features/quizengine/quiz_session_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AutoExamService;
class Clock;
class UserProgressProvider;

// The generated exams page: today's set, an instant exam made on request, and the sets of the
// six days before. The daily sets are made once per page; scores follow every new result.
class DailyPracticeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(AutoExamCard* today READ today CONSTANT)
    Q_PROPERTY(PastDailyModel* pastDays READ pastDays CONSTANT)
    Q_PROPERTY(QString nextRefreshLabel READ nextRefreshLabel NOTIFY nextRefreshLabelChanged)
    // [{ value, label }]: the instant exam's subject choices, and its sizes [10, 15, 30].
    Q_PROPERTY(QVariantList subjectChoices READ subjectChoices CONSTANT)
    Q_PROPERTY(QVariantList countChoices READ countChoices CONSTANT)
    Q_PROPERTY(QString selectedSubject READ selectedSubject WRITE setSelectedSubject NOTIFY selectedSubjectChanged)
    Q_PROPERTY(int selectedCount READ selectedCount WRITE setSelectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(bool weakChaptersOnly READ weakChaptersOnly WRITE setWeakChaptersOnly NOTIFY weakChaptersOnlyChanged)
    // The weak-chapter switch is offered only while the error log holds something.
    Q_PROPERTY(bool weakSwitchOffered READ weakSwitchOffered NOTIFY weakSwitchOfferedChanged)
    // Up from the press of "Prepare & Start Now" until the instant quiz's page has gone.
    Q_PROPERTY(bool generating READ generating NOTIFY generatingChanged)

public:
    explicit DailyPracticeModel(QObject* parent = nullptr);
    DailyPracticeModel(
        AutoExamService& exams, UserProgressProvider& progress, const Clock& clock, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    AutoExamCard* today() { return &m_today; }
    PastDailyModel* pastDays() { return &m_pastDays; }
    QString nextRefreshLabel() const { return m_nextRefreshLabel; }
    static QVariantList subjectChoices();
    static QVariantList countChoices();
    QString selectedSubject() const { return m_selectedSubject; }
    void setSelectedSubject(const QString& subject);
    int selectedCount() const { return m_selectedCount; }
    void setSelectedCount(int count);
    bool weakChaptersOnly() const { return m_weakChaptersOnly; }
    void setWeakChaptersOnly(bool weakOnly);
    bool weakSwitchOffered() const;
    bool generating() const { return m_generating; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();
    // Makes an instant exam and, when it has questions, hands its quiz out by quizReady().
    Q_INVOKABLE void runGenerateAndStartCustom();
    QCoro::Task<void> generateAndStartCustom();

signals:
    void nextRefreshLabelChanged();
    void selectedSubjectChanged();
    void selectedCountChanged();
    void weakChaptersOnlyChanged();
    void weakSwitchOfferedChanged();
    void generatingChanged();
    void quizReady(QuizSessionModel* session);
    void message(const QString& text);

private:
    void followScores();
    void redrawRefreshLabel();

    AutoExamService& m_exams;
    UserProgressProvider& m_progress;
    const Clock& m_clock;
    LoadState m_load;
    AutoExamCard m_today { AutoExamCard::Kind::Today, false };
    PastDailyModel m_pastDays;
    QString m_nextRefreshLabel;
    QString m_selectedSubject = QStringLiteral("all");
    int m_selectedCount = 15;
    bool m_weakChaptersOnly = false;
    bool m_generating = false;
};
