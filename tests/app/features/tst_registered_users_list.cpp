/*
 * Checks that refreshing the administrator's account list edits the model row by row instead of
 * resetting it, first on the model alone and then through the real page in a scene. Short account
 * specs are turned both into the JSON a loopback server answers and into the rows expected back,
 * so a case is little more than two lists of specs. The model test has its own server and viewer
 * for each data row, while the page test uses the session that initTestCase signs in against
 * m_server. In both, the served list changes between two fetches, and what was held before the
 * second one shows what survived it.
 */
#include "admin_fixtures.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "features/admin/registered_users_model.h"
#include "page_stack_host.h"
#include "scene_search.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;
using namespace AdminFixtures;

namespace {

const QString rootEmail = QStringLiteral("root@example.com");

// "b!" is b@example.com, unverified; "b" the same account verified.
QStringList emailsOf(const QStringList& specs)
{
    QStringList emails;
    for (const QString& spec : specs)
        emails << spec.chopped(spec.endsWith('!') ? 1 : 0) + QStringLiteral("@example.com");
    return emails;
}

QStringList unverifiedOf(const QStringList& specs)
{
    QStringList emails;
    for (const QString& spec : specs) {
        if (spec.endsWith('!'))
            emails << spec.chopped(1) + QStringLiteral("@example.com");
    }
    return emails;
}

QByteArray listJson(const QStringList& specs)
{
    return accountsJson(emailsOf(specs), unverifiedOf(specs));
}

// Each row as "email tag tag…", in order.
QStringList rowsOf(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        // All tags are appended, not just the first, so a stale tag left beside the new one makes
        // the comparison with expectedRows fail.
        QString line = index.data(RegisteredUsersModel::EmailRole).toString();
        for (const QVariant& tag : index.data(RegisteredUsersModel::TagsRole).toList())
            line += QLatin1Char(' ') + tag.toMap().value(QStringLiteral("text")).toString();
        rows << line;
    }
    return rows;
}

QStringList expectedRows(const QStringList& specs)
{
    QStringList rows;
    for (const QString& spec : specs)
        rows << spec.chopped(spec.endsWith('!') ? 1 : 0) + QStringLiteral("@example.com ")
                + (spec.endsWith('!') ? QStringLiteral("Unverified") : QStringLiteral("Verified"));
    return rows;
}

} // namespace

// The administrator's list as a model: a refresh changes the rows it must and keeps the rest,
// so that a long list keeps its place and its cards.
class RegisteredUsersListTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_appDir;
    LoopbackHttpServer m_server; // the app's own session, for the page
    // Read by the route at each request, so changing it alters the next answer without touching
    // the route.
    QStringList m_served;        // what the page's list request answers

    QString preferencesFile() const { return m_appDir.path() + QStringLiteral("/prefs.json"); }

