/*
 * Takes the quiz from its first question to the result and review pages in a real window, and
 * visits the practice and predictor pages as well. init builds a new engine, window and page stack
 * for each case, and openQuiz pushes a three-question session onto that stack. Time is in the
 * tests' hands: m_millis feeds the time spent on questions and m_ticker drives the countdown. The
 * progress, the theme and the store of the running attempt are shared between cases, so result
 * counts are compared with a count taken at the start. Session state is mostly compared at once,
 * while pages and dialogs are waited for because they move with transitions.
 */
#include "contrast.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/theme_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/theme/app_theme.h"
#include "features/quizengine/question_state.h"
#include "features/quizengine/quiz_result_model.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/quizengine/running_attempt_store.h"
#include "manual_ticker.h"
#include "scene_search.h"
#include "settable_clock.h"
#include "student_session.h"
#include "test_support.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// The plain first page gives the stack something to return to, so depth 1 means that the quiz is
// gone. openPractice is there because its component exists only inside this QML, and C++ can reach
// it by calling the function.
const QByteArray harness = R"(
import QtQuick
import QtQuick.Controls
import Veltrasa
AppPageStack {
    width: 1280
    height: 720
    initialItem: Item { objectName: "firstPage" }
    Component { id: practicePage; PracticeHomeScreen {} }
    function openPractice() { push(practicePage) }
}
)";

// Option index 1 is right in each question, so choosing 1 is correct and choosing 0 is wrong. The
// text carries markup on purpose, to show that the page does not render it. An empty explanation
// stands for a question that has none.
Question question(const QString& id, const QString& subjectId, const QString& explanation)
{
    Question q;
    q.id = id;
    q.subjectId = subjectId;
    q.text = QStringLiteral("<b>Not bold</b> %1").arg(id);
    q.options = { "w", "x", "y", "z" };
    q.correctIndex = 1;
    q.explanation = explanation;
    return q;
}

// Reads through the property system, because the items are defined in QML. The item must not be
// null, so a failed search has to be caught before.
QColor colourOf(QObject* item)
{
    return item->property("color").value<QColor>();
}

// The colour a button draws its label or icon in.
QColor labelColourOf(QObject* button)
{
    return colourOf(button->property("contentItem").value<QObject*>());
}

} // namespace

