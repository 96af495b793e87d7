// The app's account client against the real service speaking HTTPS on loopback, with a
// certificate from a certificate authority made for this test and trusted in this process only.
#include "core/providers/auth_provider.h"
#include "data/datasources/local/preferences_store.h"
#include "data/models/auth_api_exception.h"
#include "data/services/auth_api_client.h"
#include "memory_secret_store.h"
#include "service_harness.h"
#include "test_support.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

// Used both to register and to sign in again, so the two calls must share it.
const QString password = QStringLiteral("Kepler-orbit-9");

// Runs openssl in `dir`; fails the test with its output when it fails.
bool openssl(const QString& dir, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    // Joins error output to standard output, so the warning below shows why openssl failed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // Covers a program that cannot start or runs past 30 seconds, one that crashes, and one that
    // exits with an error code. The caller's QVERIFY turns the false into a failed test.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("openssl %s: %s", qPrintable(arguments.join(u' ')), process.readAll().constData());
        return false;
    }
    return true;
}

// Shared by both key-making steps. With -nodes the private keys are written unencrypted, so
// openssl never stops to ask for a passphrase.
const QStringList ellipticKey { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes") };

// A throw-away certificate authority (ca.pem) and, signed by it, the certificate of a server
// named `serverAddress` (server.pem, server.key), all in `dir`.
bool makeCertificates(const QString& dir, const QString& serverAddress)
{
    QFile extensions(dir + QStringLiteral("/server.ext"));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    // The client connects by IP address, so the address has to stand in the certificate as an IP
    // entry; the common name alone would not serve for that check.
    extensions.write("subjectAltName=IP:" + serverAddress.toLatin1() + "\nextendedKeyUsage=serverAuth\n");
    // Closing flushes the text to disk before openssl, a separate process, reads it.
    extensions.close();
    // Three steps, each reading what earlier ones wrote: a self-signed authority, then the
    // server's key and signing request, then the request signed with ca.key. The && stops at the
    // first failure. The extensions are handed to the last step, since signing a request does not
    // copy them from it by default.
    return openssl(dir,
               QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + ellipticKey
                   + QStringList { QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                       QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=Veltrasa Test Authority"), QStringLiteral("-addext"),
                       QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                       QStringLiteral("keyUsage=critical,keyCertSign") })
        && openssl(dir,
            QStringList { QStringLiteral("req") } + ellipticKey
                + QStringList { QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                    QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=") + serverAddress })
        && openssl(dir,
            { QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("1"),
                QStringLiteral("-extfile"), QStringLiteral("server.ext"), QStringLiteral("-out"),
                QStringLiteral("server.pem") });
}

// Adds `authority` to the certificates this process trusts, until the end of the scope.
class TrustedForThisScope {
public:
    explicit TrustedForThisScope(const QList<QSslCertificate>& authority)
        : m_before(QSslConfiguration::defaultConfiguration())
    {
        // Works on a copy and adds to it, so the authorities already trusted stay trusted.
        // Connections that start from the default configuration pick up the change only if made
        // after this.
        QSslConfiguration trusting = m_before;
        trusting.addCaCertificates(authority);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    // Puts back the whole saved configuration, also when a failed check returns early, so trust
    // from one row cannot reach the next.
    ~TrustedForThisScope() { QSslConfiguration::setDefaultConfiguration(m_before); }

private:
    QSslConfiguration m_before;
};

} // namespace

// Each row makes its own certificates, service and client. One row goes through the whole account
// cycle; the other two each break a single condition of certificate checking and expect the
// connection to fail.
class TstHttpsSignIn : public QObject {
    Q_OBJECT

private slots:
    void signInOverHttps_data()
    {
        QTest::addColumn<bool>("trustAuthority");
        QTest::addColumn<QString>("certifiedAddress");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("authority trusted, certificate names the server") << true << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("authority not trusted") << false << QStringLiteral("127.0.0.1") << false;
        QTest::newRow("certificate names another server") << true << QStringLiteral("127.0.0.2") << false;
    }

    void signInOverHttps()
    {
        QFETCH(bool, trustAuthority);
        QFETCH(QString, certifiedAddress);
        QFETCH(bool, signsIn);

        QTemporaryDir certificates;
        QVERIFY(makeCertificates(certificates.path(), certifiedAddress));
        ServiceHarness service({ {}, {}, {}, certificates.filePath(QStringLiteral("server.pem")),
            certificates.filePath(QStringLiteral("server.key")) });
        QVERIFY2(service.start(), qPrintable(service.errorText()));

        const QList<QSslCertificate> authority
            = QSslCertificate::fromPath(certificates.filePath(QStringLiteral("ca.pem")));
        // fromPath() gives an empty list when it can read nothing. Without this check the trusting
        // rows would add no authority and fail for a misleading reason.
        QCOMPARE(authority.size(), 1);
        // Empty in the untrusted row. Declared before the client, it takes effect before any
        // connection and is undone after the client is gone.
        std::optional<TrustedForThisScope> trust;
        if (trustAuthority)
            trust.emplace(authority);

        QTemporaryDir profile;
        const auto store = PreferencesStore::forFile(profile.filePath(QStringLiteral("prefs.json")));
        // The port is known only once the service has started. The address must match the one in
        // the first row's certificate.
        const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(service.port());
        AuthProvider accounts(std::make_unique<AuthApiClient>(origin, std::chrono::milliseconds(5000)), store,
            std::make_shared<MemorySecretStore>());
        const QString email = QStringLiteral("meera@example.in");

        if (!signsIn) {
            try {
                await(accounts.registerUser(QStringLiteral("Meera"), email, password));
                QFAIL("the client spoke to a server whose certificate it must not trust");
            } catch (const AuthApiException& error) {
                // The failure must be the client's connection error, not a refusal sent by the
                // service, which would mean the secure connection had been made.
                QCOMPARE(error.detail(), AuthApiException::connectionFailed());
            }
            QVERIFY(service.outboxFiles().isEmpty()); // no request reached the service
            QVERIFY(!accounts.isSignedIn());
            // Lets the store finish before the profile folder is deleted at the end of the scope.
            store->waitForWrites();
            return;
        }

        QVERIFY(await(accounts.registerUser(QStringLiteral("Meera"), email, password)));
        // The service leaves its code in an outbox the harness can read, in place of real mail.
        // The result may be empty, so it is checked before being dereferenced.
        const auto code = service.latestCodeFor(email);
        QVERIFY(code);
        await(accounts.verify(QString::fromStdString(*code), email));
        QVERIFY(accounts.isSignedIn());
        await(accounts.logout());
        QVERIFY(!accounts.isSignedIn());

        // Verifying already signed the user in by code. Signing in again after the logout shows
        // that the password works too.
        await(accounts.login(email, password));
        QVERIFY(accounts.isSignedIn());
        QCOMPARE(accounts.email(), email);
        QCOMPARE(accounts.displayName(), QStringLiteral("Meera"));
        store->waitForWrites();
    }
};

QTEST_MAIN(TstHttpsSignIn)
#include "tst_https_sign_in.moc"
