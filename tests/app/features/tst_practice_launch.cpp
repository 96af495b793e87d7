/*
 * Tests practice launches, test instructions, the rank predictor and the sidebar against JSON
 * files in a temporary folder. initTestCase copies the fixture assets, overwrites some with its
 * own data and then opens the repository that most repository-backed tests share. The tests build
 * a model or call a launch helper, wait for the asynchronous result, and compare texts, ids and
 * counts with those files. Tests that need a damaged file work in a folder of their own, so the
 * shared data stays intact.
 */
#include "core/components/app_sidebar_model.h"
#include "core/utils/indian_digits.h"
#include "data/datasources/local/local_jee_repository.h"
#include "delayed_jee_repository.h"
#include "features/mocktest/components/test_instructions_model.h"
#include "features/practice/practice_home_model.h"
#include "features/practice/quiz_launch_helper.h"
#include "features/rank/rank_predictor_model.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// Questions are numbered k0 to k(count-1) and belong to chapter phy-big. A count of 0 gives "[]",
// which is still valid JSON.
QByteArray physicsQuestions(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            json += ",";
        // One arg() call fills both places marked %1, the id and the text, so question 3 becomes
        // "k3" with the text "Q3".
        json += QStringLiteral(
            R"({"id":"k%1","subjectId":"physics","chapterId":"phy-big","text":"Q%1","options":["a","b"],"correctIndex":0})")
                    .arg(i)
                    .toUtf8();
    }
    return json + "]";
}

} // namespace

// Chapter practice, the instructions sheet's question resolution, the rank predictor and the
// sidebar's entries, over real data files in a temporary folder.
class PracticeLaunchTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // A pointer because the repository is created only after the data files have been written.
    std::unique_ptr<LocalJeeRepository> m_content;

    QString data(const char* name) const
    {
        return m_dir.path() + QStringLiteral("/assets/data/") + QLatin1String(name);
    }

