/*
 * Exposes a finished attempt to QML through properties declared CONSTANT, which holds because
 * nothing reassigns the members after construction. The short getters read the stored result or
 * pass it to QuizFigures on each call. The two list models are members handed out by pointer: the
 * review works on its own copy of the questions and answers, and the slowest questions are built
 * from the review. C++ callers can also get at the raw result, questions and answers.
 */
#pragma once

#include "data/models/test_result.h"
#include "features/quizengine/quiz_figures.h"
#include "features/quizengine/quiz_review_model.h"
#include "features/quizengine/slowest_questions_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the result page and the answer review show of one finished attempt.
class QuizResultModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the quiz when it is submitted")
    Q_PROPERTY(QString resultId READ resultId CONSTANT)
    Q_PROPERTY(QString testTitle READ testTitle CONSTANT)
    Q_PROPERTY(QString scoreText READ scoreText CONSTANT)
    Q_PROPERTY(QString outOfText READ outOfText CONSTANT)
    Q_PROPERTY(QString percentileText READ percentileText CONSTANT)
    Q_PROPERTY(QString rankText READ rankText CONSTANT)
    Q_PROPERTY(QString scaleNote READ scaleNote CONSTANT)
    Q_PROPERTY(QString endNote READ endNote CONSTANT)
    Q_PROPERTY(QString accuracyText READ accuracyText CONSTANT)
    Q_PROPERTY(int correctCount READ correctCount CONSTANT)
    Q_PROPERTY(int wrongCount READ wrongCount CONSTANT)
    Q_PROPERTY(int unattemptedCount READ unattemptedCount CONSTANT)
    Q_PROPERTY(QString timeTakenText READ timeTakenText CONSTANT)
    Q_PROPERTY(bool showChart READ showChart CONSTANT)
    Q_PROPERTY(QVariantList chartBars READ chartBars CONSTANT)
    Q_PROPERTY(double chartBottom READ chartBottom CONSTANT)
    Q_PROPERTY(double chartTop READ chartTop CONSTANT)
    Q_PROPERTY(QuizReviewModel* reviewItems READ reviewItems CONSTANT)
    Q_PROPERTY(bool timed READ timed CONSTANT)
    Q_PROPERTY(QString timeOnCorrectText READ timeOnCorrectText CONSTANT)
    Q_PROPERTY(QString timeOnWrongText READ timeOnWrongText CONSTANT)
    Q_PROPERTY(QString timeOnUnattemptedText READ timeOnUnattemptedText CONSTANT)
    Q_PROPERTY(SlowestQuestionsModel* slowestQuestions READ slowestQuestions CONSTANT)

public:
    // How the attempt ended: the student submitted it, or the countdown reached zero.
    enum class Ending { Submitted, TimeUp };

    // The arguments are taken by value, so a caller that is done with them can move them in. Only
    // a caller whose countdown ran out has to name an ending.
    QuizResultModel(TestResult result, std::vector<Question> questions, QuizFigures::Answers answers,
        Ending ending = Ending::Submitted, QObject* parent = nullptr);

    // These three return references into this object, so a caller that may outlive the model has
    // to copy what it needs.
    const TestResult& result() const { return m_result; }
    const std::vector<Question>& questions() const { return m_questions; }
    const QuizFigures::Answers& answers() const { return m_answers; }

    QString resultId() const { return m_result.id; }
    QString testTitle() const { return m_result.testTitle; }
    QString scoreText() const;
    QString outOfText() const;
    QString percentileText() const;
    QString rankText() const;
    QString scaleNote() const { return QuizFigures::scaleNote(m_result.totalMarks); }
    // Said when the clock ended the attempt, so that a student does not wonder where the quiz went.
    QString endNote() const;
    QString accuracyText() const;
    int correctCount() const { return int(m_result.correctCount); }
    int wrongCount() const { return int(m_result.wrongCount); }
    int unattemptedCount() const { return int(m_result.unattempted); }
    QString timeTakenText() const;
    // An attempt with a single subject gives false, as one bar has nothing to be compared with.
    bool showChart() const { return m_result.subjectWiseScore.size() >= 2; }
    // One bar per subject in first-occurrence order: label, marks, colour.
    QVariantList chartBars() const;
    // Bottom and top come from the same marks as the bars, so the axis always fits what chartBars
    // returns for this result.
    double chartBottom() const { return QuizFigures::chartRange(m_result.subjectWiseScore).bottom; }
    double chartTop() const { return QuizFigures::chartRange(m_result.subjectWiseScore).top; }
    // Ownership stays here: the pointer is to a member and must be neither deleted nor used after
    // this object is gone.
    QuizReviewModel* reviewItems() { return &m_review; }
    // Whether the result holds the time of each question (older results do not).
    bool timed() const { return !m_result.questionSeconds.isEmpty(); }
    // The three times group the questions by the status the review gives them, and all are empty
    // when the attempt was not timed.
    QString timeOnCorrectText() const { return timeOnText(QuizReviewModel::Correct); }
    QString timeOnWrongText() const { return timeOnText(QuizReviewModel::Wrong); }
    QString timeOnUnattemptedText() const { return timeOnText(QuizReviewModel::Unattempted); }
    SlowestQuestionsModel* slowestQuestions() { return &m_slowest; }

private:
    QString timeOnText(QuizReviewModel::Status status) const;

    // Members are built in this order and destroyed in reverse. The review reads the result, the
    // questions and the answers, and the slowest questions take the review, so each must stay
    // below what it is built from.
    TestResult m_result;
    std::vector<Question> m_questions;
    QuizFigures::Answers m_answers;
    Ending m_ending;
    QuizReviewModel m_review;
    SlowestQuestionsModel m_slowest;
};
