#include "core/providers/user_progress_provider.h"
#include "core/utils/rank_estimator.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "delayed_jee_repository.h"
#include "features/quizengine/quiz_result_model.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/quizengine/running_attempt_store.h"
#include "manual_ticker.h"
#include "settable_clock.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

Question question(const QString& id, const QString& subjectId, double marks = 4.0, double negativeMarks = 1.0)
{
    Question q;
    q.id = id;
    q.subjectId = subjectId;
    q.chapterId = subjectId + QStringLiteral("-ch");
    q.text = QStringLiteral("Question %1?").arg(id);
    q.options = { "w", "x", "y", "z" };
    q.correctIndex = 1;
    q.marks = marks;
    q.negativeMarks = negativeMarks;
    return q;
}

// -1 leaves the question unanswered.
using Choices = QList<int>;

} // namespace

class QuizSessionTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::shared_ptr<PreferencesStore> m_store;
    std::unique_ptr<LocalUserProgressRepository> m_progressRepository;
    std::unique_ptr<UserProgressProvider> m_progress;
    std::unique_ptr<LocalJeeRepository> m_content;
    SettableClock m_clock { QDateTime::fromMSecsSinceEpoch(1767225600123) };
    ManualTicker* m_ticker = nullptr;

    QString preferencesFile() const { return m_dir.path() + QStringLiteral("/prefs.json"); }
    std::shared_ptr<RunningAttemptStore> attemptStore() const
    {
        return RunningAttemptStore::forFile(m_dir.path() + QStringLiteral("/running_attempt.json"));
    }

    std::unique_ptr<QuizSessionModel> session(std::vector<Question> questions, qint64 duration = 600,
        const QString& testId = QStringLiteral("practice-phy-kin"), JeeRepository* content = nullptr)
    {
        QuizConfig config { testId, QStringLiteral("Kinematics Practice"), std::move(questions), duration, false };
        auto ticker = std::make_unique<ManualTicker>();
        m_ticker = ticker.get();
        auto model = std::make_unique<QuizSessionModel>(RunningAttempt::begin(std::move(config)), *m_progress,
            content ? *content : *m_content, m_clock, std::move(ticker), attemptStore());
        model->start();
        return model;
    }

    // Submits and waits for the stored result page model.
    std::unique_ptr<QuizResultModel> submitAndWait(QuizSessionModel& model)
    {
        QSignalSpy finished(&model, &QuizSessionModel::finished);
        await(model.submit());
        if (finished.count() != 1)
            return nullptr;
        return std::unique_ptr<QuizResultModel>(finished.first().first().value<QuizResultModel*>());
    }

    void answer(QuizSessionModel& model, const Choices& choices)
    {
        for (int i = 0; i < choices.size(); ++i) {
            model.goTo(i);
            if (choices[i] >= 0)
                model.choose(choices[i]);
        }
    }

