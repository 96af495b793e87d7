/*
 * Checks the figures and texts that QuizResultModel, QuizFigures and QuestionTimes derive from a
 * finished quiz, along with the two list models the result model exposes. The helpers build small
 * questions and results in memory, each test passes them to a model or a formatting function, and
 * the output is compared with exact strings and numbers. Qt Test pairs a slot ending in _data with
 * the slot of the same name and runs the latter once for each row, so the two names must change
 * together. No state is shared between tests, so their order does not matter.
 */
#include "features/quizengine/question_times.h"
#include "features/quizengine/quiz_figures.h"
#include "features/quizengine/quiz_result_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

// The three options become A, B and C, and the right one is always index 1, so B. An answer of 1
// is therefore correct, 0 or 2 is wrong and nullopt is unattempted; the expected values further
// down rely on this. The id doubles as the question text.
Question question(const QString& id, const QString& subjectId, const QString& explanation = {})
{
    Question q;
    q.id = id;
    q.subjectId = subjectId;
    q.text = id;
    q.options = { "w", "x", "y" };
    q.correctIndex = 1;
    q.explanation = explanation;
    return q;
}

// Sets just the ids, title, counts and subject scores. A test that needs a score, total, rank or
// question times must fill them in on the returned result before building a model from it.
TestResult resultWith(QuizFigures::SubjectScores subjects, qint64 correct = 0, qint64 wrong = 0)
{
    TestResult result;
    result.id = QStringLiteral("t-1");
    result.testId = QStringLiteral("t");
    result.testTitle = QStringLiteral("T");
    result.correctCount = correct;
    result.wrongCount = wrong;
    result.subjectWiseScore = std::move(subjects);
    return result;
}

} // namespace

// The figures of the result page and the answer review.
class QuizResultsTest : public QObject {
    Q_OBJECT

private slots:
    void accuracy_data()
    {
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<qint64>("wrong");
        QTest::addColumn<QString>("text");
        // The qint64 casts are needed because a streamed value must have exactly the type its
        // column was declared with, and a plain 0 would be an int. With nothing attempted there is
        // nothing to divide by, and the text must still be 0%.
        QTest::newRow("none attempted") << qint64(0) << qint64(0) << "0%";
        QTest::newRow("all right") << qint64(3) << qint64(0) << "100%";
        // 2 of 3 attempted is 66.67 percent, so the text rounds to the nearest whole number;
        // truncation would give 66%.
        QTest::newRow("two of three") << qint64(2) << qint64(1) << "67%";
        QTest::newRow("all wrong") << qint64(0) << qint64(5) << "0%";
    }
    void accuracy()
    {
        QFETCH(qint64, correct);
        QFETCH(qint64, wrong);
        QFETCH(QString, text);
        QCOMPARE(QuizFigures::accuracyText(correct, wrong), text);
    }

