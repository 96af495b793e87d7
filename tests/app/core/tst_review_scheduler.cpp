/*
 * Checks how spaced review moves a card: the gap to the next review, the ease that stretches it,
 * and the due day. The first tests drive single cards through ReviewScheduler, which is built with
 * the day of the review, so each step in a run needs a new scheduler. The later ones follow an
 * attempt: reviewedAnswers turns chosen options into outcomes, qualityOf turns outcomes into
 * grades, and afterAnswers applies them to a schedule held by question id. Every date is counted
 * from one fixed day, so results do not depend on when the tests run.
 */
#include "core/review/review_scheduler.h"

#include <QtTest>
#include <cmath>

namespace {

const QDate monday(2026, 3, 2);

// Fills in just the id, the four options and the right index; the other fields keep their
// defaults.
Question question(const QString& id, int correctIndex)
{
    Question made;
    made.id = id;
    made.options = { QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("s") };
    made.correctIndex = correctIndex;
    return made;
}

} // namespace

// SM-2 over the error log: its published gaps and ease formula, the floor of the ease, the
// restart after a lapse, and how an attempt's answers reach the cards.
class ReviewSchedulerTest : public QObject {
    Q_OBJECT

private slots:
    // Each review is taken on the day the card falls due, with the same grade every time.
    void gapsFollowThePublishedSequence_data()
    {
        QTest::addColumn<double>("easiness");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QList<int>>("intervals");
        QTest::addColumn<double>("finalEasiness");
        // The textbook run: the ease stays 2.5, 15 × 2.5 = 37.5 rounds to 38, 237.5 to 238.
        QTest::newRow("correct, ease 2.5") << 2.5 << 4 << QList<int> { 1, 6, 15, 38, 95, 238 } << 2.5;
        // Each gap grows by the ease the card had before the answer: 6 × 2.7, then 16 × 2.8.
        QTest::newRow("perfect, ease rising") << 2.5 << 5 << QList<int> { 1, 6, 16, 45 } << 2.9;
        // The ease drops by 0.14 a review: 2.36, 2.22, 2.08, 1.94. The third gap is 6 × 2.22 =
        // 13.32, so 13, and the fourth is 13 × 2.08 = 27.04, so 27.
        QTest::newRow("hard, ease falling") << 2.5 << 3 << QList<int> { 1, 6, 13, 27 } << 1.94;
        // Gaps still grow at the lowest ease, and each is computed from the rounded one before: 6
        // × 1.3 = 7.8 gives 8, 8 × 1.3 = 10.4 gives 10, then 13.
        QTest::newRow("correct at the floor") << 1.3 << 4 << QList<int> { 1, 6, 8, 10, 13 } << 1.3;
    }
    void gapsFollowThePublishedSequence()
    {
        QFETCH(double, easiness);
        QFETCH(int, quality);
        QFETCH(QList<int>, intervals);
        QFETCH(double, finalEasiness);
        ReviewCard card;
        card.easiness = easiness;
        QDate day = monday;
        for (int step = 0; step < intervals.size(); ++step) {
            // The returned card is fed into the next step, so an error in repetitions, gap or ease
            // carries on into the later gaps.
            card = ReviewScheduler(day).reviewed(card, quality);
            QCOMPARE(card.repetitions, step + 1);
            QCOMPARE(card.intervalDays, intervals[step]);
            QCOMPARE(card.due, day.addDays(intervals[step]));
            day = card.due;
        }
        // For doubles QCOMPARE allows a tiny relative difference, which repeated steps such as 2.5
        // - 4 × 0.14 need.
        QCOMPARE(card.easiness, finalEasiness);
    }