// The quiz, result and review pages in a real scene over real providers.
class QuizPagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<StudentSession> m_student;
    SettableClock m_clock;
    std::unique_ptr<QQuickView> m_view;
    QQuickItem* m_stack = nullptr;
    // The session owns the ticker; this pointer only watches it and is good for as long as that
    // session lives.
    ManualTicker* m_ticker = nullptr;
    // Moves only when a case adds to it, and is not set back, so a later case starts from where
    // the last one left it.
    qint64 m_millis = 0; // the quiz's time-on-screen clock

    QuizSessionModel* openQuiz(qint64 duration)
    {
        // Two subjects among three questions, so that the result page has something to compare by
        // subject, and q2 without an explanation, so that the review has one to hide.
        QuizConfig config { "practice-mix", "Mixed Practice",
            { question("q1", "physics", "Because."), question("q2", "chemistry", QString()),
                question("q3", "physics", "So.") },
            duration, false };
        auto ticker = std::make_unique<ManualTicker>();
        // Taken before the ticker is moved into the session, after which the unique_ptr is empty.
        m_ticker = ticker.get();
        auto* session = new QuizSessionModel(RunningAttempt::begin(config), *UserProgressProvider::instance(),
            ServiceLocator::jeeRepository(), m_clock, std::move(ticker), RunningAttemptStore::standard(),
            [this] { return m_millis; });
        // The session has no parent, so the QML engine is told to collect it when nothing in QML
        // refers to it any more. The pointer returned here is therefore for use while the quiz
        // page is open.
        QJSEngine::setObjectOwnership(session, QJSEngine::JavaScriptOwnership);
        Navigation::instance()->push(Navigation::Quiz, { { QStringLiteral("session"), QVariant::fromValue(session) } });
        return session;
    }

    QQuickItem* top() const { return m_stack->property("currentItem").value<QQuickItem*>(); }
    int depth() const { return m_stack->property("depth").toInt(); }

    // Searches for QObject by default, because dialogs and sheets are not items; callers that need
    // isVisible() or a size ask for QQuickItem.
    template <typename T = QObject>
    T* find(QObject* in, const QString& name)
    {
        return findInScene<T>(in, name);
    }

    // Emits the button's signal directly, so the button may lie outside the window or under a
    // moving transition. That would also work on a disabled button, which is why "enabled" is
    // checked first.
    void click(QObject* button)
    {
        QVERIFY(button);
        QVERIFY(button->property("enabled").toBool());
        QMetaObject::invokeMethod(button, "clicked");
    }

    // Toggles only when the theme differs, so it can be called at any time; cleanup does so after
    // each case.
    static void useTheme(bool dark)
    {
        if (ThemeProvider::instance()->isDark() != dark)
            await(ThemeProvider::instance()->toggle());
    }

    // The page's bar in the theme's page colour (once the cross-fade is over), its title and back
    // button readable on it.
    void checkBar(QQuickItem* page, const ThemeColors& colours)
    {
        QTRY_COMPARE(colourOf(find(page, "topBarBackground")), colours.pageBackground);
        QTRY_COMPARE(colourOf(find(page, "topBarTitle")), colours.topBarText);
        // Comes after the two waits, so the contrast is measured against the final colour and not
        // one from the middle of the fade.
        QVERIFY(readableOn(labelColourOf(find(page, "topBarBackButton")), colours.pageBackground));
    }

