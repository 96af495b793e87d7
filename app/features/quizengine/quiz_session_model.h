#pragma once

#include "core/services/interstitial_ad_service.h"
#include "features/quizengine/models/quiz_config.h"
#include "features/quizengine/models/running_attempt.h"
#include "features/quizengine/question_time_ledger.h"
#include "features/quizengine/quiz_figures.h"
#include "features/quizengine/quiz_palette_filter_model.h"
#include "features/quizengine/quiz_palette_legend_model.h"
#include "features/quizengine/quiz_palette_model.h"
#include "features/quizengine/quiz_result_model.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Clock;
class JeeRepository;
class RunningAttemptStore;
class UserProgressProvider;

// The quiz's countdown beat; tests drive it by hand.
class QuizTicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
signals:
    void ticked();
};

// One tick a second.
class SecondTicker final : public QuizTicker {
public:
    explicit SecondTicker(QObject* parent = nullptr);
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

// One attempt at a quiz: answers, countdown, bookmarks and the one submission that scores,
// stores and hands the result on. While it runs, where it stands is kept in the running-attempt
// store, so that a lost window or process does not lose it.
class QuizSessionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the launch helpers")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int questionCount READ questionCount CONSTANT)
    Q_PROPERTY(QuizPaletteModel* palette READ palette CONSTANT)
    Q_PROPERTY(QuizPaletteLegendModel* paletteLegend READ paletteLegend CONSTANT)
    Q_PROPERTY(QuizPaletteFilterModel* paletteFilter READ paletteFilter CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE goTo NOTIFY currentIndexChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QString timeLabel READ timeLabel NOTIFY timeLabelChanged)
    Q_PROPERTY(bool lastMinute READ lastMinute NOTIFY lastMinuteChanged)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY answeredCountChanged)
    Q_PROPERTY(bool submitted READ submitted NOTIFY submittedChanged)
    Q_PROPERTY(QVariantMap currentQuestion READ currentQuestion NOTIFY currentQuestionChanged)
    Q_PROPERTY(int currentAnswer READ currentAnswer NOTIFY currentAnswerChanged)
    Q_PROPERTY(bool currentBookmarked READ currentBookmarked NOTIFY currentBookmarkedChanged)
    Q_PROPERTY(bool isFirst READ isFirst NOTIFY isFirstChanged)
    Q_PROPERTY(bool isLast READ isLast NOTIFY isLastChanged)
    Q_PROPERTY(QString submitPrompt READ submitPrompt NOTIFY submitPromptChanged)