private slots:
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        m_content = std::make_unique<LocalJeeRepository>(m_dir.path());
    }

    void init()
    {
        m_progress.reset();
        m_progressRepository.reset();
        m_store.reset();
        QFile::remove(preferencesFile());
        m_store = std::make_shared<PreferencesStore>(preferencesFile());
        m_progressRepository = std::make_unique<LocalUserProgressRepository>(m_store);
        m_progress = std::make_unique<UserProgressProvider>(*m_progressRepository);
        await(m_progress->load());
    }

    void timeLabel_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("three hours") << qint64(180 * 60) << "180:00";
        QTest::newRow("under a minute") << qint64(59) << "00:59";
        QTest::newRow("one minute one") << qint64(61) << "01:01";
        QTest::newRow("zero") << qint64(0) << "00:00";
    }
    void timeLabel()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, label);
        QCOMPARE(QuizFigures::timeLabel(seconds), label);
        auto model = session({ question("a", "physics") }, seconds);
        QCOMPARE(model->timeLabel(), label);
        QCOMPARE(model->lastMinute(), seconds <= 60);
    }

    void scoringAndStoring_data()
    {
        QTest::addColumn<QList<Question>>("questions");
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("totalMarks");
        QTest::addColumn<QList<qint64>>("counts"); // correct, wrong, unattempted
        QTest::addColumn<QString>("subjects");     // "id=marks;…" in insertion order
        QTest::addColumn<QStringList>("errorLog");
        QTest::addColumn<double>("scaled");

        const QList<Question> mixed { question("p1", "physics"), question("c1", "chemistry"), question("p2", "physics"),
            question("m1", "maths") };
        QTest::newRow("unattempted counts nothing")
            << mixed << Choices { 1, -1, 2, -1 } << 3.0 << 16.0 << QList<qint64> { 1, 1, 2 }
            << "physics=3;chemistry=0;maths=0" << QStringList { "p2" } << 56.25;
        QTest::newRow("all wrong is negative, scaled 0")
            << mixed << Choices { 0, 0, 0, 0 } << -4.0 << 16.0 << QList<qint64> { 0, 4, 0 }
            << "physics=-2;chemistry=-1;maths=-1" << QStringList { "p1", "c1", "p2", "m1" } << 0.0;
        const QList<Question> zero { question("z1", "physics", 0.0, 0.0), question("z2", "chemistry", 0.0, 0.0) };
        QTest::newRow("all marks zero") << zero << Choices { 1, 1 } << 0.0 << 0.0 << QList<qint64> { 2, 0, 0 }
                                        << "physics=0;chemistry=0" << QStringList {} << 0.0;
        QTest::newRow("full marks reach 300")
            << mixed << Choices { 1, 1, 1, 1 } << 16.0 << 16.0 << QList<qint64> { 4, 0, 0 }
            << "physics=8;chemistry=4;maths=4" << QStringList {} << 300.0;
    }
    void scoringAndStoring()
    {
        QFETCH(QList<Question>, questions);
        QFETCH(Choices, choices);
        QFETCH(double, score);
        QFETCH(double, totalMarks);
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, subjects);
        QFETCH(QStringList, errorLog);
        QFETCH(double, scaled);

        auto model = session(std::vector<Question>(questions.begin(), questions.end()));
        answer(*model, choices);
        auto result = submitAndWait(*model);
        QVERIFY(result);

        QCOMPARE(m_progress->testResultCount(), 1);
        const TestResult& stored = m_progress->testResults().front();
        QCOMPARE(stored.score, score);
        QCOMPARE(stored.totalMarks, totalMarks);
        QCOMPARE((QList<qint64> { stored.correctCount, stored.wrongCount, stored.unattempted }), counts);
        QStringList subjectTexts;
        for (const auto& [id, marks] : stored.subjectWiseScore)
            subjectTexts.append(id + QLatin1Char('=') + QString::number(marks));
        QCOMPARE(subjectTexts.join(QLatin1Char(';')), subjects);
        QCOMPARE(m_progress->errorLogQuestionIds(), errorLog);
        const auto rows = await(m_content->getRankCutoffs());
        const RankEstimate expected = RankEstimator::estimateFrom(*rows, scaled, QStringLiteral("General"));
        QCOMPARE(QuizFigures::score(model->config().questions, model->answers()).scaledScore, scaled);
        QCOMPARE(stored.percentile, expected.percentile);
        QCOMPARE(stored.allIndiaRank, expected.rank);
        QCOMPARE(stored.testTitle, QStringLiteral("Kinematics Practice"));
        QCOMPARE(stored.timeTakenSeconds, qint64(0));

        // The same record reached the file.
        m_store->waitForWrites();
        auto reopened = std::make_shared<PreferencesStore>(preferencesFile());
        LocalUserProgressRepository again(reopened);
        const auto results = await(again.getTestResults());
        QCOMPARE(int(results.size()), 1);
        QCOMPARE(results.front().id, stored.id);
        QCOMPARE(await(again.getErrorLogQuestionIds()), errorLog);
        QCOMPARE(result->result().id, stored.id);
    }

    // Wrong answers enter the error log due the next day; a later attempt moves every logged
    // question it answered, whatever the quiz, and leaves an unanswered one as it was.
    void attemptsMoveTheReviewOfLoggedQuestions()
    {
        const QDateTime start = m_clock.now();
        const QDate firstDay = start.toLocalTime().date();
        const std::vector<Question> four { question("r", "physics"), question("s", "physics"), question("t", "maths"),
            question("u", "maths") };

        auto first = session(four);
        answer(*first, { 0, 0, 1, -1 });
        QVERIFY(submitAndWait(*first));
        QCOMPARE(m_progress->errorLogQuestionIds(), (QStringList { "r", "s" }));
        const ReviewCard missed { 0, 1, 1.96, firstDay.addDays(1) };
        QVERIFY(m_progress->reviewSchedule() == (ReviewSchedule { { "r", missed }, { "s", missed } }));
        QVERIFY(m_progress->dueReviewQuestionIds(firstDay).isEmpty());

        m_clock.set(start.addDays(1));
        const QDate nextDay = firstDay.addDays(1);
        QCOMPARE(m_progress->dueReviewQuestionIds(nextDay), (QStringList { "r", "s" }));
        auto second = session(four, 600, QStringLiteral("review-1"));
        answer(*second, { 1, -1, 0, 1 });
        QVERIFY(submitAndWait(*second));
        m_clock.set(start);

        const ReviewSchedule expected { { "r", { 1, 1, 1.96, nextDay.addDays(1) } }, { "s", missed },
            { "t", { 0, 1, 1.96, nextDay.addDays(1) } } };
        QVERIFY(m_progress->reviewSchedule() == expected);
        QCOMPARE(m_progress->dueReviewQuestionIds(nextDay), QStringList { "s" });
        m_store->waitForWrites();
        LocalUserProgressRepository again(std::make_shared<PreferencesStore>(preferencesFile()));
        QVERIFY(await(again.getReviewSchedule()) == expected);
    }

    void answersAndNavigation()
    {
        auto model = session({ question("a", "physics"), question("b", "chemistry"), question("c", "maths") });
        QVERIFY(model->isFirst());
        QCOMPARE(model->currentAnswer(), -1);
        model->previous();
        QCOMPARE(model->currentIndex(), 0);
        model->choose(2);
        model->choose(2);
        QCOMPARE(model->currentAnswer(), 2);
        QCOMPARE(model->answeredCount(), 1);
        model->next();
        model->clearResponse(); // nothing to clear
        QCOMPARE(model->answeredCount(), 1);
        model->next();
        QVERIFY(model->isLast());
        model->next();
        QCOMPARE(model->currentIndex(), 2);
        model->choose(7); // no such option
        QCOMPARE(model->currentAnswer(), -1);
        model->goTo(0);
        model->clearResponse();
        QCOMPARE(model->currentAnswer(), -1);
        QCOMPARE(model->submitPrompt(),
            QStringLiteral("You have answered 0 of 3 questions.\n3 question(s) will be left unattempted."));
        QCOMPARE(model->currentQuestion().value("marksText").toString(), QStringLiteral("+4 / -1 marks"));
        QCOMPARE(model->currentQuestion().value("position").toString(), QStringLiteral("Q1 / 3"));
    }

    void aTickNotifiesOnlyTheCountdown()
    {
        auto model = session({ question("a", "physics"), question("b", "physics") }, 61);
        // Every notify signal of the session, by its name.
        const QMetaObject* meta = model->metaObject();
        std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaMethod notify = meta->property(i).notifySignal();
            if (notify.isValid())
                spies.emplace_back(QString::fromLatin1(notify.name()), std::make_unique<QSignalSpy>(model.get(), notify));
        }
        auto signalled = [&] {
            QStringList names;
            for (const auto& [name, spy] : spies) {
                if (!spy->isEmpty())
                    names.append(name);
                spy->clear();
            }
            names.sort();
            return names;
        };
        QSignalSpy paletteChanges(model->palette(), &QAbstractItemModel::dataChanged);

        m_ticker->fire(); // 61 → 60: the last minute begins
        QCOMPARE(signalled(), (QStringList { "lastMinuteChanged", "remainingSecondsChanged", "timeLabelChanged" }));
        m_ticker->fire();
        QCOMPARE(signalled(), (QStringList { "remainingSecondsChanged", "timeLabelChanged" }));
        QCOMPARE(paletteChanges.count(), 0);
    }

    void thePaletteChangesRowByRow()
    {
        auto model = session({ question("a", "physics"), question("b", "physics"), question("c", "maths") });
        QuizPaletteModel* palette = model->palette();
        QAbstractItemModelTester tester(palette, QAbstractItemModelTester::FailureReportingMode::Fatal);
        auto cell = [&](int row, QuizPaletteModel::Role role) { return palette->data(palette->index(row), role); };
        QCOMPARE(palette->rowCount(), 3);
        QCOMPARE(cell(2, QuizPaletteModel::NumberRole).toInt(), 3);
        QVERIFY(cell(0, QuizPaletteModel::CurrentRole).toBool());

        QSignalSpy changes(palette, &QAbstractItemModel::dataChanged);
        QSignalSpy answered(model.get(), &QuizSessionModel::answeredCountChanged);
        QSignalSpy answer(model.get(), &QuizSessionModel::currentAnswerChanged);
        model->next();
        // The old and the new current cell.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(changes.at(1).at(0).value<QModelIndex>().row(), 1);
        QVERIFY(!cell(0, QuizPaletteModel::CurrentRole).toBool());
        QVERIFY(cell(1, QuizPaletteModel::CurrentRole).toBool());

        changes.clear();
        answer.clear();
        model->choose(3);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changes.first().at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int> { QuizPaletteModel::AnsweredRole });
        QVERIFY(cell(1, QuizPaletteModel::AnsweredRole).toBool());
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answer.count(), 1);

        // Another option of an answered question changes the answer, not the cell.
        changes.clear();
        model->choose(0);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answer.count(), 2);

        model->clearResponse();
        QCOMPARE(changes.count(), 1);
        QVERIFY(!cell(1, QuizPaletteModel::AnsweredRole).toBool());
        QCOMPARE(answered.count(), 2);

        changes.clear();
        model->toggleBookmark();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 1);
        QVERIFY(cell(1, QuizPaletteModel::BookmarkedRole).toBool());
        QVERIFY(!cell(0, QuizPaletteModel::BookmarkedRole).toBool());
    }

    void keyboardMap_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<QList<bool>>("taken");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("leaveRequests");

        // Each quiz has three questions of four options, and starts on the first.
        QTest::newRow("letters choose") << QList<int> { Qt::Key_C } << false << QList<bool> { true } << 0 << 2 << 0;
        QTest::newRow("digits choose") << QList<int> { Qt::Key_4 } << false << QList<bool> { true } << 0 << 3 << 0;
        QTest::newRow("A and 1 are the first")
            << QList<int> { Qt::Key_B, Qt::Key_1 } << false << QList<bool> { true, true } << 0 << 0 << 0;
        QTest::newRow("beyond the options")
            << QList<int> { Qt::Key_E, Qt::Key_5 } << false << QList<bool> { false, false } << 0 << -1 << 0;
        QTest::newRow("right and left") << QList<int> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Left } << false
                                        << QList<bool> { true, true, true } << 1 << -1 << 0;
        QTest::newRow("left at the first")
            << QList<int> { Qt::Key_Left } << false << QList<bool> { true } << 0 << -1 << 0;
        QTest::newRow("delete clears") << QList<int> { Qt::Key_A, Qt::Key_Delete } << false
                                       << QList<bool> { true, true } << 0 << -1 << 0;
        QTest::newRow("escape asks to leave")
            << QList<int> { Qt::Key_Escape } << false << QList<bool> { true } << 0 << -1 << 1;
        QTest::newRow("other keys pass") << QList<int> { Qt::Key_Space, Qt::Key_Return } << false
                                         << QList<bool> { false, false } << 0 << -1 << 0;
        QTest::newRow("nothing once submitted") << QList<int> { Qt::Key_A, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Delete }
                                                << true << QList<bool> { false, false, false, false } << 0 << -1 << 0;
    }
    void keyboardMap()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, submitted);
        QFETCH(QList<bool>, taken);
        QFETCH(int, index);
        QFETCH(int, answer);
        QFETCH(int, leaveRequests);

        auto model = session({ question("a", "physics"), question("b", "physics"), question("c", "physics") });
        QSignalSpy leave(model.get(), &QuizSessionModel::leaveRequested);
        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        if (submitted)
            model->runSubmit();
        QList<bool> took;
        for (int key : keys)
            took.append(model->handleKey(key));
        QCOMPARE(took, taken);
        QCOMPARE(model->currentIndex(), index);
        QCOMPARE(model->currentAnswer(), answer);
        QCOMPARE(leave.count(), leaveRequests);
        if (submitted) {
            QTRY_COMPARE(finished.count(), 1);
            delete finished.first().first().value<QuizResultModel*>();
        }
    }

    void bookmarksGoThroughTheProgressHolder()
    {
        auto model = session({ question("a", "physics"), question("b", "physics") });
        QSignalSpy changes(model.get(), &QuizSessionModel::currentBookmarkedChanged);
        model->toggleBookmark();
        QVERIFY(model->currentBookmarked());
        QVERIFY(changes.count() > 0);
        model->next();
        QVERIFY(!model->currentBookmarked());
        m_progress->runToggleBookmark(QStringLiteral("b"));
        QVERIFY(model->currentBookmarked());
        QCOMPARE(m_progress->bookmarkedQuestionIds(), (QStringList { "a", "b" }));
    }

    void autoSubmitsOnTheTickAfterZero()
    {
        auto model = session({ question("a", "physics"), question("b", "physics") }, 5);
        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        QVERIFY(m_ticker->running);
        QStringList labels { model->timeLabel() };
        for (int i = 0; i < 5; ++i) {
            m_ticker->fire();
            labels.append(model->timeLabel());
        }
        QCOMPARE(labels, (QStringList { "00:05", "00:04", "00:03", "00:02", "00:01", "00:00" }));
        QVERIFY(!model->submitted());
        m_ticker->fire();
        QVERIFY(model->submitted());
        QVERIFY(!m_ticker->running);
        QTRY_COMPARE(finished.count(), 1);
        std::unique_ptr<QuizResultModel> result(finished.first().first().value<QuizResultModel*>());
        QCOMPARE(result->endNote(), QString::fromUtf8("Time's up \xE2\x80\x94 your answers were submitted."));
        QCOMPARE(m_progress->testResults().front().timeTakenSeconds, qint64(5));
        QCOMPARE(m_progress->testResults().front().unattempted, qint64(2));
    }

    void manualAndAutomaticSubmitStoreOneResult()
    {
        DelayedJeeRepository fresh(*m_content, std::chrono::milliseconds(30));
        auto model = session({ question("a", "physics") }, 0, QStringLiteral("practice-phy-kin"), &fresh);
        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        model->choose(0);
        model->runSubmit(); // waits for the estimate
        QVERIFY(model->submitted());
        QCOMPARE(m_progress->testResultCount(), 0);
        m_ticker->fire();   // the countdown reaches its end meanwhile
        model->runSubmit(); // and a second press
        QVERIFY(!model->canLeave());
        QTRY_COMPARE(finished.count(), 1);
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        std::unique_ptr<QuizResultModel> result(finished.first().first().value<QuizResultModel*>());
        QVERIFY2(result->endNote().isEmpty(), "the student submitted before the clock ran out");
        QCOMPARE(m_progress->testResultCount(), 1);
        QCOMPARE(m_progress->errorLogQuestionIds(), QStringList { "a" });
        m_store->waitForWrites();
        QCOMPARE(readAll(preferencesFile()).count("Kinematics Practice"), 1);
    }

    void resultIdIsTestIdAndSubmissionMillis_data()
    {
        QTest::addColumn<QString>("testId");
        QTest::newRow("chapter practice") << "practice-phy-kin";
        QTest::newRow("already stamped") << "errorlog-1767225000000";
    }
    void resultIdIsTestIdAndSubmissionMillis()
    {
        QFETCH(QString, testId);
        auto model = session({ question("a", "physics") }, 60, testId);
        auto result = submitAndWait(*model);
        QVERIFY(result);
        QCOMPARE(result->result().id, testId + QStringLiteral("-1767225600123"));
        QCOMPARE(result->result().testId, testId);
        QCOMPARE(result->result().dateTaken.dateTime, m_clock.now());
    }

    void aFailedEstimateStillStoresAndShowsTheAttempt()
    {
        QTemporaryDir broken;
        copyFixtureAssets(broken.path());
        writeAll(broken.path() + QStringLiteral("/assets/data/rank_cutoffs.json"), "[{");
        LocalJeeRepository content(broken.path());
        auto model = session({ question("a", "physics") }, 60, QStringLiteral("t"), &content);
        model->choose(1);
        auto result = submitAndWait(*model);
        QVERIFY(result);
        QCOMPARE(result->result().percentile, 0.0);
        QCOMPARE(result->result().allIndiaRank, qint64(0));
        QCOMPARE(result->result().score, 4.0);
        QCOMPARE(m_progress->testResultCount(), 1);
    }

    void aFailedStoreStillOpensTheResult()
    {
        m_progress.reset();
        m_progressRepository.reset();
        m_store.reset();
        writeAll(preferencesFile(), "{corrupt");
        m_store = std::make_shared<PreferencesStore>(preferencesFile());
        m_progressRepository = std::make_unique<LocalUserProgressRepository>(m_store);
        m_progress = std::make_unique<UserProgressProvider>(*m_progressRepository);
        auto model = session({ question("a", "physics") });
        model->choose(0);
        auto result = submitAndWait(*model);
        QVERIFY(result);
        QCOMPARE(result->result().wrongCount, qint64(1));
        QCOMPARE(readAll(preferencesFile()), QByteArray("{corrupt"));
    }

    void aClosedQuizStoresNothing()
    {
        DelayedJeeRepository fresh(*m_content, std::chrono::milliseconds(30));
        auto model = session({ question("a", "physics") }, 1, QStringLiteral("t"), &fresh);
        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        model->choose(0);
        model->runSubmit();
        QCOMPARE(m_progress->testResultCount(), 0); // still waiting for the estimate
        model->close();
        QTest::qWait(100);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(m_progress->testResultCount(), 0);
        QVERIFY(m_progress->errorLogQuestionIds().isEmpty());

        auto other = session({ question("a", "physics") }, 0);
        other->close();
        QVERIFY(!m_ticker->running);
    }

    void adsAreAskedOnlyWhenWanted()
    {
        QuizConfig config { "mock-1", "Mock", { question("a", "physics") }, 60, true };
        QuizSessionModel model(RunningAttempt::begin(config), *m_progress, *m_content, m_clock,
            std::make_unique<ManualTicker>(), attemptStore());
        model.start();
        QCOMPARE(model.adService().preloadCalls(), 1);
        auto result = submitAndWait(model);
        QVERIFY(result);
        QCOMPARE(model.adService().showCalls(), 1);

        auto plain = session({ question("a", "physics") });
        auto plainResult = submitAndWait(*plain);
        QCOMPARE(plain->adService().preloadCalls() + plain->adService().showCalls(), 0);
    }
};

QTEST_MAIN(QuizSessionTest)
#include "tst_quiz_session.moc"
