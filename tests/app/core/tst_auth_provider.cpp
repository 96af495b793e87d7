/*
 * Tests how AuthProvider restores, stores, changes and drops a session, mostly with a fresh
 * Session and a loopback server of canned replies for each case. A session is kept in two halves:
 * the user record without its token in the preferences, and the token in the credential store. The
 * tests compare both halves, the signals sent and the requests that reached the server.
 * Session::start() has to come before any use of the provider or the store, as it creates both.
 * The gate test instead uses the app-wide holder that initTestCase() installs, because its QML
 * scene reaches that one.
 */
#include "app_settings.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/providers/app_messages.h"
#include "core/providers/auth_provider.h"
#include "data/datasources/local/keychain_secret_store.h"
#include "data/datasources/local/preferences_store.h"
#include "loopback_http_server.h"
#include "memory_secret_store.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace TestSupport;
using JsonFields::Json;

namespace {

// The features are inserted as raw JSON, so the argument must be an array such as ["mock_tests"].
// Name and token go between quotes without escaping and must not contain quotes or backslashes.
QByteArray userRecord(const QString& name, const QString& token, const QString& features = QStringLiteral("[]"))
{
    return QStringLiteral(
        R"({"email":"asha.k@example.in","display_name":"%1","is_admin":false,"role":"student","disabled_features":%3,"token":"%2"})")
        .arg(name, token, features)
        .toUtf8();
}

// The stored form of a user record: the same keys without the token.
QByteArray storedRecord(const QByteArray& record)
{
    // Parsing and dumping also settles the spacing, which matters because the tests compare the
    // result byte for byte with what the provider stored.
    Json json = Json::parse(record.toStdString());
    json.erase("token");
    return QByteArray::fromStdString(json.dump());
}

// A text argument becomes a JSON string, so a record is stored as JSON text inside JSON. Another
// kind of value, such as an array, goes in as it is and gives a damaged entry.
QByteArray preferencesWith(const Json& sessionValue)
{
    return QByteArray::fromStdString(Json { { "kalvapp.auth_session", sessionValue } }.dump());
}

// A provider over a preferences file in a temporary folder, an in-memory credential store and a
// service at `origin`.
struct Session {
    QTemporaryDir dir;
    // Uses dir in its initialiser, so it has to stay declared after it: members are initialised in
    // the order of declaration.
    QString preferencesFile = dir.path() + QStringLiteral("/shared_preferences.json");
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    std::shared_ptr<PreferencesStore> store;
    // Declared after the folder, the secrets and the store, so it is destroyed before them.
    std::unique_ptr<AuthProvider> provider;
    int notifications = 0;

    // Opens the store and builds the provider but restores nothing. Secrets and their availability
    // are set before this call, and each test calls restoreSession() itself.
    void start(const QString& origin, const QByteArray& preferences = {})
    {
        // The file is written before the store opens it. Empty preferences leave no file at all,
        // as on a first start.
        if (!preferences.isEmpty())
            writeAll(preferencesFile, preferences);
        store = PreferencesStore::forFile(preferencesFile);
        provider = std::make_unique<AuthProvider>(
            std::make_unique<AuthApiClient>(origin, std::chrono::milliseconds(2000)), store, secrets);
        // The lambda keeps a pointer to this Session. That holds because the Session owns the
        // provider and must stay where it is after start().
        QObject::connect(provider.get(), &AuthProvider::sessionChanged, [this] { ++notifications; });
    }

    // Asks the store, not the disk. The key has no prefix here, while in the file it reads
    // "kalvapp.auth_session". A missing value comes back as an empty array.
    QByteArray storedSession() const
    {
        const auto text = store->getString(QStringLiteral("auth_session"));
        return text ? text->toUtf8() : QByteArray();
    }

    // Gives the raw text after pending writes have landed, so that a search for a token covers
    // everything written.
    QByteArray fileOnDisk() const
    {
        store->waitForWrites();
        return readAll(preferencesFile);
    }
};

} // namespace

class AuthProviderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_appDir;
    // Serves the app-wide holder only. The other tests start servers of their own, so their
    // request counts stay apart.
    LoopbackHttpServer m_appServer;
    std::shared_ptr<MemorySecretStore> m_appSecrets = std::make_shared<MemorySecretStore>();