private slots:
    void initTestCase()
    {
        // The fixture files must be in place before the service locator is pointed at their
        // directory, and the sign-in precedes the loading of progress.
        copyFixtureAssets(m_dir.path());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), m_dir.path() + QStringLiteral("/prefs.json") });
        m_student = std::make_unique<StudentSession>(m_dir.path() + QStringLiteral("/prefs.json"));
        m_student->signIn();
        await(UserProgressProvider::instance()->load());
    }

    void init()
    {
        m_view = std::make_unique<QQuickView>();
        // Done before the harness is compiled, as its imports and types are resolved by this
        // engine.
        AppStartup::prepareEngine(*m_view->engine());
        QQmlComponent component(m_view->engine());
        component.setData(harness, QUrl(QStringLiteral("qrc:/tests/Harness.qml")));
        QObject* created = component.create();
        QVERIFY2(created, qPrintable(component.errorString()));
        m_stack = qobject_cast<QQuickItem*>(created);
        // An object made by QQmlComponent has no visual parent, and without one it would not be
        // drawn or receive input.
        m_stack->setParentItem(m_view->contentItem());
        m_view->resize(1280, 720);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->requestActivate();
        // Keys reach the quiz only in an active window, so being exposed is not enough for these
        // cases.
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    }

    void cleanup()
    {
        // The theme outlives the window, and a dark case that failed halfway would otherwise leave
        // it dark for the next.
        useTheme(false);
        // create() hands the object to its caller, and the engine it lives in belongs to the view,
        // so the stack is deleted first.
        delete m_stack;
        m_stack = nullptr;
        m_view.reset();
    }

    // One walk through the whole flow. The first question is answered right and marked, the second
    // is marked with its answer cleared, and the third is answered wrong. The figures in the
    // submit dialog, the result and the review all follow from these three.
    void keysDriveTheQuizAndTheResultReplacesIt()
    {
        QuizSessionModel* session = openQuiz(600);
        QTRY_COMPARE(top()->objectName(), QStringLiteral("quizScreen"));
        QQuickItem* quiz = top();
        QTRY_VERIFY(quiz->hasActiveFocus());
        QCOMPARE(find(quiz, "questionText")->property("text").toString(), QStringLiteral("<b>Not bold</b> q1"));
        // With plain text the tags in the question appear as typed characters.
        QCOMPARE(find(quiz, "questionText")->property("textFormat").toInt(), int(Qt::PlainText));

        QTest::keyClick(m_view.get(), Qt::Key_B);
        QCOMPARE(session->currentAnswer(), 1);
        QTest::keyClick(m_view.get(), Qt::Key_Right);
        QCOMPARE(session->currentIndex(), 1);
        // Digit keys count from one, so 3 chooses option index 2, just as B chose index 1.
        QTest::keyClick(m_view.get(), Qt::Key_3);
        QCOMPARE(session->currentAnswer(), 2);
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        // -1 stands for no answer, and there is then nothing left for the clear button to do.
        QCOMPARE(session->currentAnswer(), -1);
        QVERIFY(!find(quiz, "clearResponseButton")->property("enabled").toBool());
        QTest::keyClick(m_view.get(), Qt::Key_Left);
        QCOMPARE(session->currentIndex(), 0);
        QVERIFY(!find(quiz, "previousQuestionButton")->property("enabled").toBool());
        // The doubled ampersand shows as a single one; a lone "&" in a button's text would be
        // taken as a shortcut mark.
        QCOMPARE(find(quiz, "nextOrSubmitButton")->property("text").toString(), QStringLiteral("Save && Next"));

        // Escape asks before leaving, and staying must bring back the same page object, not a new
        // one.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QObject* leave = find(quiz, "leaveDialog");
        QTRY_VERIFY(leave->property("visible").toBool());
        click(find(quiz, "stayButton"));
        QTRY_VERIFY(!leave->property("visible").toBool());
        QCOMPARE(top(), quiz);

        // A minute on the first question, then M marks it and moves on; the button marks the second.
        m_millis += 65000;
        // The dialog had the focus, so M would be lost if it were sent before the page has it
        // back.
        QTRY_VERIFY(quiz->hasActiveFocus());
        QTest::keyClick(m_view.get(), Qt::Key_M);
        QCOMPARE(session->currentIndex(), 1);
        QCOMPARE(
            find(quiz, "markForReviewButton")->property("text").toString(), QStringLiteral("Mark for Review && Next"));
        click(find(quiz, "markForReviewButton"));
        QCOMPARE(session->currentIndex(), 2);
        // Index 0 is the wrong option; this gives the result page one wrong answer beside the
        // right one.
        session->choose(0);
        QCOMPARE(find(quiz, "nextOrSubmitButton")->property("text").toString(), QStringLiteral("Submit test"));
        click(find(quiz, "nextOrSubmitButton"));
        QObject* dialog = find(quiz, "submitDialog");
        QTRY_VERIFY(dialog->property("visible").toBool());
        // Answered are the first and third questions, hence 2 of 3. The states do not overlap: the
        // third counts as answered, the second as marked, and the first only as answered and
        // marked, so the five lines add up to 3.
        QCOMPARE(find(quiz, "submitDialogText")->property("text").toString(),
            QStringLiteral("You have answered 2 of 3 questions.\n1 question(s) will be left unattempted.\n\n"
                           "Not visited: 0\nNot answered: 0\nAnswered: 1\nMarked for review: 1\n"
                           "Answered and marked for review: 1"));
        click(find(quiz, "confirmSubmitButton"));

        QTRY_COMPARE(top()->objectName(), QStringLiteral("resultScreen"));
        QCOMPARE(depth(), 2); // the quiz page is gone
        QQuickItem* result = top();
        // The total for one right answer, one wrong and one left out.
        QCOMPARE(find(result, "resultScore")->property("text").toString(), QStringLiteral("3"));
        QVERIFY(find(result, "subjectBarChart")); // two subjects
        // This label follows the countdown, whose ticker has not fired here. The time per question
        // comes from m_millis, which is why 1m 5s can stand beside it.
        QCOMPARE(find(result, "timeTakenLabel")->property("text").toString(), QStringLiteral("Time taken: 0m 0s"));
        auto figure
            = [&](const char* tile) { return find(find(result, tile), "statTileValue")->property("text").toString(); };
        // The 65000 milliseconds were added while the first question was on screen. That is 65
        // seconds, or 1m 5s, on a correct answer; the clock stood still for the other two.
        QCOMPARE(figure("timeOnCorrect"), QStringLiteral("1m 5s"));
        QCOMPARE(figure("timeOnWrong"), QStringLiteral("0s"));
        QCOMPARE(figure("timeOnUnattempted"), QStringLiteral("0s"));
        QCOMPARE(figure("countTileCorrect"), QStringLiteral("1"));
        QVERIFY(find<QQuickItem>(result, "slowestQuestions")->isVisible());
        // Rows count from zero, so row 2 means that three questions are listed, including those
        // with no time spent.
        QTRY_VERIFY(find(result, "slowQuestion2"));
        QCOMPARE(find(result, "slowQuestionTime0")->property("text").toString(), QStringLiteral("1m 5s"));
        QCOMPARE(find(result, "slowQuestionVerdict0")->property("text").toString(), QStringLiteral("Correct"));

        // A real click: the result page keeps working after the quiz page is gone.
        QTRY_VERIFY(!m_stack->property("busy").toBool());
        // A real mouse click needs the button inside the window, so window and stack are made tall
        // enough before its position is worked out.
        m_view->resize(1280, 1500); // the whole result page in view
        m_stack->setHeight(1500);
        QQuickItem* reviewButton = find<QQuickItem>(result, "reviewAnswersButton");
        const QPointF centre = reviewButton->mapToScene(QPointF(reviewButton->width() / 2, reviewButton->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(top()->objectName(), QStringLiteral("reviewAnswersScreen"));
        QQuickItem* review = top();
        QTRY_VERIFY(find(review, "reviewCard1"));
        // The first question has an explanation and shows it; the second has none, so its item
        // stays hidden.
        QVERIFY(find<QQuickItem>(review, "explanation0")->isVisible());
        QCOMPARE(find(review, "reviewTime0")->property("text").toString(), QStringLiteral("1m 5s"));
        QCOMPARE(find(review, "reviewTime1")->property("text").toString(), QStringLiteral("0s"));
        QVERIFY(!find<QQuickItem>(review, "explanation1")->isVisible());
        // The button's text is an icon name, which changes from bookmark_border to bookmark when
        // the question is saved.
        QObject* bookmark = find(review, "reviewBookmarkButton1");
        QCOMPARE(bookmark->property("text").toString(), QStringLiteral("bookmark_border"));
        click(bookmark);
        QVERIFY(UserProgressProvider::instance()->bookmarkedQuestionIds().contains(QStringLiteral("q2")));
        QTRY_COMPARE(bookmark->property("text").toString(), QStringLiteral("bookmark"));
        // Takes the bookmark away again, as the progress is shared with the cases that follow.
        click(bookmark);
        QTRY_COMPARE(bookmark->property("text").toString(), QStringLiteral("bookmark_border"));

        click(find(review, "topBarBackButton"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("resultScreen"));
        click(find(top(), "resultDoneButton"));
        QTRY_COMPARE(depth(), 1);
        QCOMPARE(top()->objectName(), QStringLiteral("firstPage"));
    }

    void theQuizPagesReadInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qint64>("duration");
        QTest::newRow("light") << false << qint64(600);
        // A quiz of 60 seconds is in its last minute from the start, so the warning colours can be
        // checked without any ticks.
        QTest::newRow("light, last minute") << false << qint64(60);
        QTest::newRow("dark") << true << qint64(600);
        QTest::newRow("dark, last minute") << true << qint64(60);
    }

    void theQuizPagesReadInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(qint64, duration);
        // Set before the quiz is opened, so the page is built in the theme under test.
        useTheme(dark);
        const ThemeColors colours = dark ? AppTheme::dark() : AppTheme::light();
        const QColor bar = colours.pageBackground;

        QuizSessionModel* session = openQuiz(duration);
        QTRY_COMPARE(top()->objectName(), QStringLiteral("quizScreen"));
        QQuickItem* quiz = top();
        // The limit is inclusive: exactly 60 seconds left already counts as the last minute.
        QCOMPARE(session->lastMinute(), duration <= 60);
        checkBar(quiz, colours);
        QVERIFY(readableOn(labelColourOf(find(quiz, "quizBookmarkButton")), bar));
        // The pill's colour may let the bar show through, so it is first laid over the bar's
        // colour and the label is judged against the mixture.
        const QColor pill = Contrast::over(colourOf(find(quiz, "timerPill")), bar);
        QVERIFY(readableOn(colourOf(find(quiz, "timeLabel")), pill));

        // The submit question stands over the page in its own popup, which must take the theme too.
        session->goTo(2);
        // On the last question this button submits; on an earlier one it would only move on and no
        // dialog would open.
        click(find(quiz, "nextOrSubmitButton"));
        QObject* dialog = find(quiz, "submitDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        const QColor box = colourOf(dialog->property("background").value<QObject*>());
        // Header, text and button are each measured against the dialog's own background, not the
        // page behind it.
        QVERIFY(readableOn(colourOf(dialog->property("header").value<QObject*>()), box));
        QVERIFY(readableOn(colourOf(find(quiz, "submitDialogText")), box));
        QVERIFY(readableOn(labelColourOf(find(quiz, "confirmSubmitButton")), box));
        click(find(quiz, "confirmSubmitButton"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("resultScreen"));
        QQuickItem* result = top();
        QTRY_COMPARE(colourOf(find(result, "topBarBackground")), bar);
        QVERIFY(readableOn(labelColourOf(find(result, "resultDoneButton")), bar));

        click(find(result, "reviewAnswersButton"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("reviewAnswersScreen"));
        checkBar(top(), colours);
    }

    // The end of the time must close the quiz even though the leave dialog is waiting for an
    // answer.
    void theCountdownEndsTheQuizWhileADialogIsOpen()
    {
        // Other cases have already saved results, so only the difference tells.
        const int before = UserProgressProvider::instance()->testResultCount();
        openQuiz(1);
        QTRY_COMPARE(top()->objectName(), QStringLiteral("quizScreen"));
        QQuickItem* quiz = top();
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(find(quiz, "leaveDialog")->property("visible").toBool());
        // One tick more than the quiz has seconds. The extra one must not save a second result:
        // the count goes up by exactly one and the time taken stays at 1 second.
        m_ticker->fire();
        m_ticker->fire();
        QTRY_COMPARE(top()->objectName(), QStringLiteral("resultScreen"));
        QCOMPARE(depth(), 2);
        QCOMPARE(UserProgressProvider::instance()->testResultCount(), before + 1);
        // The newest result stands first in the list.
        QCOMPARE(UserProgressProvider::instance()->testResults().front().timeTakenSeconds, qint64(1));
        QCOMPARE(find(top(), "resultScore")->property("text").toString(), QStringLiteral("0"));
    }

    void thePaletteSheetShowsStatesAndGoesToAQuestion()
    {
        QuizSessionModel* session = openQuiz(600);
        QTRY_COMPARE(top()->objectName(), QStringLiteral("quizScreen"));
        QQuickItem* quiz = top();
        // Answering and then marking the first question, and passing the second without an answer,
        // sets up the states that the sheet must show.
        session->choose(1);
        click(find(quiz, "markForReviewButton"));
        QCOMPARE(session->currentIndex(), 1);
        click(find(quiz, "nextOrSubmitButton")); // Save & Next
        QCOMPARE(session->currentIndex(), 2);
        click(find(quiz, "paletteButton"));
        QObject* sheet = find(quiz, "paletteSheet");
        QTRY_VERIFY(sheet->property("opened").toBool());

        QObject* first = find(sheet, "paletteTile0");
        QVERIFY(first);
        QCOMPARE(first->property("answered").toBool(), true);
        QCOMPARE(first->property("current").toBool(), false);
        QCOMPARE(first->property("questionState").toInt(), int(QuestionStates::AnsweredAndMarkedForReview));
        QVERIFY(find<QQuickItem>(first, "answeredTick")->isVisible());
        QCOMPARE(find(sheet, "paletteTile1")->property("questionState").toInt(), int(QuestionStates::NotAnswered));
        QVERIFY(!find<QQuickItem>(find(sheet, "paletteTile1"), "answeredTick")->isVisible());
        // The third question is the one on screen, and the sheet marks it as current.
        QCOMPARE(find(sheet, "paletteTile2")->property("current").toBool(), true);
        // Legend tiles are named by the number of their state, and their label is the count of
        // questions in it.
        auto legendCount = [&](QuestionStates::QuestionState state) {
            return find(sheet, QStringLiteral("paletteLegendTile%1").arg(int(state)))->property("label").toString();
        };
        // The second question was passed and the third is open without an answer, so both count as
        // not answered and none is left unvisited.
        QCOMPARE(legendCount(QuestionStates::NotVisited), QStringLiteral("0"));
        QCOMPARE(legendCount(QuestionStates::NotAnswered), QStringLiteral("2"));
        QCOMPARE(legendCount(QuestionStates::AnsweredAndMarkedForReview), QStringLiteral("1"));
        // The tiles' colours come from the theme, by state.
        const ThemeColors colours = AppTheme::light();
        QCOMPARE(colourOf(find(first, "stateTileShape")), colours.markedTile);
        QCOMPARE(colourOf(find(find(sheet, "paletteTile1"), "stateTileShape")), colours.notAnsweredTile);

        // Each filter chip names its state.
        QCOMPARE(find(sheet, QStringLiteral("paletteFilter%1").arg(int(QuestionStates::NotAnswered)))
                     ->property("label")
                     .toString(),
            QuestionStates::text(QuestionStates::NotAnswered));

        // Narrowed to the unanswered questions, then to a state no question is in, then all again.
        click(find(sheet, QStringLiteral("paletteFilter%1").arg(int(QuestionStates::NotAnswered))));
        QVERIFY(find(sheet, QStringLiteral("paletteFilter%1").arg(int(QuestionStates::NotAnswered)))
                    ->property("chosen")
                    .toBool());
        // A filtered tile is removed from the scene and not just hidden, so the search comes back
        // empty.
        QTRY_VERIFY(!find(sheet, "paletteTile0"));
        QVERIFY(find(sheet, "paletteTile1"));
        // Tiles keep the number of their question under a filter: the two shown are still 1 and 2,
        // not 0 and 1.
        QVERIFY(find(sheet, "paletteTile2"));
        // The first question is marked but also answered, which is a state of its own, so this
        // filter finds nothing and the empty notice appears.
        click(find(sheet, QStringLiteral("paletteFilter%1").arg(int(QuestionStates::MarkedForReview))));
        QTRY_VERIFY(find<QQuickItem>(sheet, "paletteFilterEmpty")->isVisible());
        click(find(sheet, "paletteFilterAll"));
        QTRY_VERIFY(find(sheet, "paletteTile0"));
        QVERIFY(!find<QQuickItem>(sheet, "paletteFilterEmpty")->isVisible());

        // Choosing a tile moves to the question, closes the sheet and hands the keys back to the
        // quiz.
        click(find(sheet, "paletteTile1"));
        QCOMPARE(session->currentIndex(), 1);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_VERIFY(quiz->hasActiveFocus());
        QCOMPARE(find(quiz, "questionText")->property("text").toString(), QStringLiteral("<b>Not bold</b> q2"));
    }

    void aChapterOpensItsQuizOverThePracticeTab()
    {
        QMetaObject::invokeMethod(m_stack, "openPractice");
        QTRY_COMPARE(top()->objectName(), QStringLiteral("practiceHomeScreen"));
        QQuickItem* practice = top();
        QTRY_VERIFY(find(practice, "startChapterButton_phy-kin"));
        // The chips come with the subjects, which may arrive after the chapters on a slow build.
        QTRY_VERIFY(find(practice, "subjectChip_chemistry"));
        // Goes to chemistry and back, so the physics chapter has to come back after the list has
        // changed.
        click(find(practice, "subjectChip_chemistry"));
        QTRY_VERIFY(find(practice, "startChapterButton_chem-mole"));
        click(find(practice, "subjectChip_physics"));
        QTRY_VERIFY(find(practice, "startChapterButton_phy-kin"));
        click(find(practice, "startChapterButton_phy-kin"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("quizScreen"));
        // First page, practice page and quiz: the practice tab stays underneath, and leaving the
        // quiz returns to it.
        QCOMPARE(depth(), 3);
        // This session was made by the page and not by openQuiz, so it is read from the quiz
        // page's property.
        QCOMPARE(top()->property("session").value<QuizSessionModel*>()->title(), QStringLiteral("Kinematics Practice"));
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(find(top(), "leaveDialog")->property("visible").toBool());
        click(find(top(), "leaveButton"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("practiceHomeScreen"));
    }

    void theRankPredictorShowsTheCollegePage()
    {
        Navigation::instance()->push(Navigation::RankPredictor);
        QTRY_COMPARE(top()->objectName(), QStringLiteral("rankPredictorScreen"));
        QQuickItem* predictor = top();
        // There is no rank to look colleges up by until a prediction has been made.
        QVERIFY(!find<QQuickItem>(predictor, "collegesButton")->isVisible());
        click(find(predictor, "predictButton"));
        QTRY_VERIFY(find<QQuickItem>(predictor, "collegesButton")->isVisible());
        // Drops the leading character and the grouping commas, so digits shown as 12,345 are
        // compared as 12345, the form the next page's field uses.
        const QString rank = find(predictor, "rankText")->property("text").toString().mid(1).remove(QLatin1Char(','));
        // Without this, an empty rank would match an empty field below and the case would pass for
        // nothing.
        QVERIFY(!rank.isEmpty());
        click(find(predictor, "collegesButton"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("collegePredictorScreen"));
        QCOMPARE(depth(), 3);
        QTRY_VERIFY(find(top(), "rankField"));
        QCOMPARE(find(top(), "rankField")->property("text").toString(), rank);
    }

    void leavingDropsTheAttempt()
    {
        const int before = UserProgressProvider::instance()->testResultCount();
        QuizSessionModel* session = openQuiz(600);
        QTRY_COMPARE(top()->objectName(), QStringLiteral("quizScreen"));
        QQuickItem* quiz = top();
        session->choose(0);
        const auto kept = RunningAttemptStore::standard();
        kept->waitForWrites();
        // The file has to exist first, or its absence at the end would prove nothing. Writes
        // happen in the background, so they are waited for before each look.
        QVERIFY(QFile::exists(kept->filePath()));
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(find(quiz, "leaveDialog")->property("visible").toBool());
        click(find(quiz, "leaveButton"));
        QTRY_COMPARE(depth(), 1);
        // A result saved by mistake might arrive late; the pause gives it time to be counted.
        QTest::qWait(50);
        QCOMPARE(UserProgressProvider::instance()->testResultCount(), before);
        kept->waitForWrites();
        QVERIFY(!QFile::exists(kept->filePath()));
    }
};

// Each case needs a window that can become active, so the run depends on a platform that grants
// it.
QTEST_MAIN(QuizPagesTest)
#include "tst_quiz_pages.moc"
