/*
 * Tests the repository that loads the app's content lists from JSON files below a root folder and
 * looks questions up by id. Before each test the fixture files are laid out afresh and a new
 * repository is built on them, so a test may delete or overwrite files and begins with nothing
 * cached. The getters give pending results: await yields the value, and failsWith checks for an
 * error that mentions a given text. Caching is observed from outside, by comparing the addresses
 * of returned lists or by taking a file away once it has been loaded. One test leaves the files
 * aside and fills a QuestionIndex directly.
 */
#include "data/datasources/local/content_error.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/question_index.h"
#include "test_support.h"

#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// Either a shared list or picks from one.
template <typename Questions>
QStringList idsOf(const Questions& questions)
{
    QStringList ids;
    for (const Question& question : questions)
        ids.append(question.id);
    return ids;
}

} // namespace

class LocalJeeRepositoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Replaced by init before each test and each data row, which is what empties the cache. The
    // temporary folder, by contrast, keeps its path for the whole run.
    std::unique_ptr<LocalJeeRepository> m_repository;

    QString dataFile(const QString& name) const { return m_root.path() + QStringLiteral("/assets/data/") + name; }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        // Removes the root folder itself together with whatever the previous test left in it, so
        // the copy that follows has to create it again. Without this, files that a test had added
        // would remain for the next one.
        QDir(m_root.path()).removeRecursively();
        copyFixtureAssets(m_root.path());
        m_repository = std::make_unique<LocalJeeRepository>(m_root.path());
    }

    void everyFileOfTheFixtureSetDecodes()
    {
        // The numbers describe the fixture files, so a record added there has to be counted here.
        // Questions, notes and news are not asked for in this test; those further down load them.
        QCOMPARE(await(m_repository->getSubjects())->size(), std::size_t(3));
        QCOMPARE(await(m_repository->getChapters())->size(), std::size_t(3));
        QCOMPARE(await(m_repository->getFormulas())->size(), std::size_t(2));
        QCOMPARE(await(m_repository->getMockTests())->front().totalQuestions(), qint64(7));
        QCOMPARE(await(m_repository->getWeeklyTests())->size(), std::size_t(1));
        QCOMPARE(await(m_repository->getPreviousPapers())->size(), std::size_t(2));
        QCOMPARE(await(m_repository->getOfficialPapers())->size(), std::size_t(1));
        QCOMPARE(await(m_repository->getCrashCourse())->size(), std::size_t(2));
        QCOMPARE(await(m_repository->getOtherExams())->size(), std::size_t(1));
        QCOMPARE(await(m_repository->getLeaderboard())->at(1).score, 251.5);
        QCOMPARE(await(m_repository->getRankCutoffs())->size(), std::size_t(4));
        QCOMPARE(await(m_repository->getCollegeCutoffs())->size(), std::size_t(2));
    }

    void aLoadedListIsSharedAndNeverReadAgain()
    {
        const auto first = await(m_repository->getChapters());
        // With the file gone, the second call can only succeed from memory. The equal addresses
        // then show that it is the same list and not a copy.
        QVERIFY(QFile::remove(dataFile(QStringLiteral("chapters.json"))));
        const auto second = await(m_repository->getChapters());
        QCOMPARE(second.get(), first.get());

        const auto physics = await(m_repository->getQuestions(QStringLiteral("physics")));
        // A whole subject is handed out as the same cached list each time. A call that also names
        // a chapter is not covered by this check.
        QCOMPARE(await(m_repository->getQuestions(QStringLiteral("physics"))).get(), physics.get());
    }

    void aFailedLoadIsNotCachedAndIsTriedAgain()
    {
        const QString formulas = dataFile(QStringLiteral("formulas.json"));
        // The original bytes are kept for the last step. In between, the file goes through the
        // ways a load can fail: missing, a record without its fields, broken JSON and the wrong
        // top-level type. Each new message shows that the file was read again.
        const QByteArray good = readAll(formulas);
        QVERIFY(QFile::remove(formulas));
        QVERIFY(failsWith(m_repository->getFormulas(), QStringLiteral("formulas.json")));
        // The second call has to fail like the first, not return an empty list left behind by the
        // failed attempt.
        QVERIFY(failsWith(m_repository->getFormulas(), QStringLiteral("formulas.json")));
        QCOMPARE(await(m_repository->getSubjects())->size(), std::size_t(3)); // the rest keeps working

        writeAll(formulas, "[{\"id\":\"f\"}]");
        QVERIFY(failsWith(m_repository->getFormulas(), QStringLiteral("element 0")));
        writeAll(formulas, "{not json");
        QVERIFY(failsWith(m_repository->getFormulas(), QStringLiteral("not valid JSON")));
        writeAll(formulas, "{}");
        QVERIFY(failsWith(m_repository->getFormulas(), QStringLiteral("not a JSON array")));
        // Putting the file right is enough to recover: the same repository loads it, so none of
        // the failures before may have left a lasting mark.
        writeAll(formulas, good);
        QCOMPARE(await(m_repository->getFormulas())->size(), std::size_t(2));
    }

    void questionsOfASubjectAndChapter()
    {
        // The awaited pointer is a temporary that lives until the end of the full expression,
        // which is long enough for idsOf to copy the ids out.
        QCOMPARE(idsOf(*await(m_repository->getQuestions(QStringLiteral("physics"), QStringLiteral("phy-kin")))),
            QStringList({ "a", "b", "c", "dup" }));
        // A chapter id that no question of the subject carries gives an empty list, not an error.
        QVERIFY(await(m_repository->getQuestions(QStringLiteral("physics"), QStringLiteral("math-lim")))->empty());
        QVERIFY(await(m_repository->getQuestions(QStringLiteral("physics"), QStringLiteral("nowhere")))->empty());
        // The file decides the subject, whatever the question itself says.
        QVERIFY(
            idsOf(*await(m_repository->getQuestions(QStringLiteral("maths")))).contains(QStringLiteral("in-wrong-file")));
        QVERIFY(
            !idsOf(*await(m_repository->getQuestions(QStringLiteral("physics")))).contains(QStringLiteral("in-wrong-file")));
    }

    void unknownSubjectsReadNoFile_data()
    {
        QTest::addColumn<QString>("subjectId");
        QTest::newRow("biology") << "biology";
        // Subject ids are compared exactly, so "Physics" is unknown although "physics" exists.
        QTest::newRow("other letter case") << "Physics";
        QTest::newRow("empty") << "";
    }

    void unknownSubjectsReadNoFile()
    {
        QFETCH(QString, subjectId);
        // With the question files gone, any attempt to load one would fail. An empty list
        // therefore shows that the id was turned down before a file was touched.
        for (const char* name : { "questions_physics.json", "questions_chemistry.json", "questions_maths.json" })
            QVERIFY(QFile::remove(dataFile(QLatin1String(name))));
        QVERIFY(await(m_repository->getQuestions(subjectId))->empty());
    }

    void questionsByIds_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("order of the ids, unknown dropped, repeats kept")
            << QStringList { "c", "a", "x", "a" } << QStringList { "c", "a", "a" };
        QTest::newRow("across files") << QStringList { "f", "d", "b" } << QStringList { "f", "d", "b" };
        QTest::newRow("empty") << QStringList {} << QStringList {};
    }

    void questionsByIds()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, expected);
        // Nothing is dereferenced here: the result is a collection of picks made for this call,
        // not a pointer to a shared list as getQuestions gives.
        QCOMPARE(idsOf(await(m_repository->getQuestionsByIds(ids))), expected);
    }

    void theLaterDuplicateWins()
    {
        // The physics list also has a question with this id, as questionsOfASubjectAndChapter
        // shows. The lookup returns one question and not two, and the maths copy takes precedence
        // over the physics one.
        const auto questions = await(m_repository->getQuestionsByIds({ QStringLiteral("dup") }));
        QCOMPARE(questions.size(), std::size_t(1));
        QCOMPARE(questions[0].text, QStringLiteral("maths copy"));
    }

    // Thousands of ids in one table, so that ids share slots' neighbourhoods and probe past each other.
    void indexFindsEveryIdAndOnlyThose()
    {
        std::vector<SharedList<Question>> lists;
        QHash<QString, QString> expectedText;
        for (int list = 0; list < 3; ++list) {
            auto questions = std::make_shared<std::vector<Question>>();
            for (int n = 0; n < 4000; ++n) {
                Question question;
                // The offset keeps the numbered ids apart across the lists: the last is 2 * 4000 +
                // 3999 = 11999, so "q12000" below is the first number that must not be found.
                question.id = QStringLiteral("q%1").arg(list * 4000 + n);
                question.text = QStringLiteral("list %1").arg(list);
                questions->push_back(question);
            }
            // These four ids are put into all three lists, so each has three candidates. They also
            // bring in an empty id, a capital letter and text outside ASCII.
            for (const char* id : { "", "Q1", "प्रश्न-1", "shared" }) {
                Question question;
                question.id = QString::fromUtf8(id);
                question.text = QStringLiteral("list %1").arg(list);
                questions->push_back(question);
            }
            // insert() overwrites an earlier value and the lists are visited in order, so the four
            // repeated ids end up expecting "list 2". The index must follow the same rule, that
            // the last list wins.
            for (const Question& question : *questions)
                expectedText.insert(question.id, question.text);
            lists.push_back(std::move(questions));
        }
        const QuestionIndex index(lists);
        for (auto it = expectedText.cbegin(); it != expectedText.cend(); ++it) {
            // find gives null for an unknown id, so the check for a pointer has to come before the
            // comparisons that follow it.
            const Question* found = index.find(it.key());
            QVERIFY2(found, qPrintable(it.key()));
            QCOMPARE(found->id, it.key());
            QCOMPARE(found->text, it.value());
        }
        // Near misses of stored ids: one number too high, a bare prefix, a trailing space, a
        // leading zero, the start of a longer id and a different case. A lookup that trimmed,
        // folded case or compared only prefixes would find some of them.
        for (const char* missing : { "q12000", "q", "q1 ", "q01", "प्रश्न", "Shared" })
            QVERIFY2(!index.find(QString::fromUtf8(missing)), missing);
    }

    void pickedQuestionsOutliveTheRepository()
    {
        const auto questions = await(m_repository->getQuestionsByIds({ QStringLiteral("b"), QStringLiteral("a") }));
        // Destroys the repository while the picks are still held. They must keep alive whatever
        // they refer to, which is why the text of a question is read afterwards and not just the
        // number of picks.
        m_repository.reset();
        QCOMPARE(idsOf(questions), QStringList({ "b", "a" }));
        QVERIFY(!questions[1].text.isEmpty());
    }

    void oneBrokenQuestionFileFailsTheLookup()
    {
        // This is valid JSON and a list, but its element is no object. Question "a" is a physics
        // question, yet the lookup fails, because finding an id takes the question files of all
        // subjects.
        writeAll(dataFile(QStringLiteral("questions_chemistry.json")), "[1]");
        QVERIFY(failsWith(
            m_repository->getQuestionsByIds({ QStringLiteral("a") }), QStringLiteral("questions_chemistry.json")));
        // The physics list that had loaded stays cached.
        QVERIFY(QFile::remove(dataFile(QStringLiteral("questions_physics.json"))));
        // The file was removed just above, so these four questions (a, b, c and dup) can only come
        // from the list loaded during the failed lookup.
        QCOMPARE(await(m_repository->getQuestions(QStringLiteral("physics")))->size(), std::size_t(4));
    }

    void notesMatchChapterAndSubject()
    {
        QCOMPARE(await(m_repository->getNotes(QStringLiteral("phy-kin"), QStringLiteral("physics")))->size(),
            std::size_t(1));
        // Both ids have to match: the chapter alone would find the note counted above.
        QVERIFY(await(m_repository->getNotes(QStringLiteral("phy-kin"), QStringLiteral("maths")))->empty());
    }

    void newsComesNewestFirst()
    {
        const auto news = await(m_repository->getNews());
        QStringList ids;
        for (const NewsArticle& article : *news)
            ids.append(article.id);
        QCOMPARE(ids, QStringList({ "new", "mid", "old" }));
        // The same address comes back, so the order is a property of the shared list and is not
        // worked out anew on each call.
        QCOMPARE(await(m_repository->getNews()).get(), news.get());
    }
};

QTEST_GUILESS_MAIN(LocalJeeRepositoryTest)
#include "tst_local_jee_repository.moc"