private slots:
    void initTestCase()
    {
        // The holder that QML reaches, over a store and a service of this test.
        const QString preferences = m_appDir.path() + QStringLiteral("/shared_preferences.json");
        ServiceLocator::init({ m_appDir.path(), preferences });
        // Replaces the holder before any QML is loaded, so the gate scene talks to this test's
        // server and keeps its token in memory.
        AuthProvider::setInstance(new AuthProvider(std::make_unique<AuthApiClient>(m_appServer.origin()),
            PreferencesStore::forFile(preferences), m_appSecrets, qApp));
    }

    void cleanupTestCase()
    {
        // The folder goes with this object; the last writes must land before.
        PreferencesStore::forFile(m_appDir.path() + QStringLiteral("/shared_preferences.json"))->waitForWrites();
    }

    // The first five columns set the scene: the file, the secret, whether the credential store
    // works, and the reply to "me". The other six state the outcome.
    void restoreReadsTheStoredSession_data()
    {
        QTest::addColumn<QByteArray>("preferences");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("keychain");
        QTest::addColumn<int>("meStatus"); // 0: the service cannot be reached
        QTest::addColumn<QByteArray>("meBody");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QByteArray>("storedAfter");
        QTest::addColumn<QString>("secretAfter");
        // Reading the stored session announces once, even when it finds nothing; an accepted reply
        // from "me" adds a second announcement.
        QTest::addColumn<int>("notifications");
        // Empty means that no request may reach the server at all.
        QTest::addColumn<QByteArray>("meAuthorization");

        // The two records differ in name and token, so each outcome shows which of them won.
        const QByteArray old = userRecord(QStringLiteral("Old"), QStringLiteral("tok-1"));
        const QByteArray fresh = userRecord(QStringLiteral("New"), QStringLiteral("tok-2"));
        const QByteArray oldStored = storedRecord(old);
        const QByteArray noEmail = R"({"display_name":"Old","is_admin":false})";

        // The server would answer with a valid user, yet the row expects no request: without a
        // stored session there is no token to ask with.
        QTest::newRow("nothing stored") << QByteArray() << QString() << true << 200 << fresh << false << QString()
                                        << QByteArray() << QString() << 1 << QByteArray();
        // The preferences file itself is valid; only the text inside the entry breaks off. Both
        // halves must be gone afterwards, so the token does not outlive its record.
        QTest::newRow("a record that is not JSON")
            << preferencesWith("{\"email\":") << QStringLiteral("tok-1") << true << 200 << fresh << false << QString()
            << QByteArray() << QString() << 1 << QByteArray();
        QTest::newRow("a record without e-mail")
            << preferencesWith(noEmail.toStdString()) << QStringLiteral("tok-1") << true << 200 << fresh << false
            << QString() << QByteArray() << QString() << 1 << QByteArray();
        QTest::newRow("a record of another kind")
            << preferencesWith(Json::array({ "a" })) << QStringLiteral("tok-1") << true << 200 << fresh << false
            << QString() << QByteArray() << QString() << 1 << QByteArray();
        // The record alone is of no use without its token, so it is removed as well.
        QTest::newRow("a record whose token is gone")
            << preferencesWith(oldStored.toStdString()) << QString() << true << 200 << fresh << false << QString()
            << QByteArray() << QString() << 1 << QByteArray();
        // The secret exists but cannot be read, so this counts as a missing token. It stays in the
        // store untouched, since the store refuses every operation.
        QTest::newRow("no credential store")
            << preferencesWith(oldStored.toStdString()) << QStringLiteral("tok-1") << false << 200 << fresh << false
            << QString() << QByteArray() << QStringLiteral("tok-1") << 1 << QByteArray();
        // The request carries the old tok-1, while the reply's tok-2 and new name are what is
        // stored. This is the one row with two announcements.
        QTest::newRow("refreshed by me") << preferencesWith(oldStored.toStdString()) << QStringLiteral("tok-1") << true
                                         << 200 << fresh << true << QStringLiteral("New") << storedRecord(fresh)
                                         << QStringLiteral("tok-2") << 2 << QByteArray("Bearer tok-1");
        // Status 0 sends the provider to an origin where nothing answers, so the server in the
        // test sees no request and the stored user remains.
        QTest::newRow("network down keeps the session")
            << preferencesWith(oldStored.toStdString()) << QStringLiteral("tok-1") << true << 0 << QByteArray() << true
            << QStringLiteral("Old") << oldStored << QStringLiteral("tok-1") << 1 << QByteArray();
        // A 401 at start does not sign the student out: record and token stay as they were, with
        // no second announcement.
        QTest::newRow("a rejected token keeps the session")
            << preferencesWith(oldStored.toStdString()) << QStringLiteral("tok-1") << true << 401
            << QByteArray(R"({"detail":"Invalid token"})") << true << QStringLiteral("Old") << oldStored
            << QStringLiteral("tok-1") << 1 << QByteArray("Bearer tok-1");
        // A success status is not enough; a body that cannot be read as a user leaves the old
        // session in place.
        QTest::newRow("an unreadable me keeps the session")
            << preferencesWith(oldStored.toStdString()) << QStringLiteral("tok-1") << true << 200
            << QByteArray("<html></html>") << true << QStringLiteral("Old") << oldStored << QStringLiteral("tok-1") << 1
            << QByteArray("Bearer tok-1");
        // The older form has the token inside the record. Afterwards the record is stored without
        // it and tok-1 is in the credential store, even though the service could not be reached.
        QTest::newRow("an older record moves its token")
            << preferencesWith(old.toStdString()) << QString() << true << 0 << QByteArray() << true
            << QStringLiteral("Old") << oldStored << QStringLiteral("tok-1") << 1 << QByteArray();
        // The token has nowhere to go, so the session lasts for this run only. The record leaves
        // the file too, because no later start could restore it without a token.
        QTest::newRow("an older record without credential store")
            << preferencesWith(old.toStdString()) << QString() << false << 0 << QByteArray() << true
            << QStringLiteral("Old") << QByteArray() << QString() << 1 << QByteArray();
    }

    void restoreReadsTheStoredSession()
    {
        QFETCH(QByteArray, preferences);
        QFETCH(QString, secret);
        QFETCH(bool, keychain);
        QFETCH(int, meStatus);
        QFETCH(QByteArray, meBody);
        QFETCH(bool, signedIn);
        QFETCH(QString, displayName);
        QFETCH(QByteArray, storedAfter);
        QFETCH(QString, secretAfter);
        QFETCH(int, notifications);
        QFETCH(QByteArray, meAuthorization);

        LoopbackHttpServer server;
        server.route("GET", "/api/auth/me", CannedReply::json(meStatus, meBody));
        Session session;
        // The secret is put straight into the map, so it is there even in the rows where the
        // credential store is then made unavailable.
        if (!secret.isEmpty())
            session.secrets->secrets.insert(QStringLiteral("auth_session_token"), secret);
        session.secrets->available = keychain;
        // With status 0 the route above stays unused, because the provider is given another
        // origin.
        session.start(meStatus == 0 ? unreachableOrigin() : server.origin(), preferences);

        await(session.provider->restoreSession());
        QCOMPARE(session.provider->isSignedIn(), signedIn);
        QVERIFY(session.provider->isRestored());
        QCOMPARE(session.provider->displayName(), displayName);
        QCOMPARE(session.notifications, notifications);
        QCOMPARE(session.storedSession(), storedAfter);
        // Skipped without a credential store, where the provider had no means to change the
        // secret.
        if (keychain)
            QCOMPARE(session.secrets->secrets.value(QStringLiteral("auth_session_token")), secretAfter);
        // The count is exact, so a repeated request to "me" fails the test as well as a missing
        // one.
        QCOMPARE(server.requests().size(), meAuthorization.isEmpty() ? 0 : 1);
        if (!meAuthorization.isEmpty())
            QCOMPARE(server.requests().first().header("Authorization"), meAuthorization);
        // With nobody signed in no feature counts as disabled.
        if (!signedIn)
            QVERIFY(!session.provider->isFeatureDisabled(QStringLiteral("mock_tests")));
        // All tokens in the rows start with "tok-", so one search finds the old and the new one.
        // It also covers the older record, whose token was in the file before the restore.
        QVERIFY2(!session.fileOnDisk().contains("tok-"), "a token is written in the clear");
    }

    void restoreNotifiesAfterReadingAndAgainAfterMe()
    {
        LoopbackHttpServer server;
        server.route("GET", "/api/auth/me",
            CannedReply::json(200,
                R"({"email":"asha.k@example.in","display_name":"Asha","is_admin":true,"disabled_features":["mock_tests"],"token":"tok-1"})"));
        Session session;
        session.secrets->secrets.insert(QStringLiteral("auth_session_token"), QStringLiteral("tok-1"));
        // Stored by an older version without a role: read as "admin", stored back with it.
        session.start(
            server.origin(), preferencesWith(R"({"email":"asha.k@example.in","display_name":"Asha","is_admin":true})"));
        // Each announcement adds "role/features". The first must read "admin/", the role derived
        // from is_admin with no features known yet; the second "admin/mock_tests", from the reply.
        QStringList seen;
        connect(session.provider.get(), &AuthProvider::sessionChanged, this, [&] {
            seen.append(session.provider->role() + QLatin1Char('/')
                + session.provider->disabledFeatures().join(QLatin1Char(',')));
        });

        await(session.provider->restoreSession());
        QCOMPARE(seen, (QStringList { QStringLiteral("admin/"), QStringLiteral("admin/mock_tests") }));
        QVERIFY(session.provider->isFeatureDisabled(QStringLiteral("mock_tests")));
        // A missing role would give an empty text here, so the comparison also proves that the
        // role was added to the stored record.
        QCOMPARE(Json::parse(session.storedSession().toStdString()).value("role", ""), "admin");
    }

    void everyCallerSharesTheOneRestore()
    {
        LoopbackHttpServer server;
        server.route("GET", "/api/auth/me",
            CannedReply { 200, userRecord(QStringLiteral("New"), QStringLiteral("tok-2")), "application/json", {}, 100 });
        Session session;
        session.secrets->secrets.insert(QStringLiteral("auth_session_token"), QStringLiteral("tok-1"));
        session.start(server.origin(),
            preferencesWith(storedRecord(userRecord(QStringLiteral("Old"), QStringLiteral("tok-1"))).toStdString()));

        // Both calls are made before either is awaited, so the second arrives while the first
        // restore is still under way.
        QCoro::Task<void> first = session.provider->restoreSession();
        QCoro::Task<void> second = session.provider->restoreSession();
        // The later caller is awaited first, as it must finish without anyone waiting on the first
        // task.
        await(std::move(second));
        await(std::move(first));
        QCOMPARE(server.count("GET", "/api/auth/me"), 1);
        QCOMPARE(session.secrets->reads, 1);
        // One announcement for the stored user and one for the reply make 2; two separate restores
        // would have made 4.
        QCOMPARE(session.notifications, 2);

        // After sign-out a later call does not read the store again.
        await(session.provider->logout());
        // Both halves of a complete session are planted here. If the provider read the store
        // again, it would sign in with tok-3.
        session.store->setString(QStringLiteral("auth_session"),
            QString::fromUtf8(storedRecord(userRecord(QStringLiteral("X"), QStringLiteral("tok-3")))));
        session.secrets->secrets.insert(QStringLiteral("auth_session_token"), QStringLiteral("tok-3"));
        await(session.provider->restoreSession());
        QVERIFY(!session.provider->isSignedIn());
        QCOMPARE(server.count("GET", "/api/auth/me"), 1);
        QCOMPARE(session.secrets->reads, 1);
    }

    // Login and verification both end in a signed-in user, so the same checks run for each.
    void signingInStoresTheSessionBeforeNotifying_data()
    {
        QTest::addColumn<bool>("viaVerify");
        QTest::newRow("login") << false;
        QTest::newRow("verify") << true;
    }

    void signingInStoresTheSessionBeforeNotifying()
    {
        QFETCH(bool, viaVerify);
        const QByteArray record
            = userRecord(QStringLiteral("Asha"), QStringLiteral("tok-9"), QStringLiteral(R"(["crash_course"])"));
        LoopbackHttpServer server;
        server.route("POST", "/api/auth/login", CannedReply::json(200, record));
        server.route("POST", "/api/auth/verify", CannedReply::json(200, record));
        Session session;
        session.start(server.origin());
        await(session.provider->restoreSession());
        // The restore has already announced once. Counting starts again, so that the 1 expected
        // below belongs to the sign-in.
        session.notifications = 0;

        QByteArray storedWhenNotified;
        QString secretWhenNotified;
        // The slot runs inside the signal and copies both halves at that moment. If the provider
        // announced first and stored afterwards, these copies would be empty.
        connect(session.provider.get(), &AuthProvider::sessionChanged, this, [&] {
            storedWhenNotified = session.storedSession();
            secretWhenNotified = session.secrets->secrets.value(QStringLiteral("auth_session_token"));
        });
        if (viaVerify)
            await(session.provider->verify(QStringLiteral("123456"), QStringLiteral("asha.k@example.in")));
        else
            await(session.provider->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));

        QCOMPARE(session.notifications, 1);
        QCOMPARE(storedWhenNotified, storedRecord(record));
        QCOMPARE(secretWhenNotified, QStringLiteral("tok-9"));
        QVERIFY(session.provider->isSignedIn());
        // The token is left out of the stored record only; the user in memory keeps it for later
        // requests.
        QCOMPARE(session.provider->user()->token, QStringLiteral("tok-9"));
        QVERIFY(session.provider->isFeatureDisabled(QStringLiteral("crash_course")));
        QVERIFY(!session.provider->isFeatureDisabled(QStringLiteral("mock_tests")));
        const QByteArray file = session.fileOnDisk();
        // Shows that the session did reach the file, so the missing token below is not merely the
        // result of an empty one.
        QVERIFY(file.contains("kalvapp.auth_session"));
        QVERIFY2(!file.contains("tok-9"), "the token is written in the clear");
    }

    void aFailedSignInLeavesTheSessionAsItWas()
    {
        LoopbackHttpServer server;
        // The first sign-in succeeds, so there is a session that the two failures could damage.
        server.route("POST", "/api/auth/login",
            CannedReply::json(200, userRecord(QStringLiteral("Asha"), QStringLiteral("tok-1"))));
        Session session;
        session.start(server.origin());
        await(session.provider->restoreSession());
        await(session.provider->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));
        const QByteArray stored = session.storedSession();
        const int notifications = session.notifications;

        // Setting the same route again changes the reply, so the next login is refused.
        server.route("POST", "/api/auth/login", CannedReply::json(401, R"({"detail":"Incorrect email or password"})"));
        server.route("POST", "/api/auth/verify", CannedReply::json(400, R"({"detail":"Invalid or expired code"})"));
        // The message expected is the "detail" text of the server's reply. The address differs
        // from Asha's, so a half-applied sign-in would show.
        QVERIFY(failsWith(session.provider->login(QStringLiteral("b@x.in"), QStringLiteral("nope")),
            QStringLiteral("Incorrect email or password")));
        QVERIFY(failsWith(session.provider->verify(QStringLiteral("000000"), QStringLiteral("b@x.in")),
            QStringLiteral("Invalid or expired code")));
        QCOMPARE(session.provider->displayName(), QStringLiteral("Asha"));
        QCOMPARE(session.storedSession(), stored);
        QCOMPARE(session.secrets->secrets.value(QStringLiteral("auth_session_token")), QStringLiteral("tok-1"));
        // A failed sign-in must not announce anything, as nothing has changed.
        QCOMPARE(session.notifications, notifications);
    }

    void withoutACredentialStoreASessionLastsForTheRun()
    {
        LoopbackHttpServer server;
        server.route("POST", "/api/auth/login",
            CannedReply::json(200, userRecord(QStringLiteral("Asha"), QStringLiteral("tok-1"))));
        Session session;
        session.secrets->available = false;
        session.start(server.origin());
        await(session.provider->restoreSession());
        await(session.provider->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));
        QVERIFY(session.provider->isSignedIn());
        // The record is not stored either, since a record without its token cannot be restored.
        QCOMPARE(session.storedSession(), QByteArray());
        QVERIFY(!session.fileOnDisk().contains("tok-1"));

        // The next start finds nothing to restore.
        AuthProvider next(std::make_unique<AuthApiClient>(server.origin()), session.store, session.secrets);
        // This provider shares the store and the secrets of the first one but none of its memory,
        // which is what a new start would see.
        await(next.restoreSession());
        QVERIFY(!next.isSignedIn());
    }

    // Without a credential store the student is told once a run, right as the first sign-in ends,
    // that the next start will ask again; with one, never.
    void aSessionThatCannotBeKeptIsToldOnce_data()
    {
        QTest::addColumn<bool>("credentialStore");
        QTest::newRow("no credential store") << false;
        QTest::newRow("credential store") << true;
    }

    void aSessionThatCannotBeKeptIsToldOnce()
    {
        QFETCH(bool, credentialStore);
        const QByteArray record = userRecord(QStringLiteral("Asha"), QStringLiteral("tok-1"));
        LoopbackHttpServer server;
        server.route("POST", "/api/auth/login", CannedReply::json(200, record));
        server.route("POST", "/api/auth/verify", CannedReply::json(200, record));
        Session session;
        session.secrets->available = credentialStore;
        session.start(server.origin());
        await(session.provider->restoreSession());
        // The spy starts after the restore, so it counts only messages caused by the sign-ins that
        // follow.
        QSignalSpy messages(AppMessages::instance(), &AppMessages::shown);

        // Two sign-ins with a sign-out between them, each by a different route, so a notice
        // repeated by either one would be counted.
        await(session.provider->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));
        await(session.provider->logout());
        await(session.provider->verify(QStringLiteral("123456"), QStringLiteral("asha.k@example.in")));
        QVERIFY(session.provider->isSignedIn());
        if (credentialStore) {
            QCOMPARE(messages.size(), 0);
            return;
        }
        // The limit holds for each provider, not for the process: an earlier slot already signs in
        // without a credential store, and this provider still has to give its one message.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(),
            QStringLiteral("This computer has no password keyring, so you will be asked to sign in again next time."));
        QVERIFY(!session.fileOnDisk().contains("tok-1"));
    }

    void eachPropertyAnnouncesOnlyItsOwnChanges()
    {
        LoopbackHttpServer server;
        server.route("POST", "/api/auth/login",
            CannedReply::json(200, userRecord(QStringLiteral("Asha"), QStringLiteral("tok-1"))));
        Session session;
        session.start(server.origin());
        const QMetaObject* meta = session.provider->metaObject();
        std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> spies;
        // Starting at the offset leaves out the properties inherited from QObject.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // Each property is watched through its own notify signal, so one shared by several
            // properties would give them equal counts and fail the comparisons below.
            spies.emplace_back(
                property.name(), std::make_unique<QSignalSpy>(session.provider.get(), property.notifySignal()));
        }
        const auto counts = [&] {
            QMap<QByteArray, int> seen;
            for (const auto& [name, spy] : spies)
                seen.insert(name, int(spy->count()));
            return seen;
        };
        // Builds a map of the same kind as counts(). Since whole maps are compared, a property
        // added to the provider and not listed here fails the test too.
        const auto expect = [](std::initializer_list<std::pair<const char*, int>> pairs) {
            QMap<QByteArray, int> made;
            for (const auto& [name, count] : pairs)
                made.insert(name, count);
            return made;
        };

        // With nothing stored, the restore changes no value except restored itself.
        await(session.provider->restoreSession());
        QCOMPARE(counts(),
            expect({ { "signedIn", 0 }, { "email", 0 }, { "displayName", 0 }, { "role", 0 }, { "isAdmin", 0 },
                { "isSuperAdmin", 0 }, { "disabledFeatures", 0 }, { "restored", 1 } }));
        await(session.provider->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));
        // A second sign-in as the same student under a new name changes the name alone.
        server.route("POST", "/api/auth/login",
            CannedReply::json(200, userRecord(QStringLiteral("Asha K"), QStringLiteral("tok-2"))));
        // The counts add up from the start. The second sign-in brings the same e-mail and role, so
        // only displayName moves, from 1 to 2. The new token is not a property and shows nowhere.
        await(session.provider->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));
        QCOMPARE(counts(),
            expect({ { "signedIn", 1 }, { "email", 1 }, { "displayName", 2 }, { "role", 1 }, { "isAdmin", 0 },
                { "isSuperAdmin", 0 }, { "disabledFeatures", 0 }, { "restored", 1 } }));
        // Signing out clears the user, which raises signedIn, email and role to 2 and displayName
        // to 3. isAdmin was false throughout, and restored does not go back.
        await(session.provider->logout());
        QCOMPARE(counts(),
            expect({ { "signedIn", 2 }, { "email", 2 }, { "displayName", 3 }, { "role", 2 }, { "isAdmin", 0 },
                { "isSuperAdmin", 0 }, { "disabledFeatures", 0 }, { "restored", 1 } }));
    }

    void logoutForgetsTheSession()
    {
        LoopbackHttpServer server;
        server.route("POST", "/api/auth/login",
            CannedReply::json(
                200, userRecord(QStringLiteral("Asha"), QStringLiteral("tok-1"), QStringLiteral(R"(["mock_tests"])"))));
        Session session;
        session.start(server.origin());
        await(session.provider->restoreSession());
        await(session.provider->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));
        // Drops the announcements of the restore and the sign-in, so that the sign-out is counted
        // alone.
        session.notifications = 0;

        await(session.provider->logout());
        QVERIFY(!session.provider->isSignedIn());
        QCOMPARE(session.notifications, 1);
        // Both halves have to go: the record here and the token below.
        QCOMPARE(session.storedSession(), QByteArray());
        QVERIFY(!session.secrets->secrets.contains(QStringLiteral("auth_session_token")));
        // The key itself must be absent from the file, not merely hold an empty value.
        QVERIFY(!session.fileOnDisk().contains("auth_session"));
        // The feature was disabled for Asha, so the restriction has to leave with her.
        QVERIFY(!session.provider->isFeatureDisabled(QStringLiteral("mock_tests")));
        QVERIFY(!session.provider->isAdmin());
        QCOMPARE(session.provider->email(), QString());
    }

    // The row names are the numbers 0 to 6, which match the cases of the switch. A new operation
    // needs both a higher limit here and a case there.
    void operationsThatNeedAUserFailWithoutOne_data()
    {
        QTest::addColumn<int>("operation");
        for (int i = 0; i < 7; ++i)
            QTest::newRow(QByteArray::number(i).constData()) << i;
    }

    void operationsThatNeedAUserFailWithoutOne()
    {
        QFETCH(int, operation);
        LoopbackHttpServer server;
        Session session;
        session.start(server.origin());
        await(session.provider->restoreSession());
        AuthProvider& auth = *session.provider;
        const QString other = QStringLiteral("b@x.in");
        // Starts as false, so a number without a case fails the test instead of passing unnoticed.
        bool failed = false;
        switch (operation) {
        case 0:
            failed = failsWith(
                auth.changePassword(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("not signed in"));
            break;
        case 1:
            failed = failsWith(auth.listRegisteredUsers(), QStringLiteral("not signed in"));
            break;
        case 2:
            failed = failsWith(auth.toggleableFeatures(), QStringLiteral("not signed in"));
            break;
        case 3:
            failed = failsWith(auth.adminVerifyUser(other), QStringLiteral("not signed in"));
            break;
        case 4:
            failed = failsWith(auth.adminResetPassword(other), QStringLiteral("not signed in"));
            break;
        case 5:
            failed = failsWith(auth.adminUpdateRole(other, QStringLiteral("admin")), QStringLiteral("not signed in"));
            break;
        case 6:
            failed = failsWith(auth.updateUserFeatures({}, other), QStringLiteral("not signed in"));
            break;
        }
        QVERIFY(failed);
        // The refusal comes from the provider itself, before anything is sent.
        QVERIFY(server.requests().isEmpty());
    }

    // The user changes their own role and features at the service, the case in which a refresh
    // would be most tempting. The signed-in user must still stay as the login delivered it.
    void signedInOperationsSendTheUsersTokenAndNeverRefreshTheUser()
    {
        LoopbackHttpServer server;
        server.route("POST", "/api/auth/login",
            CannedReply::json(200,
                R"({"email":"root@x.in","display_name":"Root","is_admin":true,"role":"superadmin","token":"tok-s"})"));
        server.route("POST", "/api/auth/change-password", CannedReply::json(200, "{}"));
        server.route("GET", "/api/auth/admin/users", CannedReply::json(200, "[]"));
        // The address is one path segment with its "@" written as %40; a request with another
        // spelling would not meet this route.
        server.route("PATCH", "/api/auth/admin/users/root%40x.in/role", CannedReply::json(200, "{}"));
        server.route("PATCH", "/api/auth/admin/users/root%40x.in/features", CannedReply::json(200, "{}"));
        Session session;
        session.start(server.origin());
        await(session.provider->restoreSession());
        await(session.provider->login(QStringLiteral("root@x.in"), QStringLiteral("secret")));
        QVERIFY(session.provider->isSuperAdmin());
        QVERIFY(session.provider->isAdmin());
        session.notifications = 0;
        server.clearRequests();

        await(session.provider->changePassword(QStringLiteral("old pw"), QStringLiteral("new pw")));
        // The caller passes only the two passwords; the e-mail in the body comes from the
        // signed-in user.
        QCOMPARE(server.requests().last().body,
            QByteArray(R"({"email":"root@x.in","current_password":"old pw","new_password":"new pw"})"));
        QVERIFY(await(session.provider->listRegisteredUsers()).empty());
        QCOMPARE(server.requests().last().header("Authorization"), QByteArray("Bearer tok-s"));
        await(session.provider->adminUpdateRole(QStringLiteral("root@x.in"), QStringLiteral("student")));
        await(session.provider->updateUserFeatures({ QStringLiteral("mock_tests") }, QStringLiteral("root@x.in")));
        QCOMPARE(server.requests().last().header("Authorization"), QByteArray("Bearer tok-s"));

        // The service accepted "student" for this very account, but the provider keeps the role
        // from the login and announces nothing.
        QCOMPARE(session.provider->role(), QStringLiteral("superadmin"));
        QVERIFY(!session.provider->isFeatureDisabled(QStringLiteral("mock_tests")));
        QCOMPARE(session.notifications, 0);
    }

    void aLogoutDuringTheRestoreIsNotUndoneByIt()
    {
        LoopbackHttpServer server;
        server.route("GET", "/api/auth/me",
            CannedReply { 200, userRecord(QStringLiteral("New"), QStringLiteral("tok-2")), "application/json", {}, 200 });
        Session session;
        session.secrets->secrets.insert(QStringLiteral("auth_session_token"), QStringLiteral("tok-1"));
        session.start(server.origin(),
            preferencesWith(storedRecord(userRecord(QStringLiteral("Old"), QStringLiteral("tok-1"))).toStdString()));
        QCoro::Task<void> restore = session.provider->restoreSession();
        // Waits until the request is at the server, so the sign-out falls between the request and
        // the handling of its reply. Without the wait it could come before the restore had read
        // anything.
        QVERIFY(server.waitForRequests(1));
        await(session.provider->logout());
        // The restore is followed to its end, so the late reply with tok-2 has been dealt with
        // before the checks. Neither half of the session may come back.
        await(std::move(restore));
        QVERIFY(!session.provider->isSignedIn());
        QCOMPARE(session.storedSession(), QByteArray());
        QVERIFY(!session.secrets->secrets.contains(QStringLiteral("auth_session_token")));
    }

    void theSystemCredentialStoreKeepsASecretOrRefusesCleanly()
    {
        // Where the system has a credential store the secret makes the round trip; where it has
        // none every operation fails with SecretStoreError, promptly, and nothing else happens.
        KeychainSecretStore keychain(QStringLiteral("Veltrasa tests"));
        // A random key for every run keeps the test away from entries that other runs left in the
        // system's store.
        const QString key = QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QElapsedTimer clock;
        clock.start();
        bool available = true;
        try {
            // The first write doubles as the probe: if it throws SecretStoreError, the rest of the
            // test takes the path for a system without a store.
            await(keychain.writeSecret(key, QStringLiteral("s3cret")));
        } catch (const SecretStoreError& error) {
            qInfo("No credential store here: %s", error.what());
            available = false;
        }
        // Measured after success and failure alike, so a refusal that takes 15 seconds or more
        // fails as well.
        QVERIFY(clock.elapsed() < 15000);
        if (!available) {
            bool refused = false;
            try {
                await(keychain.readSecret(key));
            } catch (const SecretStoreError&) {
                refused = true;
            }
            QVERIFY(refused);
            return;
        }
        QCOMPARE(await(keychain.readSecret(key)), std::optional<QString>(QStringLiteral("s3cret")));
        await(keychain.removeSecret(key));
        // A secret that is not there reads as an empty optional, not as an error, so a caller can
        // tell it from a store that refuses.
        QCOMPARE(await(keychain.readSecret(key)), std::optional<QString>());
        // Removing a key that is already gone has to pass without an exception.
        await(keychain.removeSecret(key));
    }

    void theGateReplacesAPageWhileItsFeatureIsOff()
    {
        AuthProvider* auth = AuthProvider::instance();
        // The restore is finished before the login, so it cannot interfere with the session that
        // the scene shows.
        await(auth->restoreSession());
        m_appServer.route("POST", "/api/auth/login",
            CannedReply::json(
                200, userRecord(QStringLiteral("Asha"), QStringLiteral("tok-1"), QStringLiteral(R"(["mock_tests"])"))));

        QQmlEngine engine;
        AppStartup::prepareEngine(engine);
        QQmlComponent component(&engine);
        // The gate is pushed over a page named "below", so there is something to go back to.
        // signOut() sets signedOut only when the logout task has completed, which gives the test a
        // property to wait for.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Veltrasa
            AppPageStack {
                id: stack
                width: 800; height: 600
                property bool signedOut: false
                function signOut() { AuthProvider.logoutTask().then(function() { stack.signedOut = true }) }
                initialItem: Item { objectName: "below" }
                Component.onCompleted: stack.push(gateComponent)
                Component {
                    id: gateComponent
                    FeatureGate {
                        featureKey: "mock_tests"
                        featureTitle: "Mock Tests"
                        Rectangle { objectName: "guardedPage"; anchors.fill: parent }
                    }
                }
            })",
            QUrl(QStringLiteral("qrc:/test/GateScene.qml")));
        std::unique_ptr<QObject> scene(component.create());
        QVERIFY2(scene, qPrintable(component.errorString()));
        QQuickWindow window;
        auto* stack = qobject_cast<QQuickItem*>(scene.get());
        // This sets the visual parent only; the scene is still owned by the unique_ptr. The window
        // is declared later and so goes first.
        stack->setParentItem(window.contentItem());

        auto* gate = scene->findChild<QQuickItem*>(QStringLiteral("featureGate"));
        auto* notice = scene->findChild<QQuickItem*>(QStringLiteral("featureGateNotice"));
        auto* content = scene->findChild<QQuickItem*>(QStringLiteral("featureGateContent"));
        QVERIFY(gate && notice && content);
        // The guarded page is created inside the gate from the start; the gate hides its content
        // rather than leaving it out.
        QVERIFY(scene->findChild<QQuickItem*>(QStringLiteral("guardedPage")));

        // Nobody signed in: open.
        QVERIFY(!gate->property("closed").toBool());
        QVERIFY(content->isVisible());
        QVERIFY(!notice->isVisible());

        await(auth->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));
        // Checked at once, without polling: the bindings have to follow the change by the time the
        // login task ends.
        QVERIFY(gate->property("closed").toBool());
        QVERIFY(notice->isVisible());
        QVERIFY(!content->isVisible());
        // Searched below the notice, so the title of another page's bar cannot be found by
        // mistake.
        QCOMPARE(notice->findChild<QQuickItem*>(QStringLiteral("topBarTitle"))->property("text").toString(),
            QStringLiteral("Mock Tests"));
        QCOMPARE(scene->findChild<QQuickItem*>(QStringLiteral("featureGateHeadline"))->property("text").toString(),
            QStringLiteral("Mock Tests is currently unavailable"));
        QCOMPARE(scene->findChild<QQuickItem*>(QStringLiteral("featureGateMessage"))->property("text").toString(),
            QStringLiteral(
                "This section has been disabled for your account. Contact %1 if you think this is a mistake.")
                .arg(QString::fromUtf8(AppSettings::supportEmail)));

        // Another feature key is open for the same user.
        gate->setProperty("featureKey", QStringLiteral("crash_course"));
        // The user has only mock_tests disabled, so changing the key alone opens the gate, and
        // changing it back closes it, with no new sign-in.
        QVERIFY(content->isVisible());
        gate->setProperty("featureKey", QStringLiteral("mock_tests"));
        QVERIFY(notice->isVisible());

        // Signing out from QML opens the gate again.
        QMetaObject::invokeMethod(scene.get(), "signOut");
        // The QML call returns before the logout is done, so the test waits for the flag that the
        // scene sets at its end.
        QTRY_VERIFY(scene->property("signedOut").toBool());
        QVERIFY(content->isVisible());
        QVERIFY(!notice->isVisible());

        // The notice's back button leaves the page.
        await(auth->login(QStringLiteral("asha.k@example.in"), QStringLiteral("secret")));
        auto* back = notice->findChild<QQuickItem*>(QStringLiteral("topBarBackButton"));
        QVERIFY(back);
        // The page below and the gate make 2. After the click only the first may be left, and this
        // is polled because the stack need not change at once.
        QCOMPARE(stack->property("depth").toInt(), 2);
        QMetaObject::invokeMethod(back, "clicked");
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        // Leaves the app-wide holder with nobody signed in.
        await(auth->logout());
    }
};

QTEST_MAIN(AuthProviderTest)
#include "tst_auth_provider.moc"