public:
    // Seconds of countdown between two saves of the attempt; every answer, move and bookmark
    // saves at once.
    static constexpr int saveEverySeconds = 5;

    // `timeOnScreen` times each question while it is shown.
    QuizSessionModel(RunningAttempt attempt, UserProgressProvider& progress, JeeRepository& content, const Clock& clock,
        std::unique_ptr<QuizTicker> ticker, std::shared_ptr<RunningAttemptStore> store,
        QuestionTimeLedger::Clock timeOnScreen, QObject* parent = nullptr);
    ~QuizSessionModel() override;

    // The app's wiring: the progress holder, the content repository, the system clock, a
    // one-second timer and the signed-in student's running-attempt store (none while nobody is
    // signed in: then nothing is kept). QML owns the result.
    static QuizSessionModel* open(QuizConfig config);
    // Carries on an attempt kept from an earlier run.
    static QuizSessionModel* open(RunningAttempt attempt);

    const QuizConfig& config() const { return m_config; }
    const QuizFigures::Answers& answers() const { return m_answers; }
    // Where the attempt stands, as the store keeps it.
    RunningAttempt snapshot() const;
    InterstitialAdService& adService() { return m_ads; }

    QString title() const { return m_config.title; }
    int questionCount() const { return int(m_config.questions.size()); }
    QuizPaletteModel* palette() { return &m_palette; }
    QuizPaletteLegendModel* paletteLegend() { return &m_legend; }
    QuizPaletteFilterModel* paletteFilter() { return &m_filter; }
    // Seconds each question has been on screen so far, in quiz order.
    std::vector<qint64> questionSeconds() const { return m_ledger.seconds(); }
    int currentIndex() const { return m_currentIndex; }
    int remainingSeconds() const { return int(m_remainingSeconds); }
    QString timeLabel() const { return QuizFigures::timeLabel(m_remainingSeconds); }
    bool lastMinute() const { return m_remainingSeconds <= 60; }
    int answeredCount() const;
    bool submitted() const { return m_submitted; }
    QVariantMap currentQuestion() const;
    int currentAnswer() const; // -1 when none
    bool currentBookmarked() const;
    bool isFirst() const { return m_currentIndex == 0; }
    bool isLast() const { return m_currentIndex == questionCount() - 1; }
    QString submitPrompt() const;

    // Page start: the countdown begins, the attempt is kept and holds the window open, and, when
    // asked for, the ad preloads.
    Q_INVOKABLE void start();
    // The page is gone: the countdown stops, a running submission stores nothing, and an attempt
    // that was neither left nor submitted stays kept for the next run.
    Q_INVOKABLE void close();
    // The student gives the attempt up: nothing of it stays kept.
    Q_INVOKABLE void leave();
    Q_INVOKABLE void choose(int option);
    Q_INVOKABLE void clearResponse();
    Q_INVOKABLE void goTo(int index);
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // The exam hall's two buttons: "Save & Next" takes any mark for review off the question and
    // moves on; "Mark for Review & Next" puts the mark on and moves on, staying on the last
    // question. A marked question that has an answer is still scored.
    Q_INVOKABLE void saveAndNext();
    Q_INVOKABLE void markForReviewAndNext();
    Q_INVOKABLE void toggleBookmark();
    // False once submission has started: the attempt is being stored, so leaving is refused.
    Q_INVOKABLE bool canLeave() const { return !m_submitted; }
    // Asks the page, by leaveRequested(), to confirm leaving while that is still allowed.
    Q_INVOKABLE void requestLeave();
    // The quiz's keyboard: A–D and 1–4 choose an existing option, Left/Right move, Delete
    // clears, M marks for review and moves on, Escape asks to leave. Tells whether the key was
    // taken; none is once submitted.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void runSubmit();

    // One countdown step; at zero it submits.
    void tick();
    QCoro::Task<void> submit();

signals:
    // The quiz page has gone (left, or replaced by its result page).
    void closed();
    void currentIndexChanged();
    void remainingSecondsChanged();
    void timeLabelChanged();
    void lastMinuteChanged();
    void answeredCountChanged();
    void submittedChanged();
    void currentQuestionChanged();
    void currentAnswerChanged();
    void currentBookmarkedChanged();
    void isFirstChanged();
    void isLastChanged();
    void submitPromptChanged();
    void leaveRequested();
    // The attempt is stored (or storing failed); the page replaces itself with the result.
    void finished(QuizResultModel* result);

private:
    void setCurrentAnswer(std::optional<int> answer);
    void followBookmarks();
    void save();

    QuizConfig m_config;
    UserProgressProvider& m_progress;
    JeeRepository& m_content;
    const Clock& m_clock;
    std::unique_ptr<QuizTicker> m_ticker;
    std::shared_ptr<RunningAttemptStore> m_store;
    InterstitialAdService m_ads;
    QuizFigures::Answers m_answers;
    QuizPaletteModel m_palette;
    QuizPaletteLegendModel m_legend;
    QuizPaletteFilterModel m_filter;
    QuestionTimeLedger m_ledger;
    QMap<QString, bool> m_bookmarkChanges;
    qint64 m_remainingSeconds = 0;
    int m_currentIndex = 0;
    int m_ticksSinceSave = 0;
    bool m_started = false;
    bool m_submitted = false;
    bool m_left = false;
    bool m_closed = false;
    QuizResultModel::Ending m_ending = QuizResultModel::Ending::Submitted;
};