    void timeTaken_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // 125 s is 2 * 60 + 5, and the seconds get no leading zero.
        QTest::newRow("no padding") << qint64(125) << "2m 5s";
        QTest::newRow("zero") << qint64(0) << "0m 0s";
        // Minutes do not roll over into hours: 10800 / 60 stays 180m.
        QTest::newRow("three hours") << qint64(10800) << "180m 0s";
    }
    void timeTaken()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(QuizFigures::timeTakenText(seconds), text);
    }

    void chartRange_data()
    {
        QTest::addColumn<QuizFigures::SubjectScores>("scores");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        // Zero scores must still give an axis with some height, here from -3.2 to 8.
        QTest::newRow("all zero") << QuizFigures::SubjectScores { { "physics", 0.0 }, { "maths", 0.0 } } << -3.2 << 8.0;
        // The best score is just 2, yet the top is 9: it follows the largest magnitude, 5, plus 4.
        // The next row fits the same pattern with 40 + 4 = 44.
        QTest::newRow("minus five") << QuizFigures::SubjectScores { { "physics", -5.0 }, { "maths", 2.0 } } << -3.5
                                    << 9.0;
        QTest::newRow("forty") << QuizFigures::SubjectScores { { "physics", 40.0 }, { "chemistry", -12.0 } } << -14.0
                               << 44.0;
    }
    void chartRange()
    {
        QFETCH(QuizFigures::SubjectScores, scores);
        QFETCH(double, bottom);
        QFETCH(double, top);
        QuizResultModel model(resultWith(scores), {}, {});
        // QCOMPARE compares doubles with a tolerance, so small rounding errors in values such as
        // -3.2 do not fail the test.
        QCOMPARE(model.chartBottom(), bottom);
        QCOMPARE(model.chartTop(), top);
    }

    void theChartShowsFromTwoSubjectsInFirstOccurrenceOrder()
    {
        QuizResultModel single(resultWith({ { "physics", 8.0 } }), {}, {});
        QVERIFY(!single.showChart());

        // The input is neither alphabetical nor ordered by marks, so a model that sorted its bars
        // either way would fail the label check below.
        QuizResultModel three(resultWith({ { "maths", -2.0 }, { "physics", 8.0 }, { "biology", 1.0 } }), {}, {});
        QVERIFY(three.showChart());
        QStringList labels;
        QStringList colours;
        for (const QVariant& bar : three.chartBars()) {
            labels.append(bar.toMap().value("label").toString());
            colours.append(bar.toMap().value("color").value<QColor>().name());
        }
        // The parentheses around the list are required: the preprocessor does not treat braces as
        // grouping, so the commas inside would otherwise split it into extra macro arguments.
        QCOMPARE(labels, (QStringList { "Maths", "Physics", "Biology" }));
        QCOMPARE(colours, (QStringList { "#d1481e", "#2e6fe0", "#1a3c8e" }));
        QCOMPARE(three.chartBars().first().toMap().value("marks").toDouble(), -2.0);
    }

    void summaryTexts()
    {
        // Nothing correct and three wrong gives a negative score and 0% accuracy, which checks
        // that the minus sign survives formatting.
        TestResult result = resultWith({ { "physics", -3.0 } }, 0, 3);
        result.score = -3.0;
        result.totalMarks = 12.0;
        result.percentile = 94.5;
        result.allIndiaRank = 5501;
        result.unattempted = 0;
        result.timeTakenSeconds = 125;
        QuizResultModel model(result, {}, {});
        QCOMPARE(model.scoreText(), QStringLiteral("-3"));
        QCOMPARE(model.outOfText(), QStringLiteral("out of 12 marks"));
        // The percentile is padded to two decimals, while the whole score and total above drop
        // theirs.
        QCOMPARE(model.percentileText(), QStringLiteral("94.50"));
        // The rank is printed without a thousands separator.
        QCOMPARE(model.rankText(), QStringLiteral("#5501"));
        QCOMPARE(model.accuracyText(), QStringLiteral("0%"));
        QCOMPARE(model.timeTakenText(), QStringLiteral("Time taken: 2m 5s"));
    }

    // A drill's percentile and rank are read as if it were a full paper, and the page says so.
    void theScaleNoteAppearsBelowAFullPaper_data()
    {
        QTest::addColumn<double>("totalMarks");
        QTest::addColumn<QString>("note");
        QTest::newRow("a chapter drill") << 44.0 << "Estimated as if scaled to a full 300-mark paper";
        QTest::newRow("a full paper") << 300.0 << "";
        // A total above 300 gets the note too, so the condition cannot be narrowed to totals under
        // 300 without failing this row.
        QTest::newRow("an advanced paper") << 360.0 << "Estimated as if scaled to a full 300-mark paper";
    }
    void theScaleNoteAppearsBelowAFullPaper()
    {
        QFETCH(double, totalMarks);
        QFETCH(QString, note);
        TestResult result = resultWith({ { "physics", 21.0 } }, 6, 3);
        result.totalMarks = totalMarks;
        QuizResultModel model(result, {}, {});
        QCOMPARE(model.scaleNote(), note);
    }

    void durationText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // Unlike QuizFigures::timeTakenText, which gives "0m 0s" for zero, this format leaves out
        // the minutes below 60 s. From 60 s on it keeps the seconds even when they are 0.
        QTest::newRow("none") << qint64(0) << "0s";
        QTest::newRow("under a minute") << qint64(45) << "45s";
        QTest::newRow("a whole minute") << qint64(60) << "1m 0s";
        QTest::newRow("minutes and seconds") << qint64(72) << "1m 12s";
        // 3725 s is 62 * 60 + 5, again with no hours.
        QTest::newRow("past an hour") << qint64(3725) << "62m 5s";
    }
    void durationText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(QuestionTimes::durationText(seconds), text);
    }

    // Time on correct, wrong and unattempted questions, and the five slowest with their verdicts.
    void timeFigures_data()
    {
        QTest::addColumn<QuizFigures::Answers>("answers");
        QTest::addColumn<TestResult::QuestionSeconds>("times");
        QTest::addColumn<QStringList>("totals");  // on correct, wrong, unattempted
        QTest::addColumn<QStringList>("slowest"); // number|time|verdict
        QTest::addColumn<QStringList>("reviewTimes");

        // Seven questions, the right option always B (1).
        const QuizFigures::Answers mixed { 1, 0, std::nullopt, 1, 2, std::nullopt, 1 };
        // Correct is q1, q4 and q7: 30 + 72 + 200 = 302 s, or 5m 2s. Wrong is q2 and q5: 95 + 30 =
        // 125 s. Unattempted is q3 and q6: 0 + 12 = 12 s. The slowest list drops q6 and q3 as
        // sixth and seventh, and the tie at 30 s keeps question order, Q1 before Q5. The recorded
        // zero of q3 shows as "0s" in the review.
        QTest::newRow("seven timed") << mixed
                                     << TestResult::QuestionSeconds { { "q1", 30 }, { "q2", 95 }, { "q3", 0 },
                                            { "q4", 72 }, { "q5", 30 }, { "q6", 12 }, { "q7", 200 } }
                                     << QStringList { "5m 2s", "2m 5s", "12s" }
                                     << QStringList { "Q7|3m 20s|Correct", "Q2|1m 35s|Wrong",
                                            "Q4|1m 12s|Correct", "Q1|30s|Correct", "Q5|30s|Wrong" }
                                     << QStringList { "30s", "1m 35s", "0s", "1m 12s", "30s", "12s",
                                            "3m 20s" };
        QTest::newRow("fewer than five") << QuizFigures::Answers { std::nullopt, 1 }
                                         << TestResult::QuestionSeconds { { "q1", 9 }, { "q2", 61 } }
                                         << QStringList { "1m 1s", "0s", "9s" }
                                         << QStringList { "Q2|1m 1s|Correct", "Q1|9s|Unattempted" }
                                         << QStringList { "9s", "1m 1s" };
        // A question the record holds no time of is left out, not read as 0 s.
        QTest::newRow("one question untimed")
            << QuizFigures::Answers { 1, 0, 1 } << TestResult::QuestionSeconds { { "q1", 5 }, { "q3", 8 } }
            << QStringList { "13s", "0s", "0s" } << QStringList { "Q3|8s|Correct", "Q1|5s|Correct" }
            << QStringList { "5s", "", "8s" };
        // With no times at all the totals are blank, whereas one missing time in the row above
        // still leaves its total at "0s". An empty text means unknown, and "0s" means a sum or a
        // record of zero.
        QTest::newRow("stored before times were kept")
            << QuizFigures::Answers { 1, 0, std::nullopt } << TestResult::QuestionSeconds {}
            << QStringList { "", "", "" } << QStringList {} << QStringList { "", "", "" };
    }
    void timeFigures()
    {
        QFETCH(QuizFigures::Answers, answers);
        QFETCH(TestResult::QuestionSeconds, times);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, slowest);
        QFETCH(QStringList, reviewTimes);
        std::vector<Question> questions;
        // Ids run from q1 upwards because the times in the data rows are keyed by question id; a
        // different scheme here would leave the questions untimed.
        for (std::size_t n = 1; n <= answers.size(); ++n)
            questions.push_back(question(QStringLiteral("q%1").arg(n), "physics"));
        TestResult result = resultWith({ { "physics", 0.0 } });
        result.questionSeconds = times;
        QuizResultModel model(result, questions, answers);

        QCOMPARE(model.timed(), !times.isEmpty());
        QCOMPARE((QStringList { model.timeOnCorrectText(), model.timeOnWrongText(), model.timeOnUnattemptedText() }),
            totals);
        SlowestQuestionsModel* slow = model.slowestQuestions();
        // The tester checks the model against Qt's item model rules on construction and on later
        // signals. In Fatal mode a violation aborts the whole test program instead of failing one
        // row.
        QAbstractItemModelTester tester(slow, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QStringList rows;
        for (int row = 0; row < slow->rowCount(); ++row) {
            const QModelIndex entry = slow->index(row);
            rows.append(entry.data(SlowestQuestionsModel::NumberRole).toString() + QLatin1Char('|')
                + entry.data(SlowestQuestionsModel::TimeTextRole).toString() + QLatin1Char('|')
                + entry.data(SlowestQuestionsModel::VerdictRole).toString());
            // The verdict text and the numeric status are separate roles, so this makes sure they
            // agree. The status uses the enum of QuizReviewModel, which both lists share.
            const auto status = QuizReviewModel::Status(entry.data(SlowestQuestionsModel::StatusRole).toInt());
            QCOMPARE(QuizReviewModel::statusText(status), entry.data(SlowestQuestionsModel::VerdictRole).toString());
        }
        QCOMPARE(rows, slowest);
        QStringList review;
        for (int row = 0; row < model.reviewItems()->rowCount(); ++row)
            review.append(model.reviewItems()->index(row).data(QuizReviewModel::TimeTextRole).toString());
        QCOMPARE(review, reviewTimes);
    }

    void reviewMarksEachOption()
    {
        const std::vector<Question> questions { question("a", "physics", "Because."), question("b", "maths"),
            question("c", "chemistry") };
        // One answer of each kind: a is correct with B, b is wrong with C, and c is unattempted.
        QuizResultModel model(resultWith({}), questions, { 1, 2, std::nullopt });
        QuizReviewModel* items = model.reviewItems();
        QAbstractItemModelTester tester(items, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QCOMPARE(items->rowCount(), 3);
        auto value = [&](int row, QuizReviewModel::Role role) { return items->data(items->index(row), role); };
        // Joins each option's letter with the enum key of its marking, such as "BRightOption", so
        // one comparison covers order, letter and marking. A value outside the enum has no key and
        // would leave the bare letter, which fails the comparison.
        auto markings = [&](int row) {
            QStringList out;
            for (const QVariant& option : value(row, QuizReviewModel::OptionsRole).toList()) {
                const auto marking = QuizReviewModel::Marking(option.toMap().value("marking").toInt());
                out.append(option.toMap().value("letter").toString()
                    + QString::fromLatin1(QMetaEnum::fromType<QuizReviewModel::Marking>().valueToKey(marking)));
            }
            return out;
        };
        QCOMPARE(value(0, QuizReviewModel::StatusRole).toInt(), int(QuizReviewModel::Correct));
        QCOMPARE(markings(0), (QStringList { "APlain", "BRightOption", "CPlain" }));
        QCOMPARE(value(1, QuizReviewModel::StatusRole).toInt(), int(QuizReviewModel::Wrong));
        QCOMPARE(markings(1), (QStringList { "APlain", "BRightOption", "CWrongChoice" }));
        QCOMPARE(value(2, QuizReviewModel::StatusRole).toInt(), int(QuizReviewModel::Unattempted));
        // The right option is marked even when nothing was chosen, so these markings equal those
        // of the correct answer in row 0; the status role alone tells the two apart.
        QCOMPARE(markings(2), (QStringList { "APlain", "BRightOption", "CPlain" }));
        QCOMPARE(value(2, QuizReviewModel::NumberRole).toString(), QStringLiteral("Q3"));
        QCOMPARE(value(1, QuizReviewModel::QuestionIdRole).toString(), QStringLiteral("b"));
        QCOMPARE(value(1, QuizReviewModel::SubjectIdRole).toString(), QStringLiteral("maths"));
        QCOMPARE(value(0, QuizReviewModel::ExplanationRole).toString(), QStringLiteral("Because."));
        QVERIFY(value(1, QuizReviewModel::ExplanationRole).toString().isEmpty());
        // QML delegates reach a role by its name, so renaming this one would break such bindings
        // without a compile error.
        QCOMPARE(items->roleNames().value(QuizReviewModel::StatusRole), QByteArray("status"));
    }

    // Answers shorter than the questions count as unattempted rather than reading past the end.
    void reviewOfMissingAnswers()
    {
        // Two questions but a single answer, so row 1 has no entry in the answers.
        QuizResultModel model(resultWith({}), { question("a", "physics"), question("b", "physics") }, { 1 });
        QuizReviewModel* items = model.reviewItems();
        QCOMPARE(items->data(items->index(1), QuizReviewModel::StatusRole).toInt(), int(QuizReviewModel::Unattempted));
    }
};

// Since the Q_OBJECT class is defined in a .cpp file, its generated moc code has to be included
// after the class; without it the program would not link.
QTEST_MAIN(QuizResultsTest)
#include "tst_quiz_results.moc"
