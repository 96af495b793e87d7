#include "features/quizengine/quiz_figures.h"
#include "features/quizengine/quiz_result_model.h"

#include <QtTest>

namespace {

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
        QTest::newRow("none attempted") << qint64(0) << qint64(0) << "0%";
        QTest::newRow("all right") << qint64(3) << qint64(0) << "100%";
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
        QTest::newRow("no padding") << qint64(125) << "2m 5s";
        QTest::newRow("zero") << qint64(0) << "0m 0s";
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
        QTest::newRow("all zero") << QuizFigures::SubjectScores { { "physics", 0.0 }, { "maths", 0.0 } } << -3.2 << 8.0;
        QTest::newRow("minus five") << QuizFigures::SubjectScores { { "physics", -5.0 }, { "maths", 2.0 } } << -3.5 << 9.0;
        QTest::newRow("forty") << QuizFigures::SubjectScores { { "physics", 40.0 }, { "chemistry", -12.0 } } << -14.0 << 44.0;
    }
    void chartRange()
    {
        QFETCH(QuizFigures::SubjectScores, scores);
        QFETCH(double, bottom);
        QFETCH(double, top);
        QuizResultModel model(resultWith(scores), {}, {});
        QCOMPARE(model.chartBottom(), bottom);
        QCOMPARE(model.chartTop(), top);
    }

    void theChartShowsFromTwoSubjectsInFirstOccurrenceOrder()
    {
        QuizResultModel single(resultWith({ { "physics", 8.0 } }), {}, {});
        QVERIFY(!single.showChart());

        QuizResultModel three(resultWith({ { "maths", -2.0 }, { "physics", 8.0 }, { "biology", 1.0 } }), {}, {});
        QVERIFY(three.showChart());
        QStringList labels;
        QStringList colours;
        for (const QVariant& bar : three.chartBars()) {
            labels.append(bar.toMap().value("label").toString());
            colours.append(bar.toMap().value("color").value<QColor>().name());
        }
        QCOMPARE(labels, (QStringList { "Maths", "Physics", "Biology" }));
        QCOMPARE(colours, (QStringList { "#d1481e", "#2e6fe0", "#1a3c8e" }));
        QCOMPARE(three.chartBars().first().toMap().value("marks").toDouble(), -2.0);
    }

    void summaryTexts()
    {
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
        QCOMPARE(model.percentileText(), QStringLiteral("94.50"));
        QCOMPARE(model.rankText(), QStringLiteral("#5501"));
        QCOMPARE(model.accuracyText(), QStringLiteral("0%"));
        QCOMPARE(model.timeTakenText(), QStringLiteral("Time taken: 2m 5s"));
    }

    void reviewMarksEachOption()
    {
        const std::vector<Question> questions { question("a", "physics", "Because."), question("b", "maths"),
            question("c", "chemistry") };
        QuizResultModel model(resultWith({}), questions, { 1, 2, std::nullopt });
        const QVariantList items = model.reviewItems();
        QCOMPARE(items.size(), 3);
        auto markings = [&](int i) {
            QStringList out;
            for (const QVariant& option : items[i].toMap().value("options").toList())
                out.append(option.toMap().value("letter").toString() + option.toMap().value("marking").toString());
            return out;
        };
        QCOMPARE(items[0].toMap().value("status").toString(), QStringLiteral("correct"));
        QCOMPARE(markings(0), (QStringList { "Aplain", "Bcorrect", "Cplain" }));
        QCOMPARE(items[1].toMap().value("status").toString(), QStringLiteral("wrong"));
        QCOMPARE(markings(1), (QStringList { "Aplain", "Bcorrect", "Cwrong" }));
        QCOMPARE(items[2].toMap().value("status").toString(), QStringLiteral("unattempted"));
        QCOMPARE(markings(2), (QStringList { "Aplain", "Bcorrect", "Cplain" }));
        QCOMPARE(items[2].toMap().value("number").toString(), QStringLiteral("Q3"));
        QCOMPARE(items[0].toMap().value("explanation").toString(), QStringLiteral("Because."));
        QVERIFY(items[1].toMap().value("explanation").toString().isEmpty());
    }
};

QTEST_MAIN(QuizResultsTest)
#include "tst_quiz_results.moc"