    void theEaseFollowsTheFormulaAndNeverFallsBelowItsFloor_data()
    {
        QTest::addColumn<double>("easiness");
        QTest::addColumn<int>("quality");
        QTest::addColumn<double>("next");
        // From 2.5, the grades 5 down to 0 change the ease by +0.1, 0, -0.14, -0.32, -0.54 and
        // -0.8.
        QTest::newRow("q5") << 2.5 << 5 << 2.6;
        QTest::newRow("q4") << 2.5 << 4 << 2.5;
        QTest::newRow("q3") << 2.5 << 3 << 2.36;
        QTest::newRow("q2") << 2.5 << 2 << 2.18;
        QTest::newRow("q1") << 2.5 << 1 << 1.96;
        QTest::newRow("q0") << 2.5 << 0 << 1.7;
        QTest::newRow("just above the floor") << 1.5 << 3 << 1.36;
        // 1.4 - 0.54 would be 0.86, so the result is raised to 1.3.
        QTest::newRow("would fall below") << 1.4 << 1 << 1.3;
        QTest::newRow("at the floor, hard") << 1.3 << 3 << 1.3;
        // The floor does not hold a card down: a perfect answer lifts it again by 0.1.
        QTest::newRow("at the floor, perfect") << 1.3 << 5 << 1.4;
    }
    void theEaseFollowsTheFormulaAndNeverFallsBelowItsFloor()
    {
        QFETCH(double, easiness);
        QFETCH(int, quality);
        QFETCH(double, next);
        QCOMPARE(ReviewScheduler::nextEasiness(easiness, quality), next);
    }