private slots:
    void initTestCase()
    {
        acceptLogin(m_server);
        m_server.route("GET", "/api/auth/admin/users",
            [this](const RecordedRequest&) { return CannedReply::json(200, listJson(m_served)); });
        copyFixtureAssets(m_appDir.path());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_appDir.path(), preferencesFile() });
        auto* app = new AuthProvider(std::make_unique<AuthApiClient>(m_server.origin()),
            PreferencesStore::forFile(preferencesFile()), std::make_shared<MemorySecretStore>(), qApp);
        AuthProvider::setInstance(app);
        // Awaited here so that the page test starts with an administrator already signed in; the
        // server's routes have to be in place by then.
        await(app->login(rootEmail, QStringLiteral("root-pass-1")));
    }

    // Lets pending writes finish before the test object goes, because m_appDir deletes its folder
    // on destruction.
    void cleanupTestCase() { PreferencesStore::forFile(preferencesFile())->waitForWrites(); }

    void refreshUpdatesInPlace_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // How many rows each kind of step touched; -1 where any way to get there will do.
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");
        const QStringList abc { "a", "b!", "c" };
        QTest::newRow("nothing new") << abc << abc << 0 << 0 << 0 << 0;
        // Same address, other tag: the row must stay and report one change, not a removal and an
        // insertion.
        QTest::newRow("one verified") << abc << QStringList { "a", "b", "c" } << 1 << 0 << 0 << 0;
        QTest::newRow("one added in the middle") << abc << QStringList { "a", "x", "b!", "c" } << 0 << 1 << 0 << 0;
        QTest::newRow("one added at the end") << abc << QStringList { "a", "b!", "c", "x" } << 0 << 1 << 0 << 0;
        QTest::newRow("one added at the top") << abc << QStringList { "x", "a", "b!", "c" } << 0 << 1 << 0 << 0;
        QTest::newRow("one removed") << abc << QStringList { "a", "c" } << 0 << 0 << 1 << 0;
        QTest::newRow("the first removed") << abc << QStringList { "b!", "c" } << 0 << 0 << 1 << 0;
        // One move signal is demanded, and the zeros beside it forbid passing the move off as a
        // removal and an insertion.
        QTest::newRow("the last moved to the top") << abc << QStringList { "c", "a", "b!" } << 0 << 0 << 0 << 1;
        // Several sequences of moves reverse three rows, so their number is left open, but nothing
        // may be inserted, removed or reported as changed.
        QTest::newRow("reversed") << abc << QStringList { "c", "b!", "a" } << 0 << 0 << 0 << -1;
        // No address in common, so three rows go and two come. A row may not be reused for another
        // account by changing its data.
        QTest::newRow("all new") << abc << QStringList { "x", "y" } << 0 << 2 << 3 << 0;
        QTest::newRow("emptied") << abc << QStringList {} << 0 << 0 << 3 << 0;
        // Here c goes, e comes, b loses its mark, and a and d trade ends. The change count is 1
        // because moving a row does not count as changing it.
        QTest::newRow("moved, changed, added and removed at once")
            << QStringList { "a", "b!", "c", "d" } << QStringList { "d", "b", "e", "a" } << 1 << 1 << 1 << -1;
    }

    void refreshUpdatesInPlace()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, changed);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);
        LoopbackHttpServer server;
        acceptLogin(server);
        // The handler below captures this by reference and builds its JSON per request, so a later
        // assignment is enough to change the service's answer.
        QStringList served = before;
        server.route("GET", "/api/auth/admin/users",
            [&](const RecordedRequest&) { return CannedReply::json(200, listJson(served)); });
        Viewer viewer(server.origin(), rootEmail, QStringLiteral("root-pass-1"));
        RegisteredUsersModel users(viewer.provider);
        // Watches from before the first load and aborts on inconsistent signals or indexes, so a
        // wrong step fails even when the final rows are right.
        QAbstractItemModelTester tester(&users, QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(users.refresh());
        QCOMPARE(rowsOf(users), expectedRows(before));

        // Where each row was, to see that moved rows took their indexes with them.
        QList<QPersistentModelIndex> held;
        for (int row = 0; row < users.rowCount(); ++row)
            held << QPersistentModelIndex(users.index(row));
        // The spies are made after the first load, so filling the model from empty is not counted.
        QSignalSpy resets(&users, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&users, &QAbstractItemModel::dataChanged);
        QSignalSpy insertions(&users, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&users, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(&users, &QAbstractItemModel::rowsMoved);
        QSignalSpy counts(&users, &RegisteredUsersModel::countChanged);
        served = after;
        await(users.refresh());

        QCOMPARE(rowsOf(users), expectedRows(after));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(changes.size(), changed);
        // Counts rows rather than signals, since one signal may cover a run. Arguments 1 and 2 are
        // the first and last row, so removing rows 0 to 2 gives 2 - 0 + 1 = 3, the same as three
        // single removals.
        const auto rowsIn = [](const QSignalSpy& spy) {
            int rows = 0;
            for (const QList<QVariant>& signal : spy)
                rows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
            return rows;
        };
        QCOMPARE(rowsIn(insertions), inserted);
        QCOMPARE(rowsIn(removals), removed);
        if (moved >= 0)
            QCOMPARE(moves.size(), moved);
        // The signal follows the length, not the content: the mixed case goes from 4 accounts to 4
        // and must not emit it, while "all new" goes from 3 to 2 and emits it once.
        QCOMPARE(counts.size(), before.size() == after.size() ? 0 : 1);
        QCOMPARE(users.countText(), QStringLiteral("%1 account(s) registered").arg(after.size()));

        const QStringList kept = emailsOf(after);
        // A persistent index follows its row through moves and turns invalid when the row is
        // removed. Each must therefore still name its own account, or be invalid exactly when that
        // account is gone.
        for (int row = 0; row < held.size(); ++row) {
            const QString email = emailsOf(before).at(row);
            QCOMPARE(held.at(row).isValid(), kept.contains(email));
            if (held.at(row).isValid())
                QCOMPARE(held.at(row).data(RegisteredUsersModel::EmailRole).toString(), email);
        }
    }

    // A long list scrolled to its end keeps its place and its cards when an account is verified.
    void verifyingKeepsTheListInPlace()
    {
        m_served.clear();
        // Gives user000! to user199!, all unverified and far more than fit in the view.
        for (int n = 0; n < 200; ++n)
            m_served << QStringLiteral("user%1!").arg(n, 3, 10, QLatin1Char('0'));
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("RegisteredUsersScreen"));
        QVERIFY(stack);
        auto* screen = stack->property("currentItem").value<QQuickItem*>();
        QVERIFY(screen);
        auto* list = findInScene<QQuickItem>(screen, QStringLiteral("usersList"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->property("count").toInt(), 200);

        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        // The cards in sight, by address.
        const auto cardsInSight = [&] {
            QHash<QString, QQuickItem*> cards;
            auto* content = list->property("contentItem").value<QQuickItem*>();
            for (QQuickItem* entry : content->childItems()) {
                // An entry counts when some part of it lies between contentY and contentY plus the
                // list's height. Entries that exist outside that window are left out.
                const bool inSight = entry->isVisible()
                    && entry->y() + entry->height() > list->property("contentY").toReal()
                    && entry->y() < list->property("contentY").toReal() + list->height();
                if (!inSight)
                    continue;
                for (QQuickItem* card : entry->childItems()) {
                    if (card->objectName().startsWith(QStringLiteral("userCard_")))
                        cards.insert(card->objectName(), card);
                }
            }
            return cards;
        };
        // The last card may need a few turns of the event loop to appear after the jump to the
        // end.
        QTRY_VERIFY(cardsInSight().contains(QStringLiteral("userCard_user199@example.com")));
        const qreal contentY = list->property("contentY").toReal();
        // A position near the top would also survive a list that jumps back to its start, so the
        // test insists on being far down.
        QVERIFY(contentY > 10000);
        const QHash<QString, QQuickItem*> before = cardsInSight();
        const QString verified = QStringLiteral("userCard_user198@example.com");
        QVERIFY(before.size() >= 4);
        QVERIFY(before.contains(verified));
        // Held weakly: a card destroyed and another made at its address must not pass for it.
        QHash<QString, QPointer<QQuickItem>> cards;
        // The parent of each card is tracked too, so a card put under a new parent is noticed as
        // well.
        QHash<QString, QPointer<QQuickItem>> entries;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            cards.insert(it.key(), it.value());
            entries.insert(it.key(), it.value()->parentItem());
        }

        // The service now says user198 is verified, as after the sheet's "Verify account".
        m_served[198] = QStringLiteral("user198");
        m_server.route("POST", "/api/auth/admin/users/user198%40example.com/verify", CannedReply::json(200, "{}"));
        // Taken before the click, so that exactly one further list request can be told from the
        // page's earlier ones.
        const int listRequests = m_server.count("GET", "/api/auth/admin/users");
        QMetaObject::invokeMethod(before.value(verified), "clicked");
        QObject* sheet = findInScene<QObject>(view.rootObject(), QStringLiteral("userActionsSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        auto* verify = findInScene<QQuickItem>(
            sheet->property("contentItem").value<QQuickItem*>(), QStringLiteral("action_verifyAccount"));
        QVERIFY(verify);
        QMetaObject::invokeMethod(verify, "clicked");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_COMPARE(m_server.count("GET", "/api/auth/admin/users"), listRequests + 1);
        auto* users = screen->property("content").value<RegisteredUsersModel*>();
        // The server has counted the request before the model has taken in the reply, so the
        // loading flag is awaited before anything is compared.
        QTRY_VERIFY(!users->loading());
        QTRY_VERIFY(list->isVisible());

        // At this size QCOMPARE tolerates only a tiny fraction of a pixel, so any visible shift
        // fails.
        QCOMPARE(list->property("contentY").toReal(), contentY);
        const QHash<QString, QQuickItem*> after = cardsInSight();
        QStringList shown = after.keys();
        QStringList shownBefore = before.keys();
        shown.sort();
        shownBefore.sort();
        QCOMPARE(shown, shownBefore);
        for (const QString& key : shownBefore) {
            // A null pointer means that the card or its parent was destroyed during the refresh;
            // the message names the account.
            QVERIFY2(cards.value(key) && entries.value(key), qPrintable(key));
            QCOMPARE(after.value(key), cards.value(key).data());
            QCOMPARE(after.value(key)->parentItem(), entries.value(key).data());
        }
        // The kept card must still show the change: its Verified tag appears and the Unverified
        // one goes, while the neighbour user199 stays Unverified.
        QQuickItem* card = after.value(verified);
        QTRY_VERIFY(findInScene<QQuickItem>(card, QStringLiteral("cardTag_Verified")));
        QTRY_VERIFY(!findInScene<QQuickItem>(card, QStringLiteral("cardTag_Unverified")));
        QVERIFY(findInScene<QQuickItem>(
            after.value(QStringLiteral("userCard_user199@example.com")), QStringLiteral("cardTag_Unverified")));
    }
};

QTEST_MAIN(RegisteredUsersListTest)
#include "tst_registered_users_list.moc"