private slots:
    void initTestCase()
    {
        // The fixtures come first because the writes below replace some of the copied files. In
        // the other order the copy could undo them.
        copyFixtureAssets(m_dir.path());
        // Chemistry listed first; biology has no chapters; one chapter says nothing of its size.
        writeAll(data("subjects.json"), R"([{"id":"chemistry","name":"Chemistry"},{"id":"physics","name":"Physics"},
            {"id":"maths","name":"Mathematics"},{"id":"biology","name":"Biology"}])");
        writeAll(data("chapters.json"), R"([
            {"id":"chem-mole","subjectId":"chemistry","name":"Mole Concept","questionCount":2},
            {"id":"phy-big","subjectId":"physics","name":"Rotational Motion","questionCount":25,"difficulty":"Hard"},
            {"id":"phy-empty","subjectId":"physics","name":"Waves"},
            {"id":"math-lim","subjectId":"maths","name":"Limits","difficulty":null}])");
        // All 25 questions name phy-big, the same number its chapter entry states. The chapter
        // phy-empty therefore exists without a single question in this file.
        writeAll(data("questions_physics.json"), physicsQuestions(25));
        m_content = std::make_unique<LocalJeeRepository>(m_dir.path());
    }

    void physicsIsChosenFirstAndFiltersTheChapters()
    {
        PracticeHomeModel model(*m_content);
        // The testers are attached before the load, so they also watch the rows arrive. In Fatal
        // mode a broken model contract aborts the run at once.
        QAbstractItemModelTester subjectsTester(model.subjects(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QAbstractItemModelTester chaptersTester(model.chapters(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy selections(&model, &PracticeHomeModel::selectedSubjectIdChanged);
        QTRY_VERIFY(model.loadState()->ready());
        PracticeSubjectsModel* subjects = model.subjects();
        QStringList subjectIds;
        for (int row = 0; row < subjects->rowCount(); ++row)
            subjectIds.append(subjects->data(subjects->index(row), PracticeSubjectsModel::SubjectIdRole).toString());
        QCOMPARE(subjectIds, (QStringList { "chemistry", "physics", "maths", "biology" }));
        QCOMPARE(subjects->data(subjects->index(2), PracticeSubjectsModel::NameRole).toString(),
            QStringLiteral("Mathematics"));
        // Physics is chosen although the file lists chemistry first, so the choice does not simply
        // follow the first row.
        QCOMPARE(model.selectedSubjectId(), QStringLiteral("physics"));
        PracticeChaptersModel* chapters = model.chapters();
        // Joins name and detail into one string per row, so a single compare covers order, count
        // and both roles.
        auto names = [&] {
            QStringList out;
            for (int row = 0; row < chapters->rowCount(); ++row) {
                const QModelIndex chapter = chapters->index(row);
                out.append(chapters->data(chapter, PracticeChaptersModel::NameRole).toString() + QLatin1Char('|')
                    + chapters->data(chapter, PracticeChaptersModel::DetailRole).toString());
            }
            return out;
        };
        // "Waves" has neither a count nor a difficulty in the file and shows the defaults 0 and
        // Moderate. "Limits" below has a null difficulty, which is treated the same way.
        QCOMPARE(names(), (QStringList { "Rotational Motion|25 MCQs · Hard", "Waves|0 MCQs · Moderate" }));
        QCOMPARE(chapters->data(chapters->index(1), PracticeChaptersModel::ChapterIdRole).toString(),
            QStringLiteral("phy-empty"));
        model.setSelectedSubjectId(QStringLiteral("maths"));
        QCOMPARE(names(), QStringList { "Limits|0 MCQs · Moderate" });
        model.setSelectedSubjectId(QStringLiteral("maths"));
        // Only the move to maths is counted. Setting the same subject again emits nothing, and
        // neither did the load, which the spy also covered.
        QCOMPARE(selections.count(), 1);
        model.setSelectedSubjectId(QStringLiteral("biology"));
        QCOMPARE(chapters->rowCount(), 0);
    }

    void aBrokenChapterFileShowsItsFailureUntilTriedAgain()
    {
        QTemporaryDir root;
        copyFixtureAssets(root.path());
        const QString file = root.path() + QStringLiteral("/assets/data/chapters.json");
        // The valid bytes are kept so that the same file can be broken now and put right later.
        const QByteArray good = readAll(file);
        writeAll(file, "{ not json");
        LocalJeeRepository content(root.path());
        PracticeHomeModel model(content);
        QTRY_COMPARE(model.loadState()->status(), LoadState::Failed);
        QVERIFY2(model.loadState()->errorText().contains("chapters.json"), qPrintable(model.loadState()->errorText()));

        writeAll(file, good);
        // The same model and repository are used for the second try, so an earlier failure must
        // not be remembered once the file can be read.
        model.runLoad();
        QTRY_VERIFY(model.loadState()->ready());
        QVERIFY(model.chapters()->rowCount() > 0);
    }

    void aChapterBecomesAQuizOfOneMinutePerQuestion()
    {
        Chapter chapter;
        chapter.id = QStringLiteral("phy-big");
        chapter.subjectId = QStringLiteral("physics");
        chapter.name = QStringLiteral("Rotational Motion");
        const QuizLaunch launch = await(launchChapterPractice(*m_content, chapter));
        QVERIFY(launch.config);
        QCOMPARE(launch.config->testId, QStringLiteral("practice-phy-big"));
        QCOMPARE(launch.config->title, QStringLiteral("Rotational Motion Practice"));
        // 25 questions at 60 seconds each give 1500 seconds.
        QCOMPARE(launch.config->durationSeconds, qint64(25 * 60));
        QCOMPARE(int(launch.config->questions.size()), 25);
        QCOMPARE(launch.config->questions.front().id, QStringLiteral("k0"));
        QCOMPARE(launch.config->questions.back().id, QStringLiteral("k24"));
        QVERIFY(!launch.config->showAdOnComplete);

        chapter.id = QStringLiteral("phy-empty");
        // An empty result is no error: the launch comes back without a config and carries a
        // message for the user instead.
        const QuizLaunch empty = await(launchChapterPractice(*m_content, chapter));
        QVERIFY(!empty.config);
        QCOMPARE(empty.message, QStringLiteral("No questions available for this chapter yet."));
    }

    void theModelShowsTheMessageForAnEmptyChapter()
    {
        PracticeHomeModel model(*m_content);
        QTRY_VERIFY(model.loadState()->ready());
        QSignalSpy messages(&model, &PracticeHomeModel::message);
        // This call gives nothing to await, so the test waits for the signal. The spy is created
        // after the load and therefore counts only this start.
        model.runStartChapter(QStringLiteral("phy-empty"));
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("No questions available for this chapter yet."));
    }

    void instructionsResolveTheTestsQuestions_data()
    {
        QTest::addColumn<QStringList>("firstSection");
        QTest::addColumn<QStringList>("secondSection");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("countBullet");
        // The bullet counts the ids a test lists, 3 + 2 = 5, not the 3 that exist. k2 stands in
        // the physics file but is listed under Chemistry and is still found, so the section does
        // not limit the search.
        QTest::newRow("partly missing") << QStringList { "k3", "nope", "k1" } << QStringList { "missing", "k2" }
                                        << QStringList { "k3", "k1", "k2" }
                                        << "Duration: 30 minutes, 5 questions total.";
        QTest::newRow("none known") << QStringList { "x" } << QStringList { "y", "z" } << QStringList {}
                                    << "Duration: 30 minutes, 3 questions total.";
    }
    void instructionsResolveTheTestsQuestions()
    {
        QFETCH(QStringList, firstSection);
        QFETCH(QStringList, secondSection);
        QFETCH(QStringList, found);
        QFETCH(QString, countBullet);

        InstructionsContent content;
        content.id = QStringLiteral("mock-7");
        content.title = QStringLiteral("Mock Test 7");
        content.subtitle = QStringLiteral("JEE Main");
        content.durationMinutes = 30;
        content.sections = { { "physics", "Physics", firstSection }, { "chemistry", "Chemistry", secondSection } };
        content.showAdOnComplete = true;

        TestInstructionsModel model(*m_content);
        model.setContent(content);
        QCOMPARE(model.bullets().first(), countBullet);
        QCOMPARE(model.bullets().size(), 5);

        // Calls the resolver directly to inspect the config. The model's start() is tried only in
        // the row without questions, where it has to turn the missing config into one message.
        const QuizLaunch launch = await(resolveTestQuiz(*m_content, content));
        if (found.isEmpty()) {
            QVERIFY(!launch.config);
            QCOMPARE(launch.message, QStringLiteral("No questions available for this test yet."));
            QSignalSpy messages(&model, &TestInstructionsModel::message);
            await(model.start());
            QCOMPARE(messages.count(), 1);
            return;
        }
        QVERIFY(launch.config);
        QStringList ids;
        for (const Question& question : launch.config->questions)
            ids.append(question.id);
        // The order is that of the sections, k3 before k1, not the order of the question file.
        // Unknown ids are dropped without leaving a gap.
        QCOMPARE(ids, found);
        QCOMPARE(launch.config->testId, QStringLiteral("mock-7"));
        QCOMPARE(launch.config->title, QStringLiteral("Mock Test 7"));
        // 30 minutes make 1800 seconds. The time comes from the test itself and does not shrink
        // when questions are missing.
        QCOMPARE(launch.config->durationSeconds, qint64(1800));
        // Taken over from the content, whereas chapter practice leaves this flag off.
        QVERIFY(launch.config->showAdOnComplete);
    }

    void aFailedBankReadShowsNothing()
    {
        QTemporaryDir broken;
        copyFixtureAssets(broken.path());
        // The damaged bank is maths although the test asks for a physics question; the start still
        // has to give up.
        writeAll(broken.path() + QStringLiteral("/assets/data/questions_maths.json"), "[{");
        LocalJeeRepository content(broken.path());
        TestInstructionsModel model(content);
        model.setContent({ "t", "T", "", 10, { { "physics", "Physics", { "a" } } }, false });
        QSignalSpy messages(&model, &TestInstructionsModel::message);
        QSignalSpy quizzes(&model, &TestInstructionsModel::quizReady);
        await(model.start());
        // Counts are never negative, so a sum of 0 means that neither signal fired. A bank that
        // cannot be read is thus kept apart from a test whose questions are unknown, which does
        // show a message.
        QCOMPARE(messages.count() + quizzes.count(), 0);
        // The busy state has to end after a failure too, or the model would stay stuck in it.
        QVERIFY(!model.busy());
    }

    void rankPredictor()
    {
        RankPredictorModel model(*m_content);
        QCOMPARE(model.marks(), 150.0);
        QCOMPARE(model.category(), QStringLiteral("General"));
        model.setMarks(200);
        await(model.predict());
        QVERIFY(model.hasEstimate());
        QCOMPARE(model.rankText(), QStringLiteral("#10,000"));
        QCOMPARE(model.rankHeading(), QStringLiteral("Estimated All India Rank"));
        QCOMPARE(model.percentileLine(), QStringLiteral("Percentile: 99.00 · General category"));
        // Choosing the category that is already set still clears the estimate, so the user has to
        // ask again.
        model.setCategory(QStringLiteral("General"));
        QVERIFY(!model.hasEstimate());
        await(model.predict());
        model.setMarks(203); // snaps to 205
        QVERIFY(!model.hasEstimate());
        QCOMPARE(model.marks(), 205.0);

        // An answer for marks that changed meanwhile is not shown.
        DelayedJeeRepository fresh(*m_content, std::chrono::milliseconds(30));
        RankPredictorModel racing(fresh);
        // Started without waiting, so that the marks can change while the answer is held back for
        // 30 ms. When busy ends, the answer for the old marks has been dropped.
        racing.runPredict();
        QVERIFY(racing.busy());
        racing.setMarks(100);
        QTRY_VERIFY(!racing.busy());
        QVERIFY(!racing.hasEstimate());
    }

    // A reserved category's estimate is named as that category's rank.
    void theRankIsNamedByItsCategory()
    {
        RankPredictorModel model(*m_content);
        model.setMarks(200);
        model.setCategory(QStringLiteral("SC"));
        await(model.predict());
        QVERIFY(model.hasEstimate());
        QCOMPARE(model.rankHeading(), QStringLiteral("Estimated SC category rank"));
        // Only the end of the line is compared, which leaves the percentile figure itself out of
        // this test.
        QVERIFY(model.percentileLine().endsWith(QStringLiteral("SC category")));
    }

    // The last three digits form one group and the rest go in pairs from the right: 1448500 splits
    // into 14, 48 and 500. The sign stays in front and is not counted as a digit.
    void indianDigitGrouping_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("under a thousand") << qint64(999) << "999";
        QTest::newRow("thousands") << qint64(20573) << "20,573";
        QTest::newRow("a lakh") << qint64(100000) << "1,00,000";
        QTest::newRow("lakhs") << qint64(1448500) << "14,48,500";
        QTest::newRow("a crore") << qint64(12345678) << "1,23,45,678";
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("negative") << qint64(-1448500) << "-14,48,500";
    }
    void indianDigitGrouping()
    {
        QFETCH(qint64, number);
        QFETCH(QString, text);
        QCOMPARE(withIndianGrouping(number), text);
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // Only the first two words count, and their case is kept, so the third word adds nothing
        // and "kumari" gives a small k.
        QTest::newRow("three words") << "Asha kumari Verma"
                                     << "Ak";
        QTest::newRow("one lower-case word") << "ravi"
                                             << "r";
        // Runs of spaces and tabs separate words like a single space. A name with no word in it
        // falls back to "S", as the next two rows show.
        QTest::newRow("spaced") << "  Meera \t  Nair "
                                << "MN";
        QTest::newRow("empty") << ""
                               << "S";
        QTest::newRow("blank") << "   "
                               << "S";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(AppSidebarModel::initialsOf(name), initials);
    }

    void sidebarEntries_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("isAdmin");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("lastSection");
        // Tab numbers are tied to entries here: 0 is Dashboard, 3 is Rank Predictor and 4 is
        // Profile. An admin gets a further section after REVISE.
        QTest::newRow("rank tab") << 3 << false << "Rank Predictor"
                                  << "REVISE";
        QTest::newRow("home, admin") << 0 << true << "Dashboard"
                                     << "ADMIN";
        QTest::newRow("profile") << 4 << false << "Profile"
                                 << "REVISE";
    }
    void sidebarEntries()
    {
        QFETCH(int, tab);
        QFETCH(bool, isAdmin);
        QFETCH(QString, selected);
        QFETCH(QString, lastSection);
        QStringList selectedLabels;
        QString last;
        QStringList labels;
        AppSidebarModel entries;
        entries.setSelectedTab(tab);
        entries.setIsAdmin(isAdmin);
        // Section headings are rows of the same model as the entries. `last` is overwritten at
        // each heading, so it ends as the final section's label, while `labels` collects both
        // kinds.
        for (int row = 0; row < entries.rowCount(); ++row) {
            const QModelIndex entry = entries.index(row);
            if (entry.data(AppSidebarModel::KindRole).toInt() == int(AppSidebarModel::Kind::Section))
                last = entry.data(AppSidebarModel::LabelRole).toString();
            labels.append(entry.data(AppSidebarModel::LabelRole).toString());
            if (entry.data(AppSidebarModel::SelectedRole).toBool())
                selectedLabels.append(entry.data(AppSidebarModel::LabelRole).toString());
        }
        // Compares the whole list, so a second selected row would fail as surely as a missing one.
        QCOMPARE(selectedLabels, QStringList { selected });
        QCOMPARE(last, lastSection);
        // The students entry must be there for an admin and absent for others; one compare checks
        // both directions.
        QCOMPARE(labels.contains(QStringLiteral("Registered Students")), isAdmin);
        QCOMPARE(labels.mid(0, 4), (QStringList { "MAIN", "Dashboard", "Practice", "Tests" }));
    }
};

QTEST_MAIN(PracticeLaunchTest)
#include "tst_practice_launch.moc"
