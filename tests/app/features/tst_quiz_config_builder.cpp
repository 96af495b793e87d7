/*
 * Checks that buildQuizLaunch yields either a quiz or a message, not both, and that
 * sectionQuestionIds joins the sections' ids in order.
 */
#include "features/quizengine/quiz_config_builder.h"

#include <QtTest>

namespace {

// Fills in the ids alone, which is what these cases compare.
std::vector<Question> questions(const QStringList& ids)
{
    std::vector<Question> list;
    for (const QString& id : ids) {
        Question question;
        question.id = id;
        list.push_back(question);
    }
    return list;
}

} // namespace

// The one place a launcher turns its heading and questions into a quiz.
class QuizConfigBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void aQuizOrTheMessage_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("questions keep their order") << QStringList { "q3", "q1", "q2" };
        QTest::newRow("none gives the message") << QStringList {};
    }
    void aQuizOrTheMessage()
    {
        QFETCH(QStringList, ids);
        // The heading has no questions of its own; the builder must add them and keep the id,
        // title, 1800 seconds and ad flag.
        QuizConfig heading { "mock-7", "Mock Test 7", {}, 1800, true };
        const QuizLaunch launch = buildQuizLaunch(heading, questions(ids), QStringLiteral("Nothing here."));
        // Without questions there is no config to look into, so the case ends inside this branch.
        if (ids.isEmpty()) {
            QVERIFY(!launch.config);
            QCOMPARE(launch.message, QStringLiteral("Nothing here."));
            return;
        }
        QVERIFY(launch.config);
        QVERIFY(launch.message.isEmpty());
        QStringList got;
        for (const Question& question : launch.config->questions)
            got.append(question.id);
        QCOMPARE(got, ids);
        QCOMPARE(launch.config->testId, QStringLiteral("mock-7"));
        QCOMPARE(launch.config->title, QStringLiteral("Mock Test 7"));
        QCOMPARE(launch.config->durationSeconds, qint64(1800));
        QVERIFY(launch.config->showAdOnComplete);
    }

    void sectionsGiveTheirIdsInOrderWithRepeats()
    {
        // The empty chemistry section adds nothing, and p1, listed under physics and maths, stays
        // twice: p1, p2, m1, p1.
        const std::vector<TestSection> sections { { "physics", "Physics", { "p1", "p2" } },
            { "chemistry", "Chemistry", {} }, { "maths", "Maths", { "m1", "p1" } } };
        QCOMPARE(sectionQuestionIds(sections), (QStringList { "p1", "p2", "m1", "p1" }));
        QVERIFY(sectionQuestionIds({}).isEmpty());
    }
};

QTEST_MAIN(QuizConfigBuilderTest)
#include "tst_quiz_config_builder.moc"
