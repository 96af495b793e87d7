/*
 * Tests the administration pages on two levels: first the models behind the list and its sheets,
 * driven directly, then the real window with clicks and keys. Cast provides a service with four
 * known accounts; Viewer signs an administrator in to it, or to a loopback server where a reply
 * has to be scripted. Tests that change accounts in the model part build their own Cast, because
 * m_cast stays unchanged until the scene tests. Those run last, in declaration order, and each
 * leaves its changes to the next, ending with one that stops the service.
 */
#include "admin_fixtures.h"
#include "broken_outbox.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/app_messages.h"
#include "core/providers/auth_provider.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "features/admin/admin_account.h"
#include "features/admin/change_role_model.h"
#include "features/admin/feature_toggles_model.h"
#include "features/admin/registered_users_model.h"
#include "features/admin/user_actions_model.h"
#include "loopback_http_server.h"
#include "memory_secret_store.h"
#include "scene_search.h"
#include "service_harness.h"
#include "test_support.h"

#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;
using namespace AdminFixtures;
using json = nlohmann::ordered_json;

namespace {

// Every local time in this run is India's (UTC+5:30, no daylight saving), whatever the machine.
const bool indiaTime = qputenv("TZ", "IST-5:30");

// Shared by Cast, which creates these accounts, and by the tests, which sign in with them or look
// them up in the list.
const QString rootEmail = QStringLiteral("root@example.com");
const QString rootPassword = QStringLiteral("root-pass-1");
const QString adaEmail = QStringLiteral("ada@example.com");
const QString adaPassword = QStringLiteral("ada-pass-1");
const QString studentEmail = QStringLiteral("student@example.com");
const QString pendingEmail = QStringLiteral("pending@example.com");
// The order counts: it is the order in which Cast sends the keys, and the toggle tests compare
// whole lists.
const QStringList studentDisabled { "mock_tests", "weekly_tests", "crash_course" };
// The sections the service offers for switching, in the order in which the model has to show them.
const QStringList offeredKeys { "mock_tests", "weekly_tests", "previous_papers", "crash_course" };

// The service with a superadmin, an admin, a verified student with three sections switched off
// and an account that never confirmed its code.
struct Cast {
    ServiceHarness service;
    // The superadmin's token, needed for the direct calls to the service in setUp(), account() and
    // several tests. It is empty until setUp() has created that account.
    QString rootToken;

    // Run once before anything else in Cast is used. The superadmin comes first because switching
    // off the student's sections needs its token. The separate results are judged together at the
    // end: an empty token or an unexpected status makes the whole set-up fail.
    bool setUp()
    {
        if (!service.start())
            return false;
        rootToken = service.createAdmin(rootEmail, QStringLiteral("superadmin"), rootPassword);
        const QString ada = service.createAdmin(adaEmail, QStringLiteral("admin"), adaPassword);
        const QString student
            = service.registerAndVerify(studentEmail, QStringLiteral("student-pass"), QStringLiteral("Stu Dent"));
        // The address is part of the path, so its @ is written as %40.
        const int features
            = service
                  .patch("/api/auth/admin/users/student%40example.com/features",
                      { { "disabled_features", json::array({ "mock_tests", "weekly_tests", "crash_course" }) } },
                      rootToken)
                  .status;
        // Registered without the confirming step that registerAndVerify() performs for the
        // student, which leaves this account unverified.
        const int pending = service
                                .post("/api/auth/register",
                                    { { "email", pendingEmail.toStdString() }, { "password", "pending-pass" },
                                        { "display_name", "Pen Ding" } })
                                .status;
        return !rootToken.isEmpty() && !ada.isEmpty() && !student.isEmpty() && features == 200 && pending == 201;
    }

    // Valid only after setUp(), since the port belongs to the running service.
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(service.port()); }

    // Asks the service directly, not through the app's own client, so tests can compare what a
    // model claims with what was really stored. An address that is not listed gives a null value.
    json account(const QString& email) const
    {
        for (const json& user : service.get("/api/auth/admin/users", rootToken).json()) {
            if (text(user["email"]) == email)
                return user;
        }
        return {};
    }

    // Keeps the service's order, which the toggle tests compare. The address must be a listed one,
    // because the null value from account() has no field to read.
    QStringList disabledOf(const QString& email) const
    {
        const json user = account(email);
        QStringList keys;
        for (const json& key : user["disabled_features"])
            keys << text(key);
        return keys;
    }

    int requests(const QString& methodAndPath) const { return service.settledLogCount(methodAndPath); }
};

// The account as the administrator's list delivers it.
AdminAccount listed(AuthProvider& viewer, const QString& email)
{
    // A new model and a new request on each call, so calling this after a change shows the account
    // as the service has it now. An address missing from the answer gives a default AdminAccount,
    // which cards() rules out with valid().
    RegisteredUsersModel users(viewer);
    await(users.refresh());
    for (const AdminAccount& account : users.accounts()) {
        if (account.email() == email)
            return account;
    }
    return {};
}

// Builds an account without asking the service, for roles and addresses that the cast does not
// contain. isAdmin follows from the role, so an unknown role such as "moderator" counts as not
// being an administrator.
AdminAccount made(const QString& email, const QString& role, bool verified, const QStringList& disabled = {})
{
    RegisteredUser user;
    user.email = email;
    user.displayName = QStringLiteral("Some One");
    user.role = role;
    user.isAdmin = role == QLatin1String("admin") || role == QLatin1String("superadmin");
    user.isVerified = verified;
    user.createdAt = QDateTime::fromMSecsSinceEpoch(ServiceHarness::startTimeMs, Qt::UTC);
    user.disabledFeatures = disabled;
    return AdminAccount(user);
}

// Joins text and colour into one string per tag, such as "Verified #1fa35e", so a single list
// comparison covers wording, colour and order. QColor::name() writes the colour in lower-case hex.
QStringList tagTexts(const AdminAccount& account)
{
    QStringList texts;
    for (const QVariant& tag : account.tags()) {
        const QVariantMap map = tag.toMap();
        texts << map.value("text").toString() + QLatin1Char(' ') + map.value("color").value<QColor>().name();
    }
    return texts;
}

using Actions = QList<AdminAction::Action>;

} // namespace

