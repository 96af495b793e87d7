/*
 * Tests the learner's bookmarks, error log and due reviews, from the model up to the pages.
 * fillSet writes a set through the shared progress provider, a RevisionQuestionsModel looks the
 * ids up in a question repository, and the tests then check its rows, its signals and the quiz it
 * builds. Progress is not reset between tests, so each one first fills the sets it relies on. The
 * later tests push pages on a real stack and find their items by object name. Models made here
 * take their time from a clock the test sets, which makes due days and quiz ids predictable.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "delayed_jee_repository.h"
#include "features/revision/revision_questions_model.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "settable_clock.h"
#include "student_session.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

using Kind = RevisionQuestionsModel::Kind;

// Looked up at each call and dereferenced unchecked, so it may be used only once the provider
// exists, as it does by the end of initTestCase.
UserProgressProvider& progress()
{
    return *UserProgressProvider::instance();
}

// Makes the learner's set of `kind` hold exactly `ids`, in that order. For the due reviews that is
// the error log with no review cards, so every logged question is due.
void fillSet(Kind kind, const QStringList& ids)
{
    // Bookmarks can only be toggled here, so the old ones are switched off first; toggling an id
    // that is still set would remove it instead of adding it. For the same reason ids must hold no
    // duplicates: { "a", "a" } would leave a without a bookmark.
    if (kind == Kind::Bookmarks) {
        for (const QString& id : progress().bookmarkedQuestionIds())
            await(progress().toggleBookmark(id));
        for (const QString& id : ids)
            await(progress().toggleBookmark(id));
        return;
    }
    // The error log and the due reviews both end up here, since the second is drawn from the
    // first. The old entries go even when ids names them again, which is what puts them in the new
    // order.
    for (const QString& id : progress().errorLogQuestionIds())
        await(progress().removeErrorLogQuestion(id));
    await(progress().addErrorLogQuestions(ids));
}

} // namespace

// The bookmarks and error log pages: their model over the fixture bank and the real progress
// holder on a temporary preferences file, then the pages in a real scene.
class RevisionPagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it, while the folder with its preferences file
    // still exists.
    std::unique_ptr<StudentSession> m_student;
    // The milliseconds come back in the quiz ids, as in bookmarked-1772877600123, and the date is
    // the "today" that due reviews are measured against.
    SettableClock m_clock { QDateTime::fromMSecsSinceEpoch(1772877600123) };

    // Returns the model once its first refresh has ended, in success or in failure; callers check
    // the state themselves. The repository is passed by reference, so a test with its own one
    // declares it before the model.
    std::unique_ptr<RevisionQuestionsModel> loadedModel(Kind kind, JeeRepository& content)
    {
        auto model = std::make_unique<RevisionQuestionsModel>(kind, progress(), content, m_clock);
        await(model->refresh());
        return model;
    }

private slots:
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), m_dir.path() + QStringLiteral("/prefs.json") });
        // Given the same preferences file as the service locator. Progress is loaded last, after
        // the sign-in, and awaited so that the first test finds it ready.
        m_student = std::make_unique<StudentSession>(m_dir.path() + QStringLiteral("/prefs.json"));
        m_student->signIn();
        await(progress().load());
    }

    // The set is the same for all three kinds, and only headers and bookmark marks differ. The two
    // kinds based on the error log add the difficulty to the chapter, so a reads "Chapter phy-kin
    // · Easy" there and "Chapter phy-kin" among the bookmarks.
    void questionsFollowTheSetsOrderWithoutUnknownIds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("bookmarked");
        QTest::newRow("bookmarks") << Kind::Bookmarks
                                   << QStringList { "Chapter chem-mole", "Chapter phy-kin", "Chapter phy-kin" }
                                   << QStringList { "true", "true", "true" };
        QTest::newRow("error log") << Kind::ErrorLog
                                   << QStringList { "Chapter chem-mole · Moderate", "Chapter phy-kin · Easy",
                                          "Chapter phy-kin · Moderate" }
                                   << QStringList { "false", "true", "false" };
        QTest::newRow("due reviews") << Kind::DueReviews
                                     << QStringList { "Chapter chem-mole · Moderate", "Chapter phy-kin · Easy",
                                            "Chapter phy-kin · Moderate" }
                                     << QStringList { "false", "true", "false" };
    }
    void questionsFollowTheSetsOrderWithoutUnknownIds()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, bookmarked);
        // Gives the two log kinds one mark to show: e, a, c must read false, true, false. For the
        // bookmarks kind the next call replaces this set, and all three rows are marked.
        fillSet(Kind::Bookmarks, { "a" });
        fillSet(kind, { "e", "gone", "a", "c" });
        RevisionQuestionsModel model(kind, progress(), ServiceLocator::jeeRepository(), m_clock);
        QAbstractItemModelTester tester(model.questions(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The state is Loading from construction on, before a refresh has been asked for.
        QCOMPARE(model.loadState()->status(), LoadState::Loading);
        await(model.refresh());

        QCOMPARE(model.loadState()->status(), LoadState::Ready);
        const RevisionQuestionList& list = *model.questions();
        // The bank does not know "gone", which is dropped without failing the load or leaving a
        // gap. The others keep the order of the set.
        QCOMPARE(column(list, RevisionQuestionList::QuestionIdRole), (QStringList { "e", "a", "c" }));
        QCOMPARE(column(list, RevisionQuestionList::HeaderRole), headers);
        QCOMPARE(column(list, RevisionQuestionList::SubjectIdRole), (QStringList { "chemistry", "physics", "physics" }));
        QCOMPARE(column(list, RevisionQuestionList::ExplanationRole), (QStringList { "", "Because.", "" }));
        const QVariantList options = list.index(0).data(RevisionQuestionList::OptionsRole).toList();
        QCOMPARE(options.size(), 2);
        // Letters go by position, and the correct flag must agree with CorrectIndexRole: for e
        // that is option A at index 0.
        QCOMPARE(options[0].toMap().value("letter").toString(), QStringLiteral("A"));
        QCOMPARE(options[1].toMap().value("letter").toString(), QStringLiteral("B"));
        QCOMPARE(options[1].toMap().value("text").toString(), QStringLiteral("y"));
        QVERIFY(options[0].toMap().value("correct").toBool());
        QVERIFY(!options[1].toMap().value("correct").toBool());
        QCOMPARE(list.index(0).data(RevisionQuestionList::CorrectIndexRole).toInt(), 0);
        QCOMPARE(column(list, RevisionQuestionList::BookmarkedRole), bookmarked);
        QVERIFY(model.canPractise());
        QVERIFY(!model.empty());
    }

    // Sets a change made outside the model against one made through it: the first only alters the
    // mark on its row, the second also brings the rows in line with the set.
    void unbookmarkingTheLastQuestionEmptiesTheListRowByRow()
    {
        fillSet(Kind::Bookmarks, { "a", "b" });
        auto model = loadedModel(Kind::Bookmarks, ServiceLocator::jeeRepository());
        QAbstractItemModelTester tester(model->questions(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy removed(model->questions(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(model->questions(), &QAbstractItemModel::modelReset);
        QSignalSpy practicable(model.get(), &RevisionQuestionsModel::canPractiseChanged);

        // Unbookmarked elsewhere (the quiz): the mark follows at once, the row stays until a refresh.
        await(progress().toggleBookmark(QStringLiteral("a")));
        QVERIFY(!model->questions()->index(0).data(RevisionQuestionList::BookmarkedRole).toBool());
        QVERIFY(model->questions()->index(1).data(RevisionQuestionList::BookmarkedRole).toBool());
        QCOMPARE(model->questions()->rowCount(), 2);

        // Taking off b removes its row and also that of a, whose mark was already off, which makes
        // two removals and no reset.
        await(model->toggleBookmark(QStringLiteral("b")));
        QVERIFY(!progress().bookmarkedQuestionIds().contains(QStringLiteral("b")));
        QCOMPARE(model->questions()->rowCount(), 0);
        QCOMPARE(removed.count(), 2);
        QCOMPARE(resets.count(), 0);
        QVERIFY(model->empty());
        QVERIFY(!model->canPractise());
        // Two rows go, but canPractise turns false only once, so the signal must not be sent per
        // row.
        QCOMPARE(practicable.count(), 1);
        QVERIFY(!model->busy());
    }

    void removingFromTheErrorLogTakesOneRowAtATime()
    {
        fillSet(Kind::ErrorLog, { "d", "a", "f" });
        // Answers 30 ms late, so that there is a stretch of time in which the model is busy. It
        // stands before the model because the model refers to it.
        DelayedJeeRepository slow(ServiceLocator::jeeRepository(), std::chrono::milliseconds(30));
        auto model = loadedModel(Kind::ErrorLog, slow);
        QAbstractItemModelTester tester(model->questions(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy removed(model->questions(), &QAbstractItemModel::rowsRemoved);

        // A second tap while the first change is stored is ignored rather than queued.
        model->runRemove(QStringLiteral("a"));
        // runRemove returns before the work is done and must already have set busy. The call for d
        // that follows falls into that time, so d is still in the log at the end.
        QVERIFY(model->busy());
        model->runRemove(QStringLiteral("d"));
        QTRY_VERIFY(!model->busy());

        QCOMPARE(progress().errorLogQuestionIds(), (QStringList { "d", "f" }));
        QCOMPARE(column(*model->questions(), RevisionQuestionList::QuestionIdRole), (QStringList { "d", "f" }));
        QCOMPARE(removed.count(), 1);
        // Argument 1 is the first removed row: a stood at row 1 of { d, a, f }.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QVERIFY(model->canPractise());
    }

    // The number in each id is m_clock's time in milliseconds; prefix and title depend on the
    // kind.
    void practiceAllOpensOneQuizOverTheList_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("testId");
        QTest::addColumn<QString>("title");
        QTest::newRow("bookmarks") << Kind::Bookmarks << "bookmarked-1772877600123"
                                   << "Bookmarked Practice";
        QTest::newRow("error log") << Kind::ErrorLog << "errorlog-1772877600123"
                                   << "Error Log Retry";
        QTest::newRow("due reviews") << Kind::DueReviews << "review-1772877600123"
                                     << "Due Review";
    }
    void practiceAllOpensOneQuizOverTheList()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, testId);
        QFETCH(QString, title);
        fillSet(kind, { "f", "nope", "c", "d" });
        auto model = loadedModel(kind, ServiceLocator::jeeRepository());
        QSignalSpy quizzes(model.get(), &RevisionQuestionsModel::quizReady);
        model->runPracticeAll();
        // Checked without waiting: with the questions already loaded, the quiz must be ready when
        // runPracticeAll returns.
        QCOMPARE(quizzes.count(), 1);
        // The signal carries a bare pointer, and the test takes the session over so that it is
        // deleted at the end, also when a comparison fails.
        std::unique_ptr<QuizSessionModel> session(quizzes.first().first().value<QuizSessionModel*>());
        const QuizConfig& config = session->config();
        QCOMPARE(config.testId, testId);
        QCOMPARE(config.title, title);
        QStringList ids;
        for (const Question& question : config.questions)
            ids.append(question.id);
        QCOMPARE(ids, (QStringList { "f", "c", "d" }));
        // This works out at 60 seconds for each of the three questions found; the unknown id
        // "nope" adds no time.
        QCOMPARE(config.durationSeconds, qint64(180));
        QVERIFY(!config.showAdOnComplete);
    }

    // An empty set never asks the bank, so a broken bank shows only once a question is listed;
    // after the file is mended the next attempt reads it.
    void aBrokenQuestionFileFailsTheLoadUntilMended_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("bookmarks") << Kind::Bookmarks;
        QTest::newRow("due reviews") << Kind::DueReviews;
    }
    void aBrokenQuestionFileFailsTheLoadUntilMended()
    {
        QFETCH(Kind, kind);
        // A separate copy of the assets, so that damaging a file does not reach the bank the other
        // tests read.
        QTemporaryDir dir;
        copyFixtureAssets(dir.path());
        const QString file = dir.path() + QStringLiteral("/assets/data/questions_physics.json");
        // Kept to be put back later. What replaces it is JSON that breaks off in the middle and
        // cannot be parsed.
        const QByteArray good = readAll(file);
        writeAll(file, "[{\"id\": ");
        LocalJeeRepository broken(dir.path());

        fillSet(kind, {});
        auto model = loadedModel(kind, broken);
        QCOMPARE(model->loadState()->status(), LoadState::Ready);
        QVERIFY(model->empty());
        QSignalSpy quizzes(model.get(), &RevisionQuestionsModel::quizReady);
        // With nothing listed, practising must do nothing rather than open a quiz without
        // questions.
        model->runPracticeAll();
        QCOMPARE(quizzes.count(), 0);

        fillSet(kind, { "a" });
        await(model->refresh());
        QCOMPARE(model->loadState()->status(), LoadState::Failed);
        QVERIFY2(model->loadState()->errorText().contains(QStringLiteral("questions_physics.json")),
            qPrintable(model->loadState()->errorText()));
        // After a failed load the set must not pass for empty, since a is still in it and merely
        // cannot be shown. Practising is impossible all the same.
        QVERIFY(!model->empty());
        QVERIFY(!model->canPractise());

        writeAll(file, good);
        // The same repository object is asked again, so a failed read must not be remembered.
        // Success also clears the old error text.
        await(model->refresh());
        QCOMPARE(model->loadState()->status(), LoadState::Ready);
        QVERIFY(model->loadState()->errorText().isEmpty());
        QCOMPARE(column(*model->questions(), RevisionQuestionList::QuestionIdRole), QStringList { "a" });
    }

    // A logged question is listed from the day its card falls due; one without a card is due.
    void onlyLoggedQuestionsDueTodayAreListed()
    {
        const QDate today = m_clock.now().date();
        // Of these four, e never gets a card; the other three are reviewed below on different
        // days.
        fillSet(Kind::ErrorLog, { "e", "a", "c", "d" });
        // A wrong answer today makes the card due tomorrow, which keeps a off today's list.
        await(progress().reviewAnswers({ { "a", AnswerOutcome::Wrong } }, today));
        // One correct answer yesterday leaves c due by today, so it is listed at first.
        await(progress().reviewAnswers({ { "c", AnswerOutcome::Correct } }, today.addDays(-1)));
        // Two correct answers seven days ago put the due day six days after them, which is
        // yesterday. An overdue question must stay listed, not just one due on the very day.
        await(progress().reviewAnswers(
            { { "d", AnswerOutcome::Correct }, { "d", AnswerOutcome::Correct } }, today.addDays(-7)));
        QCOMPARE(progress().reviewSchedule().value("d").due, today.addDays(-1));
        QCOMPARE(progress().reviewSchedule().value("a").due, today.addDays(1));

        auto model = loadedModel(Kind::DueReviews, ServiceLocator::jeeRepository());
        QAbstractItemModelTester tester(model->questions(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Here e has no card, c has fallen due and d is overdue, while a waits for tomorrow. The
        // order is that of the error log, not of the due days.
        QCOMPARE(column(*model->questions(), RevisionQuestionList::QuestionIdRole), (QStringList { "e", "c", "d" }));

        // Reviewed meanwhile: the question leaves the list in place at the next refresh.
        QSignalSpy removed(model->questions(), &QAbstractItemModel::rowsRemoved);
        // Another correct answer, given today, moves c's due day past today. The model is not told
        // directly and drops the row at its refresh.
        await(progress().reviewAnswers({ { "c", AnswerOutcome::Correct } }, today));
        await(model->refresh());
        QCOMPARE(column(*model->questions(), RevisionQuestionList::QuestionIdRole), (QStringList { "e", "d" }));
        QCOMPARE(removed.count(), 1);

        // Removing it from the log here takes it out of both lists, with its card.
        await(model->remove(QStringLiteral("d")));
        QCOMPARE(progress().errorLogQuestionIds(), (QStringList { "e", "a", "c" }));
        QVERIFY(!progress().reviewSchedule().contains(QStringLiteral("d")));
        // Only e is left here although the log still holds a and c, whose due days lie ahead.
        QCOMPARE(column(*model->questions(), RevisionQuestionList::QuestionIdRole), QStringList { "e" });
    }

    // The error log leads to the questions due today; the bookmarks page has no such link.
    void theErrorLogPageOpensTheDueReviews()
    {
        fillSet(Kind::ErrorLog, { "d" });
        QQuickView view;
        // The stack starts with a plain Item as its only entry, so the first page pushed makes the
        // depth 2.
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        QVERIFY(stack);
        Navigation::instance()->push(Navigation::Bookmarks);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        // The bookmarks page contains the button as well but hides it, so visibility is tested
        // rather than absence.
        QVERIFY(!findInScene<QQuickItem>(
            stack->property("currentItem").value<QQuickItem*>(), QStringLiteral("dueReviewsButton"))
                     ->isVisible());
        // Replacing the page leaves the depth at 2, so the new page's name is awaited instead.
        // Following the link pushes a page and makes the depth 3.
        Navigation::instance()->replaceCurrent(Navigation::ErrorLog);
        QTRY_COMPARE(stack->property("currentItem").value<QQuickItem*>()->objectName(), QStringLiteral("errorLogScreen"));
        auto* link = findInScene<QQuickItem>(
            stack->property("currentItem").value<QQuickItem*>(), QStringLiteral("dueReviewsButton"));
        QVERIFY(link->isVisible());
        QMetaObject::invokeMethod(link, "clicked");
        QTRY_COMPARE(stack->property("depth").toInt(), 3);
        auto* due = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(due->objectName(), QStringLiteral("dueReviewsScreen"));
        // fillSet logged d without a review card, so it is due whatever day the page goes by.
        QTRY_VERIFY(findInScene(due, QStringLiteral("revisionCard_d")));
    }

    void emptyPagesSayWhy_data()
    {
        QTest::addColumn<Navigation::Page>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("bookmarks") << Navigation::Bookmarks << "Bookmarked Questions"
                                   << "No bookmarked questions yet.\nTap the bookmark icon while practicing a test.";
        QTest::newRow("error log") << Navigation::ErrorLog << "Error Log"
                                   << "Your error log is empty. Nice!\nQuestions you answer wrong will be "
                                      "collected here.";
        QTest::newRow("due reviews") << Navigation::DueReviews << "Due Today"
                                     << "Nothing is due today. Well done!\nMistakes come back here on the day "
                                        "they are due for review.";
    }
    void emptyPagesSayWhy()
    {
        QFETCH(Navigation::Page, page);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Emptying the error log empties the due reviews too, so these two calls serve all three
        // pages.
        fillSet(Kind::Bookmarks, {});
        fillSet(Kind::ErrorLog, {});
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        QVERIFY(stack);
        Navigation::instance()->push(page);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        auto* shown = stack->property("currentItem").value<QQuickItem*>();

        auto* empty = findInScene<QQuickItem>(shown, QStringLiteral("emptyStateText"));
        // The item is looked up once and must exist as soon as the page is current; only its
        // becoming visible is waited for, since the page may still be loading.
        QTRY_VERIFY(empty && empty->isVisible());
        QCOMPARE(empty->property("text").toString(), text);
        QCOMPARE(findInScene(shown, QStringLiteral("topBarTitle"))->property("text").toString(), title);
        // Nothing to practise is not a failure: the button is disabled, and the failure notice
        // exists but stays hidden.
        QVERIFY(!findInScene(shown, QStringLiteral("practiceAllButton"))->property("enabled").toBool());
        QVERIFY(!findInScene<QQuickItem>(shown, QStringLiteral("loadFailure"))->isVisible());
    }

    // Goes through the page as a learner would: one card is removed, then a quiz is started over
    // what is left.
    void theErrorLogPageRemovesACardAndRetriesTheRest()
    {
        fillSet(Kind::ErrorLog, { "d", "e" });
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        QVERIFY(stack);
        Navigation::instance()->push(Navigation::ErrorLog);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        QTRY_VERIFY(findInScene(page, QStringLiteral("revisionCard_e")));
        // The pointer is kept to compare after the removal, when d's card must be the same object
        // and not a rebuilt one.
        QObject* kept = findInScene(page, QStringLiteral("revisionCard_d"));
        QVERIFY(kept);
        // Both cards contain an explanation item, so its visibility tells them apart: d has
        // something to show and e has not.
        const auto explanationShown = [&](const QString& card) {
            return findInScene<QQuickItem>(findInScene(page, card), QStringLiteral("cardExplanation"))->isVisible();
        };
        QVERIFY(explanationShown(QStringLiteral("revisionCard_d")));
        QVERIFY(!explanationShown(QStringLiteral("revisionCard_e")));

        // Searched for inside e's card, because the object name is the same in the other card and
        // a search from the page could find the wrong button.
        QObject* remove
            = findInScene(findInScene(page, QStringLiteral("revisionCard_e")), QStringLiteral("cardActionButton"));
        // The text is the name of an icon, not a label meant to be read.
        QCOMPARE(remove->property("text").toString(), QStringLiteral("delete_outline"));
        QVERIFY(remove->property("enabled").toBool());
        QMetaObject::invokeMethod(remove, "clicked");
        // The click only starts the removal, so the card's going is awaited before the log is
        // compared.
        QTRY_VERIFY(!findInScene(page, QStringLiteral("revisionCard_e")));
        QCOMPARE(progress().errorLogQuestionIds(), QStringList { "d" });
        QCOMPARE(findInScene(page, QStringLiteral("revisionCard_d")), kept); // its card stayed

        QObject* retry = findInScene(page, QStringLiteral("practiceAllButton"));
        // The button may still be disabled just after the removal, so the test waits until it can
        // be used.
        QTRY_VERIFY(retry->property("enabled").toBool());
        QMetaObject::invokeMethod(retry, "clicked");
        QTRY_COMPARE(stack->property("depth").toInt(), 3);
        QQuickItem* quiz = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(quiz->objectName(), QStringLiteral("quizScreen"));
        // The quiz has to be built from the list as it stands now, with one question, not from the
        // two the page opened with.
        auto* session = quiz->property("session").value<QuizSessionModel*>();
        QVERIFY(session);
        QCOMPARE(session->title(), QStringLiteral("Error Log Retry"));
        QCOMPARE(session->questionCount(), 1);
    }
};

QTEST_MAIN(RevisionPagesTest)
#include "tst_revision_pages.moc"
