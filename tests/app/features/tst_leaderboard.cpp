/*
 * Checks the leaderboard from its free functions up to the page in the scene. Table-driven cases
 * feed fixed values to the merge, the score text, the medal colours and the row diff. The later
 * cases put a model over a temporary folder, add results to a progress holder and watch which
 * signals the model sends. Qt Test runs the slots in the order they are declared, and that order
 * counts: the page case adds a result to the shared progress holder, while the broken-file case
 * before it needs that holder empty to end with two rows.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "features/leaderboard/leaderboard_figures.h"
#include "features/leaderboard/leaderboard_model.h"
#include "features/leaderboard/leaderboard_ranking.h"
#include "features/leaderboard/single_row_edit.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "student_session.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

using Rows = std::vector<LeaderboardEntry>;
using Keys = std::vector<QString>;
// QTest keeps the cells of a data table as metatypes, so each custom type passed to addColumn and
// QFETCH is declared here. The macro has to stand outside any namespace, hence its place before
// the anonymous one.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(LearnerStanding)
Q_DECLARE_METATYPE(SingleRowEdit::Kind)

namespace {

LeaderboardEntry row(qint64 rank, const QString& name, double score, bool isCurrentUser = false)
{
    return { rank, name, score, isCurrentUser };
}

// "2 Meera (You) 210.4 *" per row, so that a failed comparison shows the whole board.
QStringList described(const Rows& rows)
{
    // Comparing these lines checks rank, name, score and flag in one go, and a mismatch prints
    // readable text instead of a bare failure. The arg calls are chained, so a name holding a
    // marker such as %3 would be filled in by the next call; keep such names out of the tables.
    QStringList lines;
    for (const LeaderboardEntry& entry : rows)
        lines.append(QStringLiteral("%1 %2 %3%4")
                         .arg(entry.rank)
                         .arg(entry.name)
                         .arg(entry.score)
                         .arg(entry.isCurrentUser ? QStringLiteral(" *") : QString()));
    return lines;
}

// The same lines read back through the model's roles.
QStringList described(const LeaderboardModel& model)
{
    // The score comes from the text role, already rounded to one decimal, so 250 reads "250.0"
    // here but "250" in the overload for plain rows. Expected lists for the two overloads can't be
    // swapped.
    QStringList lines;
    for (int at = 0; at < model.rowCount(); ++at) {
        const QModelIndex index = model.index(at);
        lines.append(
            QStringLiteral("%1 %2 %3%4")
                .arg(index.data(LeaderboardModel::RankRole).toLongLong())
                .arg(index.data(LeaderboardModel::NameRole).toString())
                .arg(index.data(LeaderboardModel::ScoreTextRole).toString())
                .arg(index.data(LeaderboardModel::IsCurrentUserRole).toBool() ? QStringLiteral(" *") : QString()));
    }
    return lines;
}

// Builds a result in which only the id and the score vary; test, date and total marks stay the
// same, so a change on the board can be put down to the score.
TestResult result(double score)
{
    // Static, so ids go on counting across the test methods (r1, r2, …) and no two results of one
    // run share an id.
    static int made = 0;
    TestResult taken;
    taken.id = QStringLiteral("r%1").arg(++made);
    taken.testId = QStringLiteral("m1");
    taken.testTitle = QStringLiteral("Mock 1");
    taken.dateTaken = { QDateTime(QDate(2026, 3, 7), QTime(10, 0)), 0 };
    taken.score = score;
    taken.totalMarks = 300;
    return taken;
}

QString textOf(QObject* scope, const QString& name)
{
    // A missing item yields "<no rowName>" or the like, so the comparison fails with the name of
    // what was not found instead of dereferencing null.
    QObject* found = findInScene(scope, name);
    return found ? found->property("text").toString() : QStringLiteral("<no %1>").arg(name);
}

} // namespace

// The leaderboard: the merge with the learner's row, the score and medal figures, the rows
// following the real progress holder over a temporary store, and the page.
class LeaderboardTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first, while the folder holding its preferences
    // file still exists.
    std::unique_ptr<StudentSession> m_student;

private slots:
    // Runs once before the other slots. The fixtures are copied before the service locator is
    // pointed at the folder, and the student session signs in on the same prefs.json that the
    // locator is given.
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), m_dir.path() + QStringLiteral("/prefs.json") });
        m_student = std::make_unique<StudentSession>(m_dir.path() + QStringLiteral("/prefs.json"));
        m_student->signIn();
    }

    void mergeWithUser_data()
    {
        QTest::addColumn<Rows>("shipped");
        QTest::addColumn<LearnerStanding>("learner");
        QTest::addColumn<Rows>("expected");
        // The base for most cases: in score order, with ranks that match the positions, so the
        // learner's row is the one thing that can shift the others.
        const Rows board { row(1, "Asha", 250), row(2, "Ravi", 200), row(3, "Kiran", 150) };
        // Not in score order, with made-up ranks and a flagged row, as a file may have it.
        const Rows unsorted { row(7, "Ravi", 200), row(1, "Asha", 250, true), row(3, "Kiran", 150) };
        // The false marks a learner without results. The 0.0 beside it must then not count as a
        // score: no row is added, and even ranks 7, 1, 3 come back untouched.
        const LearnerStanding none { false, "Meera", 0.0 };
        QTest::newRow("no results: as stored") << unsorted << none << unsorted;
        QTest::newRow("210.4 between") << board << LearnerStanding { true, "Meera", 210.4 }
                                       << Rows { row(1, "Asha", 250), row(2, "Meera (You)", 210.4, true),
                                              row(3, "Ravi", 200), row(4, "Kiran", 150) };
        // 251 beats the best shipped score of 250, so the learner takes rank 1 and each shipped
        // row drops by one.
        QTest::newRow("top") << board << LearnerStanding { true, "Meera", 251 }
                             << Rows { row(1, "Meera (You)", 251, true), row(2, "Asha", 250), row(3, "Ravi", 200),
                                    row(4, "Kiran", 150) };
        QTest::newRow("negative, last") << board << LearnerStanding { true, "Meera", -3.5 }
                                        << Rows { row(1, "Asha", 250), row(2, "Ravi", 200), row(3, "Kiran", 150),
                                               row(4, "Meera (You)", -3.5, true) };
        // Equal scores do not share a rank: Ravi keeps 2 with 200, the learner gets 3 with the
        // same 200, and Kiran falls to 4.
        QTest::newRow("tie after the shipped row")
            << board << LearnerStanding { true, "Meera", 200 }
            << Rows { row(1, "Asha", 250), row(2, "Ravi", 200), row(3, "Meera (You)", 200, true), row(4, "Kiran", 150) };
        // With a result present the file's order and ranks are dropped: 250, 200, 180, 150 become
        // ranks 1 to 4. Asha's flag from the file survives, so two rows of the merged board are
        // marked as the current user.
        QTest::newRow("unsorted file, ranked again, flag kept")
            << unsorted << LearnerStanding { true, "Meera", 180 }
            << Rows { row(1, "Asha", 250, true), row(2, "Ravi", 200), row(3, "Meera (You)", 180, true),
                   row(4, "Kiran", 150) };
        QTest::newRow("empty board") << Rows {} << LearnerStanding { true, "Meera", 12 }
                                     << Rows { row(1, "Meera (You)", 12, true) };
    }
    void mergeWithUser()
    {
        QFETCH(Rows, shipped);
        QFETCH(LearnerStanding, learner);
        QFETCH(Rows, expected);
        // The leading :: is needed, because inside the class the plain name finds this slot and
        // not the free function under test.
        QCOMPARE(described(::mergeWithUser(shipped, learner)), described(expected));
    }

    void scoreText_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("text");
        // 95.25 is exact in binary, so this is a true tie. It goes away from zero to 95.3, where
        // rounding half to even would give 95.2.
        QTest::newRow("exact tie") << 95.25 << "95.3";
        QTest::newRow("integer") << 180.0 << "180.0";
        QTest::newRow("one decimal") << 210.4 << "210.4";
        QTest::newRow("long fraction") << 15.833333333333334 << "15.8";
        // The stored doubles of these lie a hair away from the half, although ×10 lands on it.
        QTest::newRow("0.15 is below the half") << 0.15 << "0.1";
        QTest::newRow("1.45 is below the half") << 1.45 << "1.4";
        QTest::newRow("0.05 is above the half") << 0.05 << "0.1";
        QTest::newRow("0.25 is a tie") << 0.25 << "0.3";
        // Rounding up runs through both nines and adds a digit: 99.95 becomes 100.0.
        QTest::newRow("carry") << 99.95 << "100.0";
        QTest::newRow("negative tie away from zero") << -95.25 << "-95.3";
        QTest::newRow("-0.15 is nearer zero") << -0.15 << "-0.1";
        // -0.04 rounds to zero, and the minus sign has to go with it, or the row would read
        // "-0.0".
        QTest::newRow("no negative zero") << -0.04 << "0.0";
    }
    void scoreText()
    {
        QFETCH(double, score);
        QFETCH(QString, text);
        QCOMPARE(LeaderboardFigures::scoreText(score), text);
    }

    void medalColor_data()
    {
        QTest::addColumn<qint64>("rank");
        QTest::addColumn<QColor>("color");
        QTest::newRow("gold") << qint64(1) << QColor(0xFF, 0xC9, 0x4A);
        QTest::newRow("silver") << qint64(2) << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("bronze") << qint64(3) << QColor(0xCD, 0x7F, 0x32);
        // The first rank past the medals. An invalid, default-built QColor stands for no medal,
        // which differs from a valid black.
        QTest::newRow("fourth") << qint64(4) << QColor();
        QTest::newRow("tenth") << qint64(10) << QColor();
    }
    void medalColor()
    {
        QFETCH(qint64, rank);
        QFETCH(QColor, color);
        QCOMPARE(LeaderboardFigures::medalColor(rank), color);
    }

    // The function compares two key lists and names the one row operation that turns the first
    // into the second. A from or to of -1 means that the kind does not use that index: an insert
    // has only a target, a removal only a source.
    void singleRowEdit_data()
    {
        QTest::addColumn<Keys>("before");
        QTest::addColumn<Keys>("after");
        QTest::addColumn<SingleRowEdit::Kind>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        using E = SingleRowEdit;
        QTest::newRow("same") << Keys { "a", "b" } << Keys { "a", "b" } << E::InPlace << -1 << -1;
        // A changed key in a list of the same length counts as an edit in place, not as a removal
        // plus an insert.
        QTest::newRow("one renamed") << Keys { "a", "b", "c" } << Keys { "a", "x", "c" } << E::InPlace << -1 << -1;
        QTest::newRow("insert inside") << Keys { "a", "c" } << Keys { "a", "b", "c" } << E::Insert << -1 << 1;
        QTest::newRow("insert at the end") << Keys { "a" } << Keys { "a", "b" } << E::Insert << -1 << 1;
        QTest::newRow("first row") << Keys {} << Keys { "a" } << E::Insert << -1 << 0;
        QTest::newRow("remove") << Keys { "a", "b", "c" } << Keys { "a", "c" } << E::Remove << 1 << -1;
        QTest::newRow("up") << Keys { "a", "b", "c", "d" } << Keys { "d", "a", "b", "c" } << E::Move << 3 << 0;
        // The target is the row's index in the finished list: b leaves 1 and ends at 3. Qt's
        // beginMoveRows counts the destination before the move, so the same downward step would be
        // 4 there.
        QTest::newRow("down") << Keys { "a", "b", "c", "d" } << Keys { "a", "c", "d", "b" } << E::Move << 1 << 3;
        // Swapping two neighbours could be read as either row moving. The expected answer is the
        // lower one going up, from 1 to 0.
        QTest::newRow("neighbours") << Keys { "a", "b" } << Keys { "b", "a" } << E::Move << 1 << 0;
        // Two separate swaps need two moves, which no single edit can express, so the answer is a
        // reset.
        QTest::newRow("two swaps") << Keys { "a", "b", "c", "d" } << Keys { "b", "a", "d", "c" } << E::Reset << -1 << -1;
        // Filling an empty list with two rows is a reset, while the "first row" case above, with a
        // single key, is still an insert.
        QTest::newRow("first fill") << Keys {} << Keys { "a", "b" } << E::Reset << -1 << -1;
        QTest::newRow("two inserted") << Keys { "a" } << Keys { "a", "b", "c" } << E::Reset << -1 << -1;
    }
    void singleRowEdit()
    {
        QFETCH(Keys, before);
        QFETCH(Keys, after);
        QFETCH(SingleRowEdit::Kind, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        const SingleRowEdit edit = ::singleRowEdit(before, after);
        QCOMPARE(edit.kind, kind);
        QCOMPARE(edit.from, from);
        QCOMPARE(edit.to, to);
    }

    // A board in score order: a new result inserts, moves or redraws the learner's row without
    // starting the list again.
    void theRowsFollowTheLearnersResults()
    {
        // A folder, store and progress holder of its own keep these results away from the shared
        // holder, which the page case requires to be empty.
        QTemporaryDir root;
        copyFixtureAssets(root.path());
        writeAll(root.path() + QStringLiteral("/assets/data/leaderboard.json"),
            R"([{"rank": 1, "name": "Asha", "score": 250}, {"rank": 2, "name": "Ravi", "score": 200},
                {"rank": 3, "name": "Kiran", "score": 150.0, "isCurrentUser": true}])");
        LocalJeeRepository content(root.path());
        LocalUserProgressRepository store(PreferencesStore::forFile(root.path() + QStringLiteral("/prefs.json")));
        UserProgressProvider progress(store);
        await(progress.load());
        await(progress.setDisplayName(QStringLiteral("Meera")));

        LeaderboardModel board(content, progress);
        // Checks the model's signals and indexes on every change. In Fatal mode an inconsistent
        // one ends the whole run at once, not just this case.
        QAbstractItemModelTester tester(&board, QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(board.load());
        QVERIFY(board.loadState()->ready());
        QCOMPARE(described(board), (QStringList { "1 Asha 250.0", "2 Ravi 200.0", "3 Kiran 150.0 *" }));
        QVERIFY(board.index(0).data(LeaderboardModel::HasMedalRole).toBool());
        QCOMPARE(board.index(2).data(LeaderboardModel::MedalColorRole).value<QColor>(), QColor(0xCD, 0x7F, 0x32));

        // The spies start after the first load, so the initial filling of the model is not
        // counted.
        QSignalSpy resets(&board, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&board, &QAbstractItemModel::rowsInserted);
        QSignalSpy moved(&board, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(&board, &QAbstractItemModel::dataChanged);

        // With one result the average is 210.4, between 250 and 200, so the new row goes in at
        // index 1. The second argument of rowsInserted is the first new row.
        await(progress.addTestResult(result(210.4)));
        QCOMPARE(described(board),
            (QStringList { "1 Asha 250.0", "2 Meera (You) 210.4 *", "3 Ravi 200.0", "4 Kiran 150.0 *" }));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        // Kiran's row held bronze at rank 3. The insert above it made it rank 4, so the medal has
        // to go although the row itself was not replaced.
        QVERIFY(!board.index(3).data(LeaderboardModel::HasMedalRole).toBool());

        // (210.4 + 300) / 2 = 255.2 passes Asha's 250, so the learner's row moves from index 1 to
        // 0.
        await(progress.addTestResult(result(300))); // average 255.2
        QCOMPARE(described(board),
            (QStringList { "1 Meera (You) 255.2 *", "2 Asha 250.0", "3 Ravi 200.0", "4 Kiran 150.0 *" }));
        QCOMPARE(moved.count(), 1);

        // (210.4 + 300 - 200) / 3 is about 103.47, shown as 103.5 and below Kiran's 150, so the
        // row moves from the top to the end. The count of 2 includes the earlier move.
        await(progress.addTestResult(result(-200))); // average 103.466…
        QCOMPARE(described(board),
            (QStringList { "1 Asha 250.0", "2 Ravi 200.0", "3 Kiran 150.0 *", "4 Meera (You) 103.5 *" }));
        QCOMPARE(moved.count(), 2);

        // Cleared so that the count below covers the rename alone. A new name keeps the row in its
        // place, so one dataChanged for row 3 is expected.
        changed.clear();
        await(progress.setDisplayName(QStringLiteral("Meera J.")));
        QCOMPARE(described(board).last(), QStringLiteral("4 Meera J. (You) 103.5 *"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 3);
        // Covers every step since the first load: insert, two moves and rename all went without a
        // reset, which in a view would drop the scroll position and the row items.
        QCOMPARE(resets.count(), 0);
    }

    // The shipped file in file order leaves it for score order with the first result: the whole
    // list starts again.
    void theFirstResultSortsAnUnsortedBoardAgain()
    {
        QTemporaryDir root;
        copyFixtureAssets(root.path());
        // Ranks and scores agree with each other, but the rows are stored in the wrong order.
        // Without results the model shows them just so.
        writeAll(root.path() + QStringLiteral("/assets/data/leaderboard.json"),
            R"([{"rank": 2, "name": "Ravi", "score": 200}, {"rank": 1, "name": "Asha", "score": 250}])");
        LocalJeeRepository content(root.path());
        LocalUserProgressRepository store(PreferencesStore::forFile(root.path() + QStringLiteral("/prefs.json")));
        UserProgressProvider progress(store);
        await(progress.load());
        LeaderboardModel board(content, progress);
        QAbstractItemModelTester tester(&board, QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(board.load());
        QCOMPARE(described(board), (QStringList { "2 Ravi 200.0", "1 Asha 250.0" }));

        QSignalSpy resets(&board, &QAbstractItemModel::modelReset);
        // This one result swaps Ravi and Asha and adds a third row. That is more than a single row
        // edit, so one reset is expected. No display name was set, hence the default "Aspirant".
        await(progress.addTestResult(result(95.25)));
        QCOMPARE(described(board), (QStringList { "1 Asha 250.0", "2 Ravi 200.0", "3 Aspirant (You) 95.3 *" }));
        QCOMPARE(resets.count(), 1);
    }

    void aBrokenFileFailsTheLoadUntilMended()
    {
        QTemporaryDir root;
        copyFixtureAssets(root.path());
        const QString file = root.path() + QStringLiteral("/assets/data/leaderboard.json");
        const QByteArray good = readAll(file);
        // Valid JSON, but an object where the board is an array, so the load has to reject the
        // shape and not only broken syntax.
        writeAll(file, "{}");
        LocalJeeRepository content(root.path());
        LeaderboardModel board(content, *UserProgressProvider::instance());
        await(board.load());
        QCOMPARE(board.loadState()->status(), LoadState::Failed);
        QVERIFY2(board.loadState()->errorText().contains("leaderboard.json"), qPrintable(board.loadState()->errorText()));
        QCOMPARE(board.rowCount(), 0);

        writeAll(file, good);
        // The same model loads again and must leave the failed state. Two rows are the fixture's
        // own; a result in the shared progress holder would add a third.
        await(board.load());
        QVERIFY(board.loadState()->ready());
        QCOMPARE(board.rowCount(), 2);
    }

    void thePageShowsTheLearnersRowOnceThereAreResults()
    {
        // The page follows the shared holder, so the test has to use that one too. The check for
        // no results guards against an earlier case having left some behind.
        UserProgressProvider& progress = *UserProgressProvider::instance();
        await(progress.load());
        QVERIFY(progress.testResults().empty());
        await(progress.setDisplayName(QStringLiteral("Meera")));
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"), { 800, 720 });
        QVERIFY(stack);
        Navigation::instance()->push(Navigation::Leaderboard);
        // The stack starts with one item, and the pushed page makes two. The QTRY macros keep the
        // event loop running until the value arrives or the time is up.
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(textOf(page, QStringLiteral("topBarTitle")), QStringLiteral("Monthly Leaderboard"));
        QTRY_VERIFY(findInScene(page, QStringLiteral("leaderboardRow1")));
        QCOMPARE(textOf(findInScene(page, QStringLiteral("leaderboardRow1")), QStringLiteral("rowName")),
            QStringLiteral("Ravi S."));
        QVERIFY(!findInScene(page, QStringLiteral("leaderboardRow2")));

        // 255 lies between the fixture's 268.0 and 251.5, so the learner's row lands in the middle
        // and Ravi's moves down to index 2.
        await(progress.addTestResult(result(255)));
        QTRY_VERIFY(findInScene(page, QStringLiteral("leaderboardRow2")));
        const auto rowTexts = [&](int at) {
            QObject* shown = findInScene(page, QStringLiteral("leaderboardRow%1").arg(at));
            return QStringList { textOf(shown, QStringLiteral("rankText")), textOf(shown, QStringLiteral("rowName")),
                textOf(shown, QStringLiteral("rowScore")) };
        };
        QCOMPARE(rowTexts(0), (QStringList { "1", "Asha K.", "268.0" }));
        QCOMPARE(rowTexts(1), (QStringList { "2", "Meera (You)", "255.0" }));
        QCOMPARE(rowTexts(2), (QStringList { "3", "Ravi S.", "251.5" }));
        // Looked up after the insert, since the name leaderboardRow1 belonged to Ravi's row before
        // it and now belongs to the learner's.
        auto* you = findInScene<QQuickItem>(page, QStringLiteral("leaderboardRow1"));
        auto* first = findInScene<QQuickItem>(page, QStringLiteral("leaderboardRow0"));
        auto* third = findInScene<QQuickItem>(page, QStringLiteral("leaderboardRow2"));
        // The names tell the index only, so the positions on screen are compared as well, with a
        // wait until the view has laid the rows out.
        QTRY_VERIFY(first->y() < you->y() && you->y() < third->y());
        QVERIFY(you->property("isCurrentUser").toBool());
        QCOMPARE(findInScene(you, QStringLiteral("rowName"))->property("font").value<QFont>().weight(), QFont::ExtraBold);
        QCOMPARE(
            findInScene(third, QStringLiteral("rowName"))->property("font").value<QFont>().weight(), QFont::DemiBold);
        QCOMPARE(findInScene(first, QStringLiteral("rankText"))->property("color").value<QColor>(),
            QColor(0xFF, 0xC9, 0x4A));
    }
};

// Supplies main with the application object that the QQuickView needs. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(LeaderboardTest)
#include "tst_leaderboard.moc"
