/*
 * Tests the crash-course checklist twice over: first the model alone, fed with plan files written
 * for each case, then the page in a QML scene fed from the fixture folder. Both halves work on the
 * one progress holder that initTestCase loads, so done days outlive a case and each case that
 * depends on them sets them first. Qt Test runs the slots in the order they are declared, which
 * the broken-file case relies on to be the first reader of the app's plan. The last case signs the
 * shared student in again to lift the gate it closed.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "features/crashcourse/crash_course_model.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "student_session.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

UserProgressProvider& progress()
{
    return *UserProgressProvider::instance();
}

// Makes the stored done days exactly `days`.
void setDoneDays(const QList<int>& days)
{
    // The days are changed by toggling alone, so the stored ones are toggled off before the wanted
    // ones go on. With 1 and 2 stored and 2 and 5 wanted, skipping this loop would leave 1 and 5.
    for (int day : progress().crashCourseDoneDays())
        await(progress().toggleCrashCourseDay(day));
    // A number given twice would be toggled on and off again, so the list must hold distinct days.
    for (int day : days)
        await(progress().toggleCrashCourseDay(day));
}

// A plan of the given day numbers, each with one task.
QByteArray planOf(const QList<int>& days)
{
    // The arg call replaces every %1 in the template, so day 3 gives the number 3, the title "Day
    // 3" and the task "Task 3".
    QStringList entries;
    for (int day : days)
        entries.append(
            QStringLiteral(R"({"day":%1,"title":"Day %1","subjectFocus":"Mixed","tasks":["Task %1"]})").arg(day));
    // An empty list still gives "[]", a valid plan without days, which the empty-plan rows need.
    return ("[" + entries.join(QLatin1Char(',')) + "]").toUtf8();
}

QList<int> daysUpTo(int count)
{
    QList<int> days;
    for (int day = 1; day <= count; ++day)
        days.append(day);
    return days;
}

// The result is indexed by row, not by day number: in a plan of days 1, 2, 1 the third entry
// belongs to day 1 again.
QList<bool> doneColumn(const QAbstractItemModel& model)
{
    QList<bool> done;
    for (int row = 0; row < model.rowCount(); ++row)
        done.append(model.index(row, 0).data(CrashCourseDaysModel::DoneRole).toBool());
    return done;
}

// A content folder whose plan holds `days`, and the repository over it.
struct PlanFolder {
    explicit PlanFolder(const QList<int>& days)
    {
        // The fixture brings its own plan file, so it is copied first and the case's plan is then
        // written over it.
        copyFixtureAssets(root.path());
        writeAll(root.path() + QStringLiteral("/assets/data/crash_course.json"), planOf(days));
    }
    // Must stay declared above the repository, because members are initialised in this order and
    // the repository takes its path from here. Both exist before the constructor body writes the
    // files, so the plan is in place only once construction has finished.
    QTemporaryDir root;
    LocalJeeRepository content { root.path() };
};

// Sends a real mouse click to the middle of the item, in scene coordinates: an item of 100 by 40
// at (10, 20) is clicked at (60, 40). A null item fails the test here, but QVERIFY returns only
// from this helper, so the calling case runs on.
void clickAt(QQuickView& view, QQuickItem* item)
{
    QVERIFY(item);
    QTest::mouseClick(
        &view, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

// The crash-course checklist: its model over plans written for each case and the real progress
// holder on a temporary store, then the page in a real scene.
class CrashCourseTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created in initTestCase after the service locator has been initialised, and kept for the
    // whole run; the gate case signs in again through it.
    std::unique_ptr<StudentSession> m_student;

private slots:
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        AppStartup::initialisePlatform();
        const QString preferences = m_dir.path() + QStringLiteral("/prefs.json");
        // The locator and the student session are given the same preferences path, so both work on
        // one store inside the temporary folder.
        ServiceLocator::init({ m_dir.path(), preferences });
        m_student = std::make_unique<StudentSession>(preferences);
        m_student->signIn();
        // Waits until the progress is loaded, so that the first case does not toggle days on a
        // holder that is still loading.
        await(progress().load());
    }

    void progressCountsEveryStoredDay_data()
    {
        QTest::addColumn<QList<int>>("plan");
        QTest::addColumn<QList<int>>("done");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QList<bool>>("ticked");

        // Row n holds day n + 1 here, so the done days 1, 2 and 5 are the indexes 0, 1 and 4.
        // Three of forty gives the fraction 0.075.
        QList<bool> fortyTicked(40, false);
        fortyTicked[0] = fortyTicked[1] = fortyTicked[4] = true;
        QTest::newRow("3 of 40") << daysUpTo(40) << QList<int> { 1, 2, 5 } << "3 / 40 days" << 0.075 << fortyTicked;
        QTest::newRow("none done") << daysUpTo(3) << QList<int>() << "0 / 3 days" << 0.0
                                   << QList<bool> { false, false, false };
        // With no planned days the fraction is expected to be 0 instead of the result of a
        // division by zero.
        QTest::newRow("empty plan") << QList<int>() << QList<int>() << "0 / 0 days" << 0.0 << QList<bool>();
        QTest::newRow("empty plan, a day stored")
            << QList<int>() << QList<int> { 4 } << "1 / 0 days" << 0.0 << QList<bool>();
        // Days no longer in the plan still count; the bar stops at full.
        QTest::newRow("more stored than planned")
            << daysUpTo(2) << QList<int> { 1, 2, 7 } << "3 / 2 days" << 1.0 << QList<bool> { true, true };
        // The total counts plan rows, while the done number counts stored days. Day 1 therefore
        // ticks two rows but adds one to the count, giving 1 of 3 and not 2 of 3.
        QTest::newRow("a number twice in the plan") << QList<int> { 1, 1, 2 } << QList<int> { 1 } << "1 / 3 days"
                                                    << 1.0 / 3 << QList<bool> { true, true, false };
    }
    void progressCountsEveryStoredDay()
    {
        QFETCH(QList<int>, plan);
        QFETCH(QList<int>, done);
        QFETCH(QString, text);
        QFETCH(double, fraction);
        QFETCH(QList<bool>, ticked);
        setDoneDays(done);
        PlanFolder folder(plan);
        CrashCourseModel model(folder.content, progress());
        // Attached before the load so that it also watches the rows arrive; in Fatal mode a broken
        // model rule aborts the run at the spot where it happens.
        QAbstractItemModelTester tester(model.days(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // A new model already reports Loading before load() is called.
        QCOMPARE(model.loadState()->status(), LoadState::Loading);
        await(model.load());

        QVERIFY(model.loadState()->ready());
        QCOMPARE(model.progressText(), text);
        // QCOMPARE allows doubles a small relative difference, so 1.0 / 3 need not match to the
        // last bit; an expected 0.0 has to be met exactly.
        QCOMPARE(model.progressFraction(), fraction);
        QCOMPARE(model.days()->rowCount(), plan.size());
        QCOMPARE(doneColumn(*model.days()), ticked);
    }

    void tickingADayRedrawsOnlyItsRows()
    {
        setDoneDays({});
        // Day 1 stands in rows 0 and 2 with another day between them, so one toggle has to reach
        // two rows that are not neighbours.
        PlanFolder folder({ 1, 2, 1 });
        CrashCourseModel model(folder.content, progress());
        await(model.load());
        CrashCourseDaysModel& days = *model.days();
        QAbstractItemModelTester tester(&days, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The spies are created after the load, so their counts hold the effects of the toggles
        // alone.
        QSignalSpy changes(&days, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&days, &QAbstractItemModel::modelReset);
        QSignalSpy texts(&model, &CrashCourseModel::progressTextChanged);
        QSignalSpy fractions(&model, &CrashCourseModel::progressFractionChanged);

        model.runToggleDay(1);
        // The toggle is started without a result to await, so the check retries while events are
        // processed.
        QTRY_COMPARE(progress().crashCourseDoneDays(), QList<int> { 1 });
        // The holder changes its memory and tells at once; the write follows.
        QCOMPARE(doneColumn(days), (QList<bool> { true, false, true }));
        // One signal per affected row, rather than a single range from 0 to 2 that would also
        // redraw day 2.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changes.at(1).at(0).toModelIndex().row(), 2);
        // The third argument of dataChanged is the list of roles; only the done role may be named.
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int> { CrashCourseDaysModel::DoneRole });
        QCOMPARE(model.progressText(), QStringLiteral("1 / 3 days"));
        // Two rows changed but one day was done, so the text and the fraction are each announced
        // once.
        QCOMPARE(texts.count(), 1);
        QCOMPARE(fractions.count(), 1);

        model.runToggleDay(1);
        QTRY_VERIFY(progress().crashCourseDoneDays().isEmpty());
        QCOMPARE(doneColumn(days), (QList<bool> { false, false, false }));
        QCOMPARE(model.progressText(), QStringLiteral("0 / 3 days"));
        QCOMPARE(model.progressFraction(), 0.0);
        // Two signals from ticking and two from unticking.
        QCOMPARE(changes.count(), 4);
        QCOMPARE(resets.count(), 0);
    }

    // First of the page cases: nothing has read the plan through the app's repository yet, so the
    // broken file is what the page meets.
    void aFailedLoadOffersTryAgain()
    {
        const QString file = m_dir.path() + QStringLiteral("/assets/data/crash_course.json");
        const QByteArray good = readAll(file);
        // The JSON stops in the middle of an object, so parsing has to fail.
        writeAll(file, "[{\"day\": ");
        QQuickView view;
        // The stack starts on a bare Item, so pushing the crash course brings the depth to 2.
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        QVERIFY(stack);
        Navigation::instance()->push(Navigation::CrashCourse);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(page->objectName(), QStringLiteral("crashCourseScreen"));

        auto* failure = findInScene<QQuickItem>(page, QStringLiteral("loadFailure"));
        // The lookup is made once and only the visibility is retried, so the failure panel has to
        // exist in the page from the start, hidden or not.
        QTRY_VERIFY(failure && failure->isVisible());
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("loadingIndicator"))->isVisible());
        QVERIFY(
            findInScene(page, QStringLiteral("loadErrorText"))->property("text").toString().contains("crash_course.json"));
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("crashCourseList"))->isVisible());

        // The good plan has to be back before the button is pressed, since the retry reads the
        // file again. It also leaves the folder whole for the cases that follow.
        writeAll(file, good);
        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("tryAgainButton")), "clicked");
        QTRY_VERIFY(findInScene<QQuickItem>(page, QStringLiteral("crashCourseList"))->isVisible());
        QVERIFY(!failure->isVisible());
        QTRY_VERIFY(findInScene(page, QStringLiteral("crashCourseDay_1")));
    }

    void tappingACardOrItsBoxTicksAndUnticksTheDay()
    {
        setDoneDays({});
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("CrashCourseScreen"));
        QVERIFY(stack);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        // The number in a card's name counts from 0, so crashCourseDay_0 is the card of day 1.
        QTRY_VERIFY(findInScene(page, QStringLiteral("crashCourseDay_0")));
        QTRY_VERIFY(findInScene<QQuickItem>(page, QStringLiteral("crashCourseList"))->isVisible());
        auto* card = findInScene<QQuickItem>(page, QStringLiteral("crashCourseDay_0"));
        auto* title = findInScene<QQuickItem>(card, QStringLiteral("dayTitle"));
        auto* box = findInScene<QQuickItem>(card, QStringLiteral("dayCheckBox"));
        auto* count = findInScene<QQuickItem>(page, QStringLiteral("progressCount"));
        auto* fill = findInScene<QQuickItem>(page, QStringLiteral("progressFill"));
        auto* track = findInScene<QQuickItem>(page, QStringLiteral("progressTrack"));
        // Reads the font anew on each call, which the retrying checks below need in order to see
        // the change.
        const auto struck = [&] { return title->property("font").value<QFont>().strikeOut(); };
        // Taken while the day is not done, to prove later that ticking changes the colour and
        // unticking brings back the same one.
        const QColor plain = title->property("color").value<QColor>();
        QCOMPARE(count->property("text").toString(), QStringLiteral("0 / 2 days"));
        QVERIFY(!struck());
        QCOMPARE(fill->width(), 0.0);

        clickAt(view, title); // the card, away from its box
        QTRY_VERIFY(struck());
        QVERIFY(box->property("checked").toBool());
        QVERIFY(title->property("color").value<QColor>() != plain);
        QCOMPARE(count->property("text").toString(), QStringLiteral("1 / 2 days"));
        // One of the fixture's two days is done, so the bar fills half of its track.
        QCOMPARE(fill->width(), track->width() / 2);
        QCOMPARE(progress().crashCourseDoneDays(), QList<int> { 1 });

        // The box only asks; it keeps showing what the holder says, also after its own tap.
        clickAt(view, box);
        QTRY_VERIFY(!struck());
        QVERIFY(!box->property("checked").toBool());
        QCOMPARE(title->property("color").value<QColor>(), plain);
        QCOMPARE(count->property("text").toString(), QStringLiteral("0 / 2 days"));
        QVERIFY(progress().crashCourseDoneDays().isEmpty());
        clickAt(view, title);
        QTRY_VERIFY(struck());
        QVERIFY(box->property("checked").toBool());
        QCOMPARE(progress().crashCourseDoneDays(), QList<int> { 1 });
        // The second card's box stays unticked, which shows that the tick belongs to one day and
        // not to the whole list.
        QVERIFY(!findInScene<QQuickItem>(
            findInScene(page, QStringLiteral("crashCourseDay_1")), QStringLiteral("dayCheckBox"))
                     ->property("checked")
                     .toBool());
    }

    void aSwitchedOffFeatureShowsTheGate()
    {
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("CrashCourseScreen"));
        QVERIFY(stack);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        auto* notice = findInScene<QQuickItem>(page, QStringLiteral("featureGateNotice"));
        QVERIFY(!notice->isVisible());
        // The listed feature is switched off while its page is already open, and the notice has to
        // appear without opening the page again.
        m_student->signIn({ "crash_course" });
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("featureGateContent"))->isVisible());
        // The notice carries a title bar of its own, so the page's name stays readable while its
        // content is hidden.
        QCOMPARE(findInScene(notice, QStringLiteral("topBarTitle"))->property("text").toString(),
            QStringLiteral("40-Day Crash Course"));
        // Signing in without a list switches the feature back on, and the open page must return
        // from the gate by itself.
        m_student->signIn();
        QTRY_VERIFY(!notice->isVisible());
    }
};

QTEST_MAIN(CrashCourseTest)
#include "tst_crash_course.moc"
