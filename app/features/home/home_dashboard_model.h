#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;
class JeeRepository;
class UserProgressProvider;

// What the Home tab shows besides its shortcuts: the greeting, the two exam countdowns, syllabus
// coverage, the three progress figures and the reviews due today. Only the chapter total is kept; the rest is read from
// the progress holder whenever it changes.
class HomeDashboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString greeting READ greeting NOTIFY greetingChanged)
    Q_PROPERTY(QString mainExamCountdown READ mainExamCountdown NOTIFY mainExamCountdownChanged)
    Q_PROPERTY(QString advancedExamCountdown READ advancedExamCountdown NOTIFY advancedExamCountdownChanged)
    Q_PROPERTY(int chapterCount READ chapterCount NOTIFY chapterCountChanged)
    Q_PROPERTY(QString coverageText READ coverageText NOTIFY coverageTextChanged)
    Q_PROPERTY(double coverageFraction READ coverageFraction NOTIFY coverageFractionChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY streakTextChanged)
    Q_PROPERTY(QString averageScoreText READ averageScoreText NOTIFY averageScoreTextChanged)
    Q_PROPERTY(QString testsTakenText READ testsTakenText NOTIFY testsTakenTextChanged)
    // The error log's questions due for review today.
    Q_PROPERTY(int dueReviewCount READ dueReviewCount NOTIFY dueReviewCountChanged)
    Q_PROPERTY(QString dueReviewsText READ dueReviewsText NOTIFY dueReviewsTextChanged)

public:
    explicit HomeDashboardModel(QObject* parent = nullptr);
    HomeDashboardModel(
        const UserProgressProvider& progress, JeeRepository& content, const Clock& clock, QObject* parent = nullptr);

    QString greeting() const;
    // Read from the clock each time, so a page drawn again after midnight counts a day less.
    QString mainExamCountdown() const;
    QString advancedExamCountdown() const;
    int chapterCount() const { return m_chapterCount; }
    QString coverageText() const;
    double coverageFraction() const;
    QString streakText() const;
    QString averageScoreText() const;
    QString testsTakenText() const;
    // Read from the clock each time, like the countdowns.
    int dueReviewCount() const;
    QString dueReviewsText() const;

    // The page calls this when it is shown again, to re-read the countdowns and what is due.
    Q_INVOKABLE void refreshCountdowns();
    // Asks the content for every chapter once; the total stays 0 until the answer arrives.
    Q_INVOKABLE void runLoadChapters();
    QCoro::Task<void> loadChapters();

signals:
    void greetingChanged();
    void mainExamCountdownChanged();
    void advancedExamCountdownChanged();
    void chapterCountChanged();
    void coverageTextChanged();
    void coverageFractionChanged();
    void streakTextChanged();
    void averageScoreTextChanged();
    void testsTakenTextChanged();
    void dueReviewCountChanged();
    void dueReviewsTextChanged();

private:
    void notifyCoverage();
    void notifyDueReviews();
    int revisedCount() const;

    const UserProgressProvider& m_progress;
    JeeRepository& m_content;
    const Clock& m_clock;
    int m_chapterCount = 0;
    bool m_chaptersAsked = false;
};