    // A grade below 3 starts the run over from a one-day gap, with the lowered ease, which then
    // shapes the gaps of the new run.
    void aLapseStartsTheRunOver_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<double>("easiness");
        QTest::newRow("wrong") << 1 << 1.96;
        QTest::newRow("blackout") << 0 << 1.7;
        QTest::newRow("nearly") << 2 << 2.18;
    }
    void aLapseStartsTheRunOver()
    {
        QFETCH(int, quality);
        QFETCH(double, easiness);
        // The fields are repetitions, gap in days, ease and due day: a card three reviews into its
        // run.
        const ReviewCard learnt { 3, 15, 2.5, monday };
        const ReviewCard lapsed = ReviewScheduler(monday).reviewed(learnt, quality);
        QCOMPARE(lapsed.repetitions, 0);
        QCOMPARE(lapsed.intervalDays, 1);
        QCOMPARE(lapsed.due, monday.addDays(1));
        QCOMPARE(lapsed.easiness, easiness);

        // Grade 4 leaves the ease unchanged, so the value lowered by the lapse reaches the third
        // review intact.
        const ReviewCard once = ReviewScheduler(lapsed.due).reviewed(lapsed, 4);
        const ReviewCard twice = ReviewScheduler(once.due).reviewed(once, 4);
        const ReviewCard thrice = ReviewScheduler(twice.due).reviewed(twice, 4);
        // The third gap is where the ease first counts: 6 × 1.96 = 11.76 gives 12, 6 × 1.7 = 10.2
        // gives 10 and 6 × 2.18 = 13.08 gives 13. The extra parentheses keep the commas of the
        // lists from splitting the macro's arguments.
        QCOMPARE((QList<int> { once.intervalDays, twice.intervalDays, thrice.intervalDays }),
            (QList<int> { 1, 6, int(std::lround(6 * easiness)) }));
    }

    void outcomesMapToGrades()
    {
        QCOMPARE(ReviewScheduler::qualityOf(AnswerOutcome::Correct).value_or(-1), 4);
        QCOMPARE(ReviewScheduler::qualityOf(AnswerOutcome::Wrong).value_or(-1), 1);
        // No answer means no grade, which is different from a grade of 0: that would reset the
        // card.
        QVERIFY(!ReviewScheduler::qualityOf(AnswerOutcome::Unattempted));
    }

    void aCardIsDueOnItsDayAndAfter_data()
    {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<bool>("isDue");
        // A default QDate is null; such a card counts as due at once.
        QTest::newRow("never scheduled") << QDate() << true;
        QTest::newRow("overdue") << monday.addDays(-3) << true;
        QTest::newRow("today") << monday << true;
        QTest::newRow("tomorrow") << monday.addDays(1) << false;
    }
    void aCardIsDueOnItsDayAndAfter()
    {
        QFETCH(QDate, due);
        QFETCH(bool, isDue);
        ReviewCard card;
        card.due = due;
        QCOMPARE(ReviewScheduler(monday).isDue(card), isDue);
    }

    void anAttemptsAnswersAreOutcomesByQuestion()
    {
        const std::vector<Question> questions { question("a", 0), question("b", 2), question("c", 1), question("d", 3) };
        // The last question has no slot at all, as if the answers were cut short.
        const std::vector<std::optional<int>> answers { 0, 1, std::nullopt };
        const QList<ReviewedAnswer> reviewed = reviewedAnswers(questions, answers);
        // The result has one entry per question, not per answer, so the missing fourth slot must
        // be neither dropped nor read out of bounds.
        QCOMPARE(reviewed.size(), 4);
        const QList<AnswerOutcome> expected { AnswerOutcome::Correct, AnswerOutcome::Wrong, AnswerOutcome::Unattempted,
            AnswerOutcome::Unattempted };
        for (int index = 0; index < reviewed.size(); ++index) {
            QCOMPARE(reviewed[index].questionId, questions[std::size_t(index)].id);
            QVERIFY2(reviewed[index].outcome == expected[index], qPrintable(reviewed[index].questionId));
        }
    }

    // Only logged questions have cards; an unanswered one keeps its card as it was.
    void answersMoveTheCardsOfLoggedQuestionsOnly_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<bool>("hadCard");
        QTest::addColumn<int>("repetitions");
        QTest::addColumn<int>("interval");
        QTest::addColumn<double>("easiness");
        QTest::addColumn<bool>("hasCard");
        // Outcomes travel through the table as int and are cast back to AnswerOutcome where the
        // answer is built.
        const int correct = int(AnswerOutcome::Correct);
        const int wrong = int(AnswerOutcome::Wrong);
        const int skipped = int(AnswerOutcome::Unattempted);
        // The card held before the attempt: { 2 repetitions, 6 days, ease 2.5 }.
        QTest::newRow("correct, carded") << correct << true << true << 3 << 15 << 2.5 << true;
        QTest::newRow("wrong, carded") << wrong << true << true << 0 << 1 << 1.96 << true;
        QTest::newRow("unattempted, carded") << skipped << true << true << 2 << 6 << 2.5 << true;
        // Just logged, or logged before cards were kept: it starts from a fresh card.
        QTest::newRow("wrong, no card yet") << wrong << true << false << 0 << 1 << 1.96 << true;
        QTest::newRow("correct, no card yet") << correct << true << false << 1 << 1 << 2.5 << true;
        // Skipping a question does not create a card. The test returns before it reads the numbers
        // of such a row.
        QTest::newRow("unattempted, no card yet") << skipped << true << false << 0 << 0 << 2.5 << false;
        QTest::newRow("correct, not logged") << correct << false << false << 0 << 0 << 2.5 << false;
    }
    void answersMoveTheCardsOfLoggedQuestionsOnly()
    {
        QFETCH(int, outcome);
        QFETCH(bool, logged);
        QFETCH(bool, hadCard);
        QFETCH(int, repetitions);
        QFETCH(int, interval);
        QFETCH(double, easiness);
        QFETCH(bool, hasCard);
        // This card is overdue and its question is logged, but it is not among the answers, so it
        // has to come out unchanged.
        const ReviewCard other { 1, 1, 2.2, monday.addDays(-1) };
        ReviewSchedule before { { QStringLiteral("other"), other } };
        const ReviewCard held { 2, 6, 2.5, monday };
        if (hadCard)
            before.insert(QStringLiteral("q"), held);
        const QStringList log = logged ? QStringList { "other", "q" } : QStringList { "other" };

        const ReviewSchedule after
            = ReviewScheduler(monday).afterAnswers(before, log, { { QStringLiteral("q"), AnswerOutcome(outcome) } });

        QCOMPARE(after.value(QStringLiteral("other")), other);
        QCOMPARE(after.contains(QStringLiteral("q")), hasCard);
        // value() would hand back a default card for a missing key, so the comparisons below make
        // sense only when the card exists.
        if (!hasCard)
            return;
        const ReviewCard card = after.value(QStringLiteral("q"));
        QCOMPARE(card.repetitions, repetitions);
        QCOMPARE(card.intervalDays, interval);
        QCOMPARE(card.easiness, easiness);
        // An unattempted question keeps its old due day; an answered one is due its new gap after
        // the day of the attempt.
        QCOMPARE(card.due, outcome == int(AnswerOutcome::Unattempted) ? held.due : monday.addDays(interval));
    }
};

QTEST_APPLESS_MAIN(ReviewSchedulerTest)
#include "tst_review_scheduler.moc"