// The administration pages: the account list, the actions sheet, the role and feature sheets,
// against the stand-in service and, for replies it cannot give, a loopback server.
class AdminTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_appDir;
    Cast m_cast; // the service behind the app's own session, used read-only until the scene tests
    // The superadmin's and the admin's sessions on m_cast, kept apart from the app's own session.
    // The model tests that change nothing share them to save signing in again.
    std::unique_ptr<Viewer> m_root;
    std::unique_ptr<Viewer> m_ada;
    // Created by the first scene test and reused by the later ones.
    std::unique_ptr<QQuickView> m_view;

    QString preferencesFile() const { return m_appDir.path() + QStringLiteral("/prefs.json"); }

    template <typename T = QQuickItem>
    T* find(QObject* in, const QString& name)
    {
        return findInScene<T>(in, name);
    }

    QQuickItem* stack() { return find(m_view->rootObject(), QStringLiteral("pageStack")); }
    QQuickItem* top() { return stack()->property("currentItem").value<QQuickItem*>(); }

    // Waits until the item can take input, then clicks its centre in window coordinates. A failed
    // check returns from this helper only, so the calling test goes on to its next line.
    void click(QQuickItem* item)
    {
        QVERIFY(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QQuickItem* card(QQuickItem* screen, const QString& email)
    {
        QQuickItem* found = nullptr;
        // QTRY_VERIFY leaves with a plain return, which a function returning a value does not
        // allow; the lambda gives it a void function to leave. The wait is needed because cards
        // appear only after the list has loaded. If none appears, the result is null.
        [&] { QTRY_VERIFY((found = find(screen, QStringLiteral("userCard_") + email))); }();
        return found;
    }

    // The sheet, once it has slid in fully.
    QObject* openedSheet(const QString& name)
    {
        QObject* sheet = find<QObject>(m_view->rootObject(), name);
        // Wrapped in a lambda for the same reason as in card(). Waiting for "opened" instead of
        // "visible" matters because a click during the slide could miss its target.
        [&] {
            QVERIFY(sheet);
            QTRY_VERIFY(sheet->property("opened").toBool());
        }();
        return sheet;
    }

    // Names the rows that are shown, in the fixed order of the list below. The result therefore
    // tells which rows are offered, not how they are arranged on screen. A row that does not exist
    // and one that is hidden are treated alike.
    QStringList visibleActionRows(QObject* sheet)
    {
        QStringList rows;
        for (const char* name : { "resetPassword", "verifyAccount", "featureToggles", "changeRole" }) {
            QQuickItem* row = find(sheet->property("contentItem").value<QQuickItem*>(), QStringLiteral("action_") + name);
            if (row && row->isVisible())
                rows << QString::fromLatin1(name);
        }
        return rows;
    }

    // Brings the window to a newly opened, fully loaded account list and returns that page, or
    // null as soon as one step fails. The callers check the result at once, since the rest of each
    // scene test depends on it.
    QQuickItem* openUsersScreen()
    {
        if (!m_view) {
            m_view = std::make_unique<QQuickView>();
            m_view->resize(1280, 720);
            if (!AppStartup::showRoot(*m_view))
                return nullptr;
            m_view->show();
            if (!QTest::qWaitForWindowExposed(m_view.get()))
                return nullptr;
        }
        QQuickItem* shell = nullptr;
        // The start page has to give way to the shell first, so this wait gets ten seconds instead
        // of the default five.
        if (!QTest::qWaitFor(
                [&] { return (shell = find(m_view->rootObject(), QStringLiteral("homeShell"))) != nullptr; }, 10000))
            return nullptr;
        // Each test starts from a fresh screen over the shell.
        if (top() != shell) {
            // The pointer turns null when the old page is destroyed. Waiting for that keeps a
            // later search by object name from finding items of the page that is going away.
            QPointer<QQuickItem> previous = top();
            QMetaObject::invokeMethod(find(previous, QStringLiteral("topBarBackButton")), "clicked");
            if (!QTest::qWaitFor([&] { return previous.isNull(); }))
                return nullptr;
        }
        Navigation::instance()->openDestination(SidebarDestination::RegisteredUsers);
        if (!QTest::qWaitFor([&] { return top() && top()->objectName() == QStringLiteral("registeredUsersScreen"); }))
            return nullptr;
        QQuickItem* screen = top();
        // Taps land where the page will be only once it has slid in.
        if (!QTest::qWaitFor([&] { return !stack()->property("busy").toBool(); }))
            return nullptr;
        // The list becomes visible once the accounts have arrived, so a test can look for cards as
        // soon as this function returns.
        if (!QTest::qWaitFor([&] {
                QQuickItem* list = find(screen, QStringLiteral("usersList"));
                return list && list->isVisible();
            }))
            return nullptr;
        return screen;
    }

private slots:
    // Prepares two worlds on one service: the two Viewers for the model tests, and the app's own
    // session for the scene tests. The service must be running before any of them signs in.
    void initTestCase()
    {
        QVERIFY(indiaTime);
        QVERIFY2(m_cast.setUp(), qPrintable(m_cast.service.errorText()));
        m_root = std::make_unique<Viewer>(m_cast.origin(), rootEmail, rootPassword);
        m_ada = std::make_unique<Viewer>(m_cast.origin(), adaEmail, adaPassword);

        copyFixtureAssets(m_appDir.path());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_appDir.path(), preferencesFile() });
        // Owned by qApp and installed as the shared instance the pages use. It opens the same
        // preferences file that was passed to ServiceLocator, so both work with one store.
        auto* app = new AuthProvider(std::make_unique<AuthApiClient>(m_cast.origin()),
            PreferencesStore::forFile(preferencesFile()), std::make_shared<MemorySecretStore>(), qApp);
        AuthProvider::setInstance(app);
        // Signed in before any window exists, so openUsersScreen() finds the shell without going
        // through a login page.
        await(app->login(rootEmail, rootPassword));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the objects its pages use are still alive. After that the
        // pending writes are waited for, because m_appDir deletes its directory when the test
        // object is destroyed.
        m_view.reset();
        PreferencesStore::forFile(preferencesFile())->waitForWrites();
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "Ada Lovelace"
                                   << "AL";
        QTest::newRow("one word") << "ada"
                                  << "A";
        QTest::newRow("three words give two letters") << "Ada Lovelace King"
                                                      << "AL";
        QTest::newRow("tabs and runs of spaces") << "\t Ada \t\t  lovelace  "
                                                 << "AL";
        QTest::newRow("lower case goes up") << "stu dent"
                                            << "SD";
        QTest::newRow("only spaces") << "  "
                                     << "?";
        QTest::newRow("empty") << ""
                               << "?";
        // White space beyond the plain blank separates words too: a no-break space in front, line
        // breaks, and an em space before "rao". That makes three words, of which the first two
        // count.
        QTest::newRow("line breaks and no-break spaces") << QStringLiteral("\u00A0asha\n\nkumar\u2003rao") << "AK";
        QTest::newRow("accented letters") << QStringLiteral("émile ñandú") << QStringLiteral("ÉÑ");
        // This letter takes two UTF-16 units. Cutting the name after one QChar would leave half a
        // character, so the expected text holds the whole letter followed by L.
        QTest::newRow("a letter beyond the basic plane")
            << QStringLiteral("\U0001D49Cda Lovelace") << QStringLiteral("\U0001D49CL");
    }

    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(AdminTexts::initials(name), initials);
    }

    void createdText_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        // India is five and a half hours ahead of UTC: 10:37 becomes 16:07, shown as 4:07 PM.
        QTest::newRow("UTC, afternoon in India") << "2026-03-05T10:37:00Z"
                                                 << "5 Mar 2026, 4:07 PM";
        // 18:45 plus 5:30 is 24:15, so the date moves on to 6 March and the hour 0 is written as
        // 12 AM.
        QTest::newRow("UTC evening is the next day") << "2026-03-05T18:45:00Z"
                                                     << "6 Mar 2026, 12:15 AM";
        // 09:00 at +02:00 is 07:00 UTC, and 5:30 later it is 12:30 in India.
        QTest::newRow("an offset") << "2026-03-05T09:00:00+02:00"
                                   << "5 Mar 2026, 12:30 PM";
        // Without a zone the time is taken as it stands, so 09:05 is not shifted.
        QTest::newRow("no zone is local time") << "2026-12-25T09:05:00"
                                               << "25 Dec 2026, 9:05 AM";
        QTest::newRow("noon") << "2026-01-01T12:00:00"
                              << "1 Jan 2026, 12:00 PM";
        // In India this is 16:07:59.999, one millisecond short of 4:08, and it must still read
        // 4:07.
        QTest::newRow("seconds are cut, not rounded") << "2026-03-05T10:37:59.999Z"
                                                      << "5 Mar 2026, 4:07 PM";
    }

    void createdText()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        // Goes through RegisteredUser::fromJson(), so the parsing of the zone is tested together
        // with the formatting.
        const json record = { { "email", "a@example.com" }, { "display_name", "A" }, { "is_admin", false },
            { "is_verified", true }, { "created_at", createdAt.toStdString() } };
        const AdminAccount account(RegisteredUser::fromJson(record));
        // The machine's own language does not reach the month names.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = account.createdText();
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave German as the default for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(text, shown);
    }

    // The cards of the service's own accounts.
    void cards_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("roleTag");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("avatar");
        const QString verified = QStringLiteral("Verified #1fa35e");
        QTest::newRow("superadmin") << rootEmail << "SS"
                                    << "SUPERADMIN" << QStringList { verified } << "#ff8a00";
        QTest::newRow("admin") << adaEmail << "AA"
                               << "ADMIN" << QStringList { verified } << "#ff8a00";
        // The count in the second tag is the number of sections that Cast switched off for this
        // account.
        QTest::newRow("student with three sections off")
            << studentEmail << "SD"
            << "" << QStringList { verified, "3 disabled #e5484d" } << "#1a3c8e";
        QTest::newRow("unverified") << pendingEmail << "PD"
                                    << "" << QStringList { "Unverified #f2b705" } << "#1a3c8e";
    }

    void cards()
    {
        QFETCH(QString, email);
        QFETCH(QString, initials);
        QFETCH(QString, roleTag);
        QFETCH(QStringList, tags);
        QFETCH(QString, avatar);
        const AdminAccount account = listed(m_root->provider, email);
        // Without this, an address missing from the list would show up as a confusing mismatch of
        // initials.
        QVERIFY(account.valid());
        QCOMPARE(account.initials(), initials);
        QCOMPARE(account.roleTag(), roleTag);
        QCOMPARE(tagTexts(account), tags);
        QCOMPARE(account.avatarColor().name(), avatar);
        // The service's clock is set to a fixed time, so the text can be written out in full.
        QCOMPARE(account.createdText(), QStringLiteral("5 Mar 2026, 3:30 PM")); // 10:00 UTC
    }

    void listLoads_data()
    {
        QTest::addColumn<bool>("superadmin");
        QTest::newRow("superadmin") << true;
        QTest::newRow("admin") << false;
    }

    void listLoads()
    {
        QFETCH(bool, superadmin);
        RegisteredUsersModel users(superadmin ? m_root->provider : m_ada->provider);
        // A model that has not asked yet already reports loading, so the page does not show an
        // empty list before the first answer.
        QVERIFY(users.loading()); // before the first answer the page waits
        // A QCoro task starts running when it is called and returns at its first suspension. The
        // request is therefore under way here, and the loading state can be checked before the
        // answer is awaited.
        QCoro::Task<void> loading = users.refresh();
        QVERIFY(users.loading());
        await(std::move(loading));
        QVERIFY(!users.loading());
        QVERIFY(!users.failed());
        QCOMPARE(users.countText(), QStringLiteral("4 account(s) registered"));
        QStringList shown;
        for (const AdminAccount& account : users.accounts())
            shown << account.email();
        QStringList served;
        for (const json& user : m_cast.service.get("/api/auth/admin/users", m_cast.rootToken).json())
            served << text(user["email"]);
        // Compared as ordered lists: the model must keep the service's order and may not sort,
        // drop or repeat accounts.
        QCOMPARE(shown, served);
        QCOMPARE(users.viewerIsSuperAdmin(), superadmin);
    }

    void listFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("serviceGone");
        QTest::addColumn<QString>("error"); // empty: the list shows
        QTest::addColumn<QString>("countText");
        const QString generic = QStringLiteral("Could not load registered users.");
        // An empty list is a success: it shows a count of 0 and no error text.
        QTest::newRow("no accounts") << 200 << QByteArray("[]") << false << QString() << "0 account(s) registered";
        QTest::newRow("refused with a detail") << 403 << QByteArray(R"({"detail":"Only administrators can do this."})")
                                               << false << "Only administrators can do this." << QString();
        // A reply with an error status but no usable JSON gets the client's own wording, which
        // differs from the list's generic sentence.
        QTest::newRow("error page without a detail")
            << 500 << QByteArray("<html></html>") << false << "Something went wrong." << QString();
        // A detail made of spaces counts as none, so the generic sentence appears instead of a
        // blank line.
        QTest::newRow("blank detail") << 403 << QByteArray(R"({"detail":"  "})") << false << generic << QString();
        // Here the status is 200 but the content cannot be used. The list must fail as a whole
        // instead of showing a half-filled account.
        QTest::newRow("a record without its fields")
            << 200 << QByteArray(R"([{"email":"a@example.com"}])") << false << generic << QString();
        QTest::newRow("an object, not a list") << 200 << QByteArray(R"({"users":[]})") << false << generic << QString();
        QTest::newRow("service gone") << 200 << QByteArray("[]") << true
                                      << "Could not reach the server. Check your connection and try again." << QString();
    }

    void listFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, serviceGone);
        QFETCH(QString, error);
        QFETCH(QString, countText);
        LoopbackHttpServer server;
        acceptLogin(server);
        server.route("GET", "/api/auth/admin/users", CannedReply::json(status, body));
        Viewer viewer(server.origin(), rootEmail, rootPassword);
        // Closed only now, because the Viewer's constructor has to sign in through this server
        // first.
        if (serviceGone)
            server.close();
        RegisteredUsersModel users(viewer.provider);
        await(users.refresh());
        QVERIFY(!users.loading());
        // The table has no separate column for failure: an empty error text stands for a list that
        // loaded.
        QCOMPARE(users.failed(), !error.isEmpty());
        QCOMPARE(users.errorText(), error);
        if (error.isEmpty()) {
            QCOMPARE(users.countText(), countText);
            QCOMPARE(users.count(), 0);
        }
    }

    void refreshReplacesTheRequest()
    {
        LoopbackHttpServer server;
        acceptLogin(server);
        int served = 0;
        QList<CannedReply> replies;
        // The handler refers to the local counter and list, so the test can load new replies and
        // set the counter back to 0 for its second part without changing the route.
        server.route("GET", "/api/auth/admin/users", [&](const RecordedRequest&) { return replies.value(served++); });
        Viewer viewer(server.origin(), rootEmail, rootPassword);
        RegisteredUsersModel users(viewer.provider);

        // A failure, then Retry.
        replies = { CannedReply::json(500, R"({"detail":"Try later."})"),
            CannedReply::json(200, accountsJson({ "a@example.com" })) };
        await(users.refresh());
        QCOMPARE(users.errorText(), QStringLiteral("Try later."));
        QCoro::Task<void> retry = users.refresh();
        // A retry goes back to loading and drops the old failure before any answer is there, so
        // the error does not stay on the page during the second attempt.
        QVERIFY(users.loading());
        QVERIFY(!users.failed());
        await(std::move(retry));
        QCOMPARE(users.countText(), QStringLiteral("1 account(s) registered"));

        // A slow answer that a refresh overtook does not come back over the newer list.
        served = 0;
        replies = { CannedReply { 200, accountsJson({ "old1@example.com", "old2@example.com", "old3@example.com" }),
                        "application/json", {}, 400 },
            CannedReply::json(200, accountsJson({ "new@example.com" })) };
        QCoro::Task<void> first = users.refresh();
        QVERIFY(server.waitForRequests(3)); // login, the failure, the retry were before
        QCoro::Task<void> second = users.refresh();
        // The later request is awaited first, which makes its answer the current one while the
        // slow reply is still outstanding.
        await(std::move(second));
        QVERIFY(!users.loading());
        // Now the overtaken answer has arrived too. It carries three accounts, so a count of 1
        // shows that it was dropped, and loading must not have been changed by it either.
        await(std::move(first));
        QCOMPARE(users.count(), 1);
        QCOMPARE(users.accounts().front().email(), QStringLiteral("new@example.com"));
        QVERIFY(!users.loading());
    }

    // The table spells out four rules. Resetting the password is offered for each account, and
    // verifying for each unverified one. Feature switches need a superadmin looking at a student.
    // Changing the role needs a superadmin looking at an account other than the viewer's own. The
    // subtitle column is empty where the role row is not offered.
    void actionRows_data()
    {
        QTest::addColumn<bool>("superadmin");
        QTest::addColumn<AdminAccount>("account");
        QTest::addColumn<Actions>("rows");
        QTest::addColumn<QString>("roleSubtitle");
        const AdminAction::Action reset = AdminAction::ResetPassword;
        const AdminAction::Action verify = AdminAction::VerifyAccount;
        const AdminAction::Action features = AdminAction::FeatureToggles;
        const AdminAction::Action role = AdminAction::ChangeRole;
        const QString other = QStringLiteral("someone@example.com");

        QTest::newRow("superadmin, verified student")
            << true << made(other, "student", true) << Actions { reset, features, role } << "Currently: Student";
        QTest::newRow("superadmin, unverified student")
            << true << made(other, "student", false) << Actions { reset, verify, features, role }
            << "Currently: Student";
        QTest::newRow("superadmin, verified admin")
            << true << made(other, "admin", true) << Actions { reset, role } << "Currently: Admin";
        QTest::newRow("superadmin, unverified admin")
            << true << made(other, "admin", false) << Actions { reset, verify, role } << "Currently: Admin";
        QTest::newRow("superadmin, another superadmin")
            << true << made(other, "superadmin", true) << Actions { reset, role } << "Currently: Superadmin";
        QTest::newRow("superadmin, unverified superadmin")
            << true << made(other, "superadmin", false) << Actions { reset, verify, role } << "Currently: Superadmin";
        QTest::newRow("superadmin, own card") << true << made(rootEmail, "superadmin", true) << Actions { reset } << "";
        QTest::newRow("superadmin, own address in other case") << true << made("ROOT@example.com", "superadmin", true)
                                                               << Actions { reset, role } << "Currently: Superadmin";
        // made() leaves isAdmin false for this role, yet no feature row is expected. The offer
        // thus depends on the role being student, not on the account lacking administrator rights.
        // The subtitle shows the unknown role as it came.
        QTest::newRow("superadmin, a role the app does not know")
            << true << made(other, "moderator", true) << Actions { reset, role } << "Currently: moderator";
        QTest::newRow("admin, verified student") << false << made(other, "student", true) << Actions { reset } << "";
        QTest::newRow("admin, unverified student")
            << false << made(other, "student", false) << Actions { reset, verify } << "";
        QTest::newRow("admin, verified admin") << false << made(other, "admin", true) << Actions { reset } << "";
        QTest::newRow("admin, unverified superadmin")
            << false << made(other, "superadmin", false) << Actions { reset, verify } << "";
        QTest::newRow("admin, own card") << false << made(adaEmail, "admin", true) << Actions { reset } << "";
    }

    void actionRows()
    {
        QFETCH(bool, superadmin);
        QFETCH(AdminAccount, account);
        QFETCH(Actions, rows);
        QFETCH(QString, roleSubtitle);
        UserActionsModel actions(superadmin ? m_root->provider : m_ada->provider);
        // The model is told about the viewer's rank here, so the value must match the session
        // chosen one line above.
        actions.setViewerIsSuperAdmin(superadmin);
        actions.setAccount(account);
        QCOMPARE(actions.offered(), rows);
        // Looks at the subtitle only where a role row exists; whether the row should exist was
        // settled by the comparison above.
        for (const QVariant& row : actions.actions()) {
            const QVariantMap map = row.toMap();
            if (map.value("action").toInt() == AdminAction::ChangeRole)
                QCOMPARE(map.value("subtitle").toString(), roleSubtitle);
        }
    }

    void resetPassword_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("breakOutbox");
        QTest::addColumn<QString>("message"); // empty: the sheet stays open
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("mails");
        QTest::newRow("code sent") << studentEmail << false << "Reset code sent to student@example.com." << QString()
                                   << 1;
        // A mail that could not be sent still closes the sheet and is reported as a message. An
        // unknown account, by contrast, keeps the sheet open with an error in it.
        QTest::newRow("mail not sent") << studentEmail << true
                                       << "Couldn't send the email right now — try again shortly." << QString() << 0;
        QTest::newRow("unknown account") << "ghost@example.com" << false << QString()
                                         << "No account is registered with this email." << 0;
    }

    void resetPassword()
    {
        QFETCH(QString, email);
        QFETCH(bool, breakOutbox);
        QFETCH(QString, message);
        QFETCH(QString, error);
        QFETCH(int, mails);
        // A service of its own, because this test counts mails and disturbs the outbox, which
        // would affect the tests sharing m_cast.
        Cast cast;
        QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
        Viewer ada(cast.origin(), adaEmail, adaPassword);
        const int mailsBefore = int(cast.service.outboxFiles().size());
        // Optional, so that the outbox is broken in just one of the rows and the breakage can be
        // ended before the function does.
        std::optional<BrokenOutbox> broken;
        if (breakOutbox)
            broken.emplace(cast.service.settings().outboxDir());

        UserActionsModel actions(ada.provider);
        // Built by hand because one row uses an address that the service does not know and
        // listed() could not find.
        actions.setAccount(made(email, "student", true));
        QCOMPARE(actions.resetQuestion(),
            QStringLiteral("Sends a password-reset code to %1. They'll use it to set a new password themselves — you "
                           "won't see or set it.")
                .arg(email));
        QSignalSpy closed(&actions, &UserActionsModel::closeRequested);
        // The message service is shared by the whole app, so the spy starts just before the action
        // and counts only what this action shows.
        QSignalSpy shown(AppMessages::instance(), &AppMessages::shown);
        QCoro::Task<void> resetting = actions.resetPassword();
        // Busy must be set before the first answer, since that is what holds back a second tap.
        QVERIFY(actions.busy());
        await(std::move(resetting));

        if (message.isEmpty()) {
            QCOMPARE(closed.size(), 0);
            QCOMPARE(shown.size(), 0);
            QVERIFY(!actions.busy());
        } else {
            QCOMPARE(closed.size(), 1);
            QCOMPARE(closed.at(0).at(0).toBool(), false); // the list is not reloaded
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.at(0).at(0).toString(), message);
        }
        QCOMPARE(actions.error(), error);
        // Ended before the files are counted, so the outbox is in its normal state again when it
        // is listed.
        broken.reset();
        QCOMPARE(int(cast.service.outboxFiles().size()) - mailsBefore, mails);
    }

    // Follows one account through success, reload and refusal with a single model, the way the
    // sheet is reused for one card after another.
    void verifyAccount()
    {
        Cast cast;
        QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
        Viewer ada(cast.origin(), adaEmail, adaPassword);
        const AdminAccount pending = listed(ada.provider, pendingEmail);
        QCOMPARE(tagTexts(pending), QStringList { "Unverified #f2b705" });

        UserActionsModel actions(ada.provider);
        actions.setAccount(pending);
        QSignalSpy closed(&actions, &UserActionsModel::closeRequested);
        const int mailsBefore = int(cast.service.outboxFiles().size());
        QCoro::Task<void> verifying = actions.verifyAccount();
        // A second action while the first runs sends nothing.
        await(actions.resetPassword());
        await(std::move(verifying));
        QCOMPARE(closed.size(), 1);
        // True asks for the list to be loaded again, because the account's tag has changed; a
        // password reset sends false.
        QCOMPARE(closed.at(0).at(0).toBool(), true);
        // The reset requested meanwhile would have produced a mail, so an unchanged number shows
        // that it was ignored.
        QCOMPARE(int(cast.service.outboxFiles().size()), mailsBefore);

        // Reloaded, the card says so and the row is gone.
        const AdminAccount verified = listed(ada.provider, pendingEmail);
        QCOMPARE(tagTexts(verified), QStringList { "Verified #1fa35e" });
        // Giving the model an account prepares it for the next opening: it is no longer busy, and
        // the rows follow the new state.
        actions.setAccount(verified);
        QVERIFY(!actions.busy());
        QVERIFY(!actions.offered().contains(AdminAction::VerifyAccount));

        // A refusal keeps the sheet open with the service's words.
        actions.setAccount(made("ghost@example.com", "student", false));
        await(actions.verifyAccount());
        // Still the one signal from the successful call; the refusal adds none.
        QCOMPARE(closed.size(), 1);
        QCOMPARE(actions.error(), QStringLiteral("No account is registered with this email."));
        QVERIFY(!actions.busy());
        // The next try starts with a clean line.
        QCoro::Task<void> again = actions.verifyAccount();
        // The old error disappears when the call starts, before the service has answered.
        QCOMPARE(actions.error(), QString());
        // Awaited although its result is not checked, so the call does not outlive the model and
        // the service it uses.
        await(std::move(again));
    }

    void changeRole_data()
    {
        QTest::addColumn<bool>("superadmin");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("chosen");
        // 0 means closed without reloading the list, 1 closed with a reload, and -1 not closed at
        // all.
        QTest::addColumn<int>("closedWith"); // -1: stays open
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("roleAfter");
        QTest::newRow("unchanged choice") << true << studentEmail << "student" << 0 << QString() << "student";
        QTest::newRow("changed") << true << studentEmail << "admin" << 1 << QString() << "admin";
        QTest::newRow("an admin is refused") << false << studentEmail << "admin" << -1 << "Only a superadmin can do this."
                                             << "student";
        QTest::newRow("own role is refused") << true << rootEmail << "admin" << -1 << "You cannot change your own role."
                                             << "superadmin";
    }

    void changeRole()
    {
        QFETCH(bool, superadmin);
        QFETCH(QString, email);
        QFETCH(QString, chosen);
        QFETCH(int, closedWith);
        QFETCH(QString, error);
        QFETCH(QString, roleAfter);
        Cast cast;
        QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
        Viewer viewer(cast.origin(), superadmin ? rootEmail : adaEmail, superadmin ? rootPassword : adaPassword);
        const int patchesBefore = cast.requests("PATCH /api/auth/admin/users/");

        ChangeRoleModel roles(viewer.provider);
        const QString roleBefore = text(cast.account(email)["role"]);
        roles.setAccount(listed(viewer.provider, email));
        // The sheet must start with the account's present role selected; otherwise saving without
        // a choice would change it.
        QCOMPARE(AccountRole::wireName(roles.role()), roleBefore);
        roles.setRole(AccountRole::fromWire(chosen));
        QSignalSpy closed(&roles, &ChangeRoleModel::closeRequested);
        QCoro::Task<void> saving = roles.save();
        // Choosing the role the account already has needs no request, so the model may not even
        // enter the saving state.
        const bool sends = chosen != roleBefore;
        QCOMPARE(roles.saving(), sends);
        if (sends) {
            // The choice is fixed while it is being saved.
            roles.setRole(AccountRole::Superadmin);
            QCOMPARE(AccountRole::wireName(roles.role()), chosen);
        }
        await(std::move(saving));

        // Turns the table's code into a number of signals: -1 gives 0, while 0 and 1 both give
        // one.
        QCOMPARE(closed.size(), closedWith < 0 ? 0 : 1);
        if (closedWith >= 0)
            QCOMPARE(closed.at(0).at(0).toBool(), closedWith == 1);
        QCOMPARE(roles.error(), error);
        if (closedWith < 0)
            QVERIFY(!roles.saving()); // free for another try
        // Read from the service, so a refused change is shown to have had no effect there either.
        QCOMPARE(text(cast.account(email)["role"]), roleAfter);
        if (!sends) {
            // A request sent by mistake could reach the log a little later, so the test allows it
            // some time before counting.
            QTest::qWait(100);
            QCOMPARE(cast.requests("PATCH /api/auth/admin/users/"), patchesBefore);
        }
    }

    void featureToggleOrder_data()
    {
        // The student starts with mock_tests, weekly_tests and crash_course off. Each step is
        // applied to that list in turn.
        QTest::addColumn<QStringList>("steps"); // +key turns a section on, -key off
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("on takes the key out")
            << QStringList { "+weekly_tests" } << QStringList { "mock_tests", "crash_course" };
        QTest::newRow("off puts it at the end")
            << QStringList { "-previous_papers" }
            << QStringList { "mock_tests", "weekly_tests", "crash_course", "previous_papers" };
        // Taking mock_tests out leaves weekly_tests and crash_course; switching it off again
        // appends it. The list thus records the order of switching off, not the order of the
        // switches on the page.
        QTest::newRow("on and off again moves it to the end") << QStringList { "+mock_tests",
            "-mock_tests" } << QStringList { "weekly_tests", "crash_course", "mock_tests" };
        // Switching off a section that is already off changes nothing, for one just added and for
        // one off from the start alike.
        QTest::newRow("off twice keeps it once") << QStringList { "-previous_papers", "-previous_papers",
            "-mock_tests" } << QStringList { "mock_tests", "weekly_tests", "crash_course", "previous_papers" };
        QTest::newRow("all on") << QStringList { "+crash_course", "+mock_tests", "+weekly_tests" } << QStringList {};
    }

    void featureToggleOrder()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, disabled);
        Cast cast;
        QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
        Viewer root(cast.origin(), rootEmail, rootPassword);
        FeatureTogglesModel toggles(root.provider);
        toggles.setAccount(listed(root.provider, studentEmail));
        // The disabled keys come with the account and are there before the feature list has been
        // loaded.
        QCOMPARE(toggles.disabled(), studentDisabled);
        await(toggles.load());
        QVERIFY(!toggles.loadFailed());

        for (const QString& step : steps)
            toggles.setFeatureEnabled(step.mid(1), step.startsWith('+'));
        QCOMPARE(toggles.disabled(), disabled);
        QStringList keys;
        for (const QVariant& row : toggles.features()) {
            const QVariantMap map = row.toMap();
            keys << map.value("key").toString();
            // Each switch must show the opposite of its key's presence in the disabled list.
            QCOMPARE(map.value("enabled").toBool(), !disabled.contains(map.value("key").toString()));
        }
        // The rows keep the order in which the service offers them, however the disabled list has
        // been rearranged.
        QCOMPARE(keys, offeredKeys);

        QSignalSpy closed(&toggles, &FeatureTogglesModel::closeRequested);
        await(toggles.save());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.at(0).at(0).toBool(), true);
        QVERIFY(!toggles.saving());
        // The service must hold the same keys in the same order, which shows that the list was
        // sent as the model kept it.
        QCOMPARE(cast.disabledOf(studentEmail), disabled);
        // The reloaded card counts what is left off, and says nothing when all is on.
        const QStringList tags = tagTexts(listed(root.provider, studentEmail));
        // The verified tag is there in either case; the second tag appears only while something is
        // switched off.
        QCOMPARE(tags.size(), disabled.isEmpty() ? 1 : 2);
        if (!disabled.isEmpty())
            QCOMPARE(tags.at(1), QStringLiteral("%1 disabled #e5484d").arg(disabled.size()));
    }

    void keysNotOfferedStay()
    {
        Cast cast;
        QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
        // Stores a key that the service accepts but does not offer for switching, which the app
        // must carry along without showing it.
        QCOMPARE(cast.service
                     .patch("/api/auth/admin/users/student%40example.com/features",
                         { { "disabled_features", { "legacy_notes", "mock_tests" } } }, cast.rootToken)
                     .status,
            200);
        Viewer root(cast.origin(), rootEmail, rootPassword);
        FeatureTogglesModel toggles(root.provider);
        toggles.setAccount(listed(root.provider, studentEmail));
        await(toggles.load());
        QCOMPARE(toggles.features().size(), offeredKeys.size()); // no switch for a key not offered
        toggles.setFeatureEnabled("mock_tests", true);
        toggles.setFeatureEnabled("crash_course", false);
        // From legacy_notes and mock_tests, the first step leaves legacy_notes and the second
        // appends crash_course. Dropping the unknown key here would erase it on the service with
        // the next save.
        QCOMPARE(toggles.disabled(), (QStringList { "legacy_notes", "crash_course" }));
        await(toggles.save());
        QCOMPARE(cast.disabledOf(studentEmail), (QStringList { "legacy_notes", "crash_course" }));
    }

    // A slow feature list with a section this app does not know yet.
    void saveWhileTheListLoads()
    {
        LoopbackHttpServer server;
        acceptLogin(server);
        server.route("GET", "/api/auth/admin/toggleable-features",
            CannedReply { 200, R"({"mock_tests":"Mock Tests","night_mode":"Night Mode","weekly_tests":"Weekly Test"})",
                "application/json", {}, 500 });
        // The handler replies to a save at once, while the feature list above takes its time, so
        // the save can finish first.
        server.route("PATCH", "/api/auth/admin/users/s%40example.com/features", CannedReply::json(200, "{}"));
        Viewer viewer(server.origin(), rootEmail, rootPassword);
        FeatureTogglesModel toggles(viewer.provider);
        toggles.setAccount(made("s@example.com", "student", true, { "weekly_tests", "weekly_tests", "crash_course" }));
        // The repeated weekly_tests is reduced to one as the account is set, with the first
        // position kept.
        QCOMPARE(toggles.disabled(), (QStringList { "weekly_tests", "crash_course" }));

        QSignalSpy closed(&toggles, &FeatureTogglesModel::closeRequested);
        QCoro::Task<void> loading = toggles.load();
        QVERIFY(toggles.loading());
        await(toggles.save());
        // Still loading after the save has completed: saving depends on the account's own keys,
        // not on the list of switches.
        QVERIFY(toggles.loading());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(server.count("PATCH", "/api/auth/admin/users/s%40example.com/features"), 1);
        // The exact body also shows that the duplicate was not sent and that the order was kept.
        QCOMPARE(server.requests().last().body, QByteArray(R"({"disabled_features":["weekly_tests","crash_course"]})"));

        await(std::move(loading));
        QStringList labels;
        for (const QVariant& row : toggles.features())
            labels << row.toMap().value("label").toString();
        // Labels and order come from the reply alone. crash_course is off but not offered by this
        // server, so it has no row.
        QCOMPARE(labels, (QStringList { "Mock Tests", "Night Mode", "Weekly Test" }));
        // A section that the app has no knowledge of can be switched like the others once the
        // service offers it.
        toggles.setFeatureEnabled("night_mode", false);
        QCOMPARE(toggles.disabled(), (QStringList { "weekly_tests", "crash_course", "night_mode" }));
    }

    // An admin who is not a superadmin may neither load the switches nor save them. The two
    // failures are kept apart: loadError() belongs to the list and error() to the save.
    void featureSheetRefusals()
    {
        Cast cast;
        QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
        Viewer ada(cast.origin(), adaEmail, adaPassword);
        FeatureTogglesModel toggles(ada.provider);
        toggles.setAccount(listed(ada.provider, studentEmail));
        await(toggles.load());
        QVERIFY(toggles.loadFailed());
        QCOMPARE(toggles.loadError(), QStringLiteral("Could not load the feature list."));
        QVERIFY(toggles.features().isEmpty());

        QSignalSpy closed(&toggles, &FeatureTogglesModel::closeRequested);
        QCoro::Task<void> saving = toggles.save();
        QVERIFY(toggles.saving());
        // Ignored while the save is running, so the keys shown afterwards are the ones that were
        // sent.
        toggles.setFeatureEnabled("previous_papers", false); // switches are held while saving
        await(std::move(saving));
        QCOMPARE(toggles.disabled(), studentDisabled);
        QCOMPARE(closed.size(), 0);
        QCOMPARE(toggles.error(), QStringLiteral("Only a superadmin can do this."));
        QVERIFY(!toggles.saving());
        // The refusal is confirmed on the service as well: the student's sections are as Cast left
        // them.
        QCOMPARE(cast.disabledOf(studentEmail), studentDisabled);
    }

    // From here on, the real root over the service of m_cast, signed in as its superadmin.

    void sceneListAndRows()
    {
        QQuickItem* screen = openUsersScreen();
        QVERIFY(screen);
        QCOMPARE(find(screen, "usersCount")->property("text").toString(), QStringLiteral("4 account(s) registered"));
        QQuickItem* student = card(screen, studentEmail);
        QCOMPARE(find(student, "cardInitials")->property("text").toString(), QStringLiteral("SD"));
        QCOMPARE(find(student, "cardCreated")->property("text").toString(), QStringLiteral("5 Mar 2026, 3:30 PM"));
        QVERIFY(find(student, "cardTag_3 disabled"));
        QVERIFY(!find(student, "cardRoleTag")->isVisible());
        QVERIFY(find(card(screen, adaEmail), "cardRoleTag")->isVisible());

        // Counted after the page has loaded. account() and disabledOf() fetch the same list, so
        // neither may be called between this count and the comparison.
        const int listRequests = m_cast.requests("GET /api/auth/admin/users ");
        click(card(screen, pendingEmail));
        QObject* sheet = openedSheet("userActionsSheet");
        QCOMPARE(find(sheet->property("contentItem").value<QQuickItem*>(), "sheetEmail")->property("text").toString(),
            pendingEmail);
        QCOMPARE(visibleActionRows(sheet),
            (QStringList { "resetPassword", "verifyAccount", "featureToggles", "changeRole" }));
        // Dismissed, the sheet leaves the list as it was.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Leaves time for an unwanted reload to reach the service before the requests are counted.
        QTest::qWait(100);
        QCOMPARE(m_cast.requests("GET /api/auth/admin/users "), listRequests);

        click(card(screen, rootEmail));
        sheet = openedSheet("userActionsSheet");
        // The app is signed in with this very account, so the role row is missing here, and the
        // feature row too.
        QCOMPARE(visibleActionRows(sheet), QStringList { "resetPassword" });
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    void sceneResetAsksFirst()
    {
        QQuickItem* screen = openUsersScreen();
        QVERIFY(screen);
        // Both figures are taken before the sheet opens, so the checks at the end cover cancelling
        // as well as sending.
        const int listRequests = m_cast.requests("GET /api/auth/admin/users ");
        const int mails = int(m_cast.service.outboxFiles().size());
        click(card(screen, studentEmail));
        QObject* sheet = openedSheet("userActionsSheet");
        QQuickItem* content = sheet->property("contentItem").value<QQuickItem*>();

        click(find(content, "action_resetPassword"));
        QObject* dialog = find<QObject>(sheet, "resetPasswordDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(
            find<QObject>(m_view->rootObject(), "resetPasswordQuestion")->property("text").toString().contains(studentEmail));
        click(find(m_view->rootObject(), "resetCancelButton"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        // Cancelling closes the question alone; the actions sheet beneath stays ready for another
        // choice, and no mail may have gone out.
        QVERIFY(sheet->property("opened").toBool());
        QCOMPARE(int(m_cast.service.outboxFiles().size()), mails);

        click(find(content, "action_resetPassword"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        click(find(m_view->rootObject(), "resetSendButton"));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QObject* message = find<QObject>(m_view->rootObject(), "appMessage");
        QTRY_VERIFY(message->property("visible").toBool());
        QCOMPARE(message->property("text").toString(), QStringLiteral("Reset code sent to student@example.com."));
        // Exactly one more mail, even though the question was opened twice.
        QCOMPARE(int(m_cast.service.outboxFiles().size()), mails + 1);
        // A reset changes nothing that the cards show, so the list must not have been fetched
        // again.
        QCOMPARE(m_cast.requests("GET /api/auth/admin/users "), listRequests);
    }

    void sceneVerifyReloads()
    {
        QQuickItem* screen = openUsersScreen();
        QVERIFY(screen);
        // Needs the account as Cast made it. The scene tests before this one open its sheet at
        // most and do not verify it.
        QVERIFY(find(card(screen, pendingEmail), "cardTag_Unverified"));
        click(card(screen, pendingEmail));
        QObject* sheet = openedSheet("userActionsSheet");
        click(find(sheet->property("contentItem").value<QQuickItem*>(), "action_verifyAccount"));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // The card is looked up anew at each try, because the reload may replace it. The test does
        // not refresh by hand: closing the sheet has to lead to the new tag.
        QTRY_VERIFY(find(card(screen, pendingEmail), "cardTag_Verified"));
    }

    // Saves first the feature switches and then the role for the same student. The order is
    // needed: as an admin the account would no longer be offered the feature row.
    void sceneInnerSheets()
    {
        QQuickItem* screen = openUsersScreen();
        QVERIFY(screen);
        click(card(screen, studentEmail));
        QObject* actions = openedSheet("userActionsSheet");
        click(find(actions->property("contentItem").value<QQuickItem*>(), "action_featureToggles"));
        QObject* features = openedSheet("featureTogglesSheet");
        QVERIFY(actions->property("visible").toBool()); // under the second sheet
        QQuickItem* featureContent = features->property("contentItem").value<QQuickItem*>();
        QQuickItem* mockTests = nullptr;
        // The switches are built once the feature list has arrived, so the first one is waited for
        // and the others can then be read directly.
        QTRY_VERIFY((mockTests = find(featureContent, "featureSwitch_mock_tests")));
        // A switch that is on means the section is available, so the sections Cast disabled start
        // unchecked.
        QVERIFY(!mockTests->property("checked").toBool());
        QVERIFY(find(featureContent, "featureSwitch_previous_papers")->property("checked").toBool());
        QCOMPARE(mockTests->property("text").toString(), QStringLiteral("Mock Tests"));
        click(mockTests);
        // The switch is searched for again instead of using the earlier pointer, since changing a
        // key may rebuild the rows.
        QTRY_VERIFY(find(featureContent, "featureSwitch_mock_tests")->property("checked").toBool());
        click(find(featureContent, "saveFeaturesButton"));
        QTRY_VERIFY(!features->property("visible").toBool());
        // A successful save closes the sheet on top and the actions sheet beneath it, then the
        // list reloads.
        QTRY_VERIFY(!actions->property("visible").toBool());
        // One of the three disabled sections was switched on, which leaves two.
        QTRY_VERIFY(find(card(screen, studentEmail), "cardTag_2 disabled"));
        QCOMPARE(m_cast.disabledOf(studentEmail), (QStringList { "weekly_tests", "crash_course" }));

        click(card(screen, studentEmail));
        actions = openedSheet("userActionsSheet");
        click(find(actions->property("contentItem").value<QQuickItem*>(), "action_changeRole"));
        QObject* roles = openedSheet("changeRoleSheet");
        QQuickItem* roleContent = roles->property("contentItem").value<QQuickItem*>();
        QVERIFY(find(roleContent, "roleChoice_student")->property("chosen").toBool());
        click(find(roleContent, "roleChoice_admin"));
        QTRY_VERIFY(find(roleContent, "roleChoice_admin")->property("chosen").toBool());
        // The choice is exclusive: picking admin must release student.
        QVERIFY(!find(roleContent, "roleChoice_student")->property("chosen").toBool());
        click(find(roleContent, "saveRoleButton"));
        QTRY_VERIFY(!roles->property("visible").toBool());
        QTRY_VERIFY(!actions->property("visible").toBool());
        QTRY_VERIFY(find(card(screen, studentEmail), "cardRoleTag")->isVisible());
        // The card has already shown the role tag; this confirms that the service stored the role.
        QCOMPARE(text(m_cast.account(studentEmail)["role"]), QStringLiteral("admin"));
    }

    // Has to stay the last scene test, because it stops the service behind m_cast and does not
    // start it again.
    void sceneFailureOffersRetry()
    {
        QQuickItem* screen = openUsersScreen();
        QVERIFY(screen);
        m_cast.service.stop();
        // Pulling the list down reloads it.
        QQuickItem* list = find(screen, "usersList");
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, 120)).toPoint();
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from);
        // Fifteen moves of 20 pixels make a drag of 300 in all. It is done in small timed steps so
        // that the list sees a drag and not a single jump.
        for (int step = 1; step <= 15; ++step)
            QTest::mouseMove(m_view.get(), from + QPoint(0, step * 20), 16);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, from + QPoint(0, 300), 16);
        QTRY_VERIFY(find(screen, "usersError")->isVisible());
        QCOMPARE(find(screen, "usersErrorText")->property("text").toString(),
            QStringLiteral("Could not reach the server. Check your connection and try again."));

        auto* users = screen->property("content").value<RegisteredUsersModel*>();
        // Attached after the first failure has been shown, so the counts below begin with the
        // retry.
        QSignalSpy changes(users, &RegisteredUsersModel::loadingChanged);
        click(find(screen, "usersRetryButton"));
        // Each attempt changes the state twice, on starting and on failing. Waiting for the second
        // change makes sure that the error seen next belongs to this attempt and is not the one
        // from before.
        QTRY_COMPARE(changes.size(), 2); // loading, then failed again
        QVERIFY(find(screen, "usersError")->isVisible());

        // The top bar's button asks again as well.
        click(find(screen, "usersRefreshButton"));
        // Two more changes on top of the retry's two, so the button in the top bar has started an
        // attempt of its own.
        QTRY_COMPARE(changes.size(), 4);
        QVERIFY(find(screen, "usersError")->isVisible());
    }
};

// Unlike the tests of the data layer, this one opens a window, so it needs the main function that
// creates a GUI application.
QTEST_MAIN(AdminTest)
#include "tst_admin.moc"
