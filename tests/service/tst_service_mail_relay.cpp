// Delivery of the outbox through a real SMTP relay (aiosmtpd) on 127.0.0.1: plain, STARTTLS and
// TLS, with and without a login; failures keep the message and are retried.

#include "outbox_delivery.h"
#include "service_harness.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

namespace {

const QString relayScript = QStringLiteral(LOOPBACK_SMTP_RELAY_SCRIPT);
const QString relayUser = QStringLiteral("relay-user");
const QString relayPassword = QStringLiteral("relay-secret-1");

// A Python that has aiosmtpd: Debian's, which a virtual environment earlier on PATH may hide.
QString pythonWithRelay()
{
    // The candidates are tried in order and the first that can import the module wins, so the
    // system interpreter is preferred to whatever PATH finds. findExecutable gives an empty string
    // when it finds nothing, and that candidate is skipped. Importing in a real process also
    // rejects an interpreter that exists but lacks the module.
    for (const QString& candidate : { QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3") }) {
        if (candidate.isEmpty())
            continue;
        QProcess probe;
        probe.start(candidate, { "-c", "import aiosmtpd" });
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

// Listening on port 0 lets the system pick an unused port. The probe closes on return, which
// leaves the number free for the relay to bind later; it is not reserved in between. A failed
// listen gives 0.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// aiosmtpd on a port chosen up front, so that a test can start it after the service.
class LoopbackRelay {
public:
    struct Options {
        QString security = QStringLiteral("none");
        bool login = false;
        QString certificate;
        QString key;
    };

    LoopbackRelay(QString python, Options options)
        : m_python(std::move(python))
        , m_options(std::move(options))
        , m_port(freeLoopbackPort())
    {
    }
    // Stopping here ends the process while m_folder still exists, as members are destroyed only
    // after this body has run.
    ~LoopbackRelay() { stop(); }

    quint16 port() const { return m_port; }

    bool start()
    {
        QStringList arguments { relayScript, "--port", QString::number(m_port), "--folder", m_folder.path(),
            "--security", m_options.security };
        if (m_options.login)
            arguments << "--user" << relayUser << "--password" << relayPassword;
        // The certificate and key are passed on only for a relay that uses TLS in some form, so a
        // test may hand over both paths whatever the security of its row.
        if (m_options.security != QLatin1String("none"))
            arguments << "--cert" << m_options.certificate << "--key" << m_options.key;
        m_process.start(m_python, arguments);
        // Returns once the script prints "ready", so a caller that got true can connect at once.
        // The loop ends with false when the process exits or stays silent for 20 seconds; that
        // limit applies to each wait, not to the whole start.
        while (m_process.waitForReadyRead(20000)) {
            if (m_process.readAllStandardOutput().contains("ready"))
                return true;
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // A polite request comes first, with 10 seconds to act on it, and kill() follows only if
        // that runs out. The last wait collects a killed process; after a normal exit it returns
        // at once. Messages already taken stay readable, as the folder belongs to this object and
        // not to the process.
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    // What the relay took, oldest first.
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> messages;
        const QDir folder(m_folder.path());
        // The folder is read afresh on each call, so a test can poll this while the relay runs.
        // The order is that of the file names, so "oldest first" holds as long as the script's
        // names sort by arrival. A file whose content does not parse still counts, as an empty
        // object.
        for (const QString& name : folder.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                messages << QJsonDocument::fromJson(file.readAll()).object();
        }
        return messages;
    }

private:
    QString m_python;
    Options m_options;
    QTemporaryDir m_folder;
    quint16 m_port;
    QProcess m_process;
};

QString codeIn(const QString& message)
{
    // The full stop is part of the pattern, so exactly six digits must follow the words: "code is
    // 123456." gives "123456", while seven digits give no match. Without a match the result is
    // empty, which the caller has to check.
    static const QRegularExpression pattern(QStringLiteral("code is (\\d{6})\\."));
    return pattern.match(message).captured(1);
}

kalvoran::SmtpSecurity securityNamed(const QString& name)
{
    if (name == QLatin1String("tls"))
        return kalvoran::SmtpSecurity::Tls;
    if (name == QLatin1String("starttls"))
        return kalvoran::SmtpSecurity::StartTls;
    // Any other name ends up here, so a misspelt security in a data row would test a plain
    // connection instead of failing.
    return kalvoran::SmtpSecurity::None;
}

} // namespace

class TestServiceMailRelay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void retryDelayDoublesUpToTheLongest_data();
    void retryDelayDoublesUpToTheLongest();
    void deliversCodeMailAndEmptiesOutbox_data();
    void deliversCodeMailAndEmptiesOutbox();
    void failedDeliveryStaysInOutbox_data();
    void failedDeliveryStaysInOutbox();
    void deliversOnceTheRelayComesUp();
    void restartSendsWhatTheOutboxKept();

private:
    // A service delivering to `relay` on loopback, retrying within a fraction of a second.
    ServiceHarness::Options serviceOptions(
        quint16 port, const QString& security, const QString& password, bool trustCertificate = true) const;
    void registerStudent(ServiceHarness& service, const QString& email);

    QString m_python;
    QTemporaryDir m_keys;
};

void TestServiceMailRelay::initTestCase()
{
    m_python = pythonWithRelay();
    // A skip in initTestCase skips every test of the class, including the retry delay table, which
    // needs no relay.
    if (m_python.isEmpty())
        QSKIP("needs Python with aiosmtpd (Debian package python3-aiosmtpd)");
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    QVERIFY2(!openssl.isEmpty(), "needs the openssl program for the relay's certificate");
    QProcess generate;
    generate.start(openssl,
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1", "-keyout", m_keys.filePath("key.pem"), "-out", m_keys.filePath("cert.pem") });
    QVERIFY(generate.waitForFinished(60000));
    QCOMPARE(generate.exitCode(), 0);
}

void TestServiceMailRelay::retryDelayDoublesUpToTheLongest_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<qint64>("delay");

    QTest::newRow("first failure") << 1 << qint64(30000);
    QTest::newRow("second") << 2 << qint64(60000);
    QTest::newRow("third") << 3 << qint64(120000);
    // Each failure doubles the first delay: the seventh waits 30000 * 2^6 = 1920000 ms. The eighth
    // would wait 3840000 ms, which is over the longest and becomes 3600000. At 5000 failures the
    // plain power would not fit in 64 bits, so the function has to stop at the limit before it
    // overflows.
    QTest::newRow("last below the longest") << 7 << qint64(1920000);
    QTest::newRow("reaches the longest") << 8 << qint64(3600000);
    QTest::newRow("far past it, without overflow") << 5000 << qint64(3600000);
}

void TestServiceMailRelay::retryDelayDoublesUpToTheLongest()
{
    QFETCH(int, failures);
    QFETCH(qint64, delay);
    QCOMPARE(kalvoran::retryDelayMs(failures, kalvoran::RetrySchedule { 30000, 3600000 }), delay);
}

ServiceHarness::Options TestServiceMailRelay::serviceOptions(
    quint16 port, const QString& security, const QString& password, bool trustCertificate) const
{
    ServiceHarness::Options options;
    // This name and address form the From header the student sees, while relay.from below is the
    // bare address given to the relay as the envelope sender. The delivery test checks the two
    // separately.
    options.mailFrom = QStringLiteral("Veltrasa <no-reply@veltrasa.test>");
    options.relay.host = QStringLiteral("127.0.0.1");
    options.relay.port = port;
    options.relay.security = securityNamed(security);
    options.relay.from = QStringLiteral("no-reply@veltrasa.test");
    // Without the CA file nothing vouches for the self-signed certificate, which is how the
    // "certificate not trusted" row makes a TLS delivery fail.
    if (trustCertificate)
        options.relay.caFile = m_keys.filePath("cert.pem");
    // An empty password means no login at all: the user name is then left unset too.
    if (!password.isEmpty()) {
        options.relay.user = relayUser;
        options.relay.password = password;
    }
    // With the doubling tested above, the waits are 100, 200 and then 400 ms each time, so several
    // tries fit well inside the 15 second limits of the tests.
    options.retry = { 100, 400 };
    return options;
}

void TestServiceMailRelay::registerStudent(ServiceHarness& service, const QString& email)
{
    const HttpReply reply = service.post("/api/auth/register",
        { { "email", email.toStdString() }, { "password", "student-pass-1" }, { "display_name", "Asha Rao" } });
    // A mismatch here returns from this helper only: the test is marked as failed, but its caller
    // carries on with the next line.
    QCOMPARE(reply.status, 201);
}

void TestServiceMailRelay::deliversCodeMailAndEmptiesOutbox_data()
{
    QTest::addColumn<QString>("security");
    QTest::addColumn<bool>("login");

    QTest::newRow("plain on loopback") << "none" << false;
    QTest::newRow("plain with a login") << "none" << true;
    QTest::newRow("starttls") << "starttls" << false;
    QTest::newRow("starttls with a login") << "starttls" << true;
    QTest::newRow("tls with a login") << "tls" << true;
}

void TestServiceMailRelay::deliversCodeMailAndEmptiesOutbox()
{
    QFETCH(QString, security);
    QFETCH(bool, login);

    LoopbackRelay relay(m_python, { security, login, m_keys.filePath("cert.pem"), m_keys.filePath("key.pem") });
    QVERIFY(relay.start());
    ServiceHarness service(serviceOptions(relay.port(), security, login ? relayPassword : QString()));
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    const QString email = QStringLiteral("asha@example.com");
    registerStudent(service, email);
    // Delivery runs apart from the registration request, so the 201 reply does not mean that the
    // relay has the mail yet; the folder is polled until it does.
    QTRY_COMPARE_WITH_TIMEOUT(relay.messages().size(), 1, 15000);
    const QJsonObject received = relay.messages().first();
    QCOMPARE(received["mail_from"].toString(), QStringLiteral("no-reply@veltrasa.test"));
    QCOMPARE(received["rcpt_tos"].toArray(), QJsonArray { email });
    // A missing or null "login" reads as an empty string, which compares equal to the empty
    // QString expected without a login.
    QCOMPARE(received["login"].toString(), login ? relayUser : QString());
    QCOMPARE(received["tls"].toBool(), security != QLatin1String("none"));
    const QString message = received["data"].toString();
    QVERIFY2(message.startsWith(QStringLiteral("From: Veltrasa <no-reply@veltrasa.test>\r\nTo: <asha@example.com>\r\n"
                                               "Subject: Your Veltrasa verification code\r\n")),
        qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("\r\n\r\nHello Asha Rao,\r\n")));

    // The code that arrived is the one the service asks for.
    const QString code = codeIn(message);
    QVERIFY2(!code.isEmpty(), qPrintable(message));
    const HttpReply verified
        = service.post("/api/auth/verify", { { "email", email.toStdString() }, { "code", code.toStdString() } });
    QCOMPARE(verified.status, 200);

    // The relay can have stored the mail a moment before the service removes its own file, so this
    // waits instead of checking once.
    QTRY_VERIFY(service.outboxFiles().isEmpty());
    QVERIFY(!service.logLines().join('\n').contains(relayPassword));
}

void TestServiceMailRelay::failedDeliveryStaysInOutbox_data()
{
    QTest::addColumn<bool>("relayRunning");
    QTest::addColumn<QString>("relaySecurity");
    QTest::addColumn<bool>("relayLogin");
    QTest::addColumn<QString>("serviceSecurity");
    QTest::addColumn<QString>("servicePassword");
    QTest::addColumn<bool>("trustCertificate");
    QTest::addColumn<QString>("failure"); // in the log line of each failed try

    // The relay object exists but is never started, so the service is given a port on which no
    // relay listens.
    QTest::newRow("relay not running") << false << "none" << false << "none" << QString() << true
                                       << "the outbox keeps it";
    QTest::newRow("wrong password") << true << "starttls" << true << "starttls"
                                    << "wrong-secret-2" << true << "the outbox keeps it";
    QTest::newRow("certificate not trusted")
        << true << "tls" << false << "tls" << QString() << false << "the outbox keeps it";
    // The service speaks plain SMTP to a relay that insists on encryption. This failure is logged
    // in other words than the rest, hence the column for the expected text.
    QTest::newRow("relay wants starttls")
        << true << "starttls" << false << "none" << QString() << true << "it stays in the outbox";
}

void TestServiceMailRelay::failedDeliveryStaysInOutbox()
{
    QFETCH(bool, relayRunning);
    QFETCH(QString, relaySecurity);
    QFETCH(bool, relayLogin);
    QFETCH(QString, serviceSecurity);
    QFETCH(QString, servicePassword);
    QFETCH(bool, trustCertificate);
    QFETCH(QString, failure);

    LoopbackRelay relay(m_python, { relaySecurity, relayLogin, m_keys.filePath("cert.pem"), m_keys.filePath("key.pem") });
    if (relayRunning)
        QVERIFY(relay.start());
    ServiceHarness service(serviceOptions(relay.port(), serviceSecurity, servicePassword, trustCertificate));
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    registerStudent(service, QStringLiteral("asha@example.com"));
    // Tried again after the first failure, and still kept.
    QTRY_VERIFY_WITH_TIMEOUT(service.logLines().filter(failure).size() >= 2, 15000);
    QCOMPARE(service.outboxFiles().size(), 1);
    QVERIFY(service.latestCodeFor(QStringLiteral("asha@example.com")).has_value());
    QVERIFY(relay.messages().isEmpty());
    const QString log = service.logLines().join('\n');
    QVERIFY(!log.contains(relayPassword));
    // The guard is needed because every string contains the empty string, so rows without a
    // password would fail.
    QVERIFY(servicePassword.isEmpty() || !log.contains(servicePassword));
    QVERIFY2(!log.contains(QStringLiteral("asha@example.com")), qPrintable(log));
}

void TestServiceMailRelay::deliversOnceTheRelayComesUp()
{
    LoopbackRelay relay(m_python, {});
    ServiceHarness service(serviceOptions(relay.port(), QStringLiteral("none"), {}));
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    registerStudent(service, QStringLiteral("asha@example.com"));
    // Waiting for a logged failure before starting the relay proves that the mail goes out on a
    // retry and not on the first try.
    QTRY_VERIFY_WITH_TIMEOUT(!service.logLines().filter(QStringLiteral("the outbox keeps it")).isEmpty(), 15000);
    QCOMPARE(service.outboxFiles().size(), 1);

    QVERIFY(relay.start());
    QTRY_VERIFY_WITH_TIMEOUT(service.outboxFiles().isEmpty(), 15000);
    // Sent once, though tried several times.
    QTest::qWait(500);
    // The pause before this is longer than the longest retry delay of 400 ms, so a further try
    // would have had time to show up as a second message.
    QCOMPARE(relay.messages().size(), 1);
    QCOMPARE(relay.messages().first()["rcpt_tos"].toArray(), QJsonArray { "asha@example.com" });
}

void TestServiceMailRelay::restartSendsWhatTheOutboxKept()
{
    LoopbackRelay relay(m_python, {});
    ServiceHarness service(serviceOptions(relay.port(), QStringLiteral("none"), {}));
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    registerStudent(service, QStringLiteral("first@example.com"));
    registerStudent(service, QStringLiteral("second@example.com"));
    QTRY_VERIFY_WITH_TIMEOUT(!service.logLines().filter(QStringLiteral("the outbox keeps it")).isEmpty(), 15000);
    // The service is stopped before the relay starts, so neither mail can leave in this run and
    // both must come from the files on disk after the restart.
    service.stop();
    QCOMPARE(service.outboxFiles().size(), 2);

    QVERIFY(relay.start());
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(service.outboxFiles().isEmpty(), 15000);
    // One read is enough: an empty outbox means that both mails were handed over. They must also
    // arrive in the order of registration.
    const QList<QJsonObject> received = relay.messages();
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(0)["rcpt_tos"].toArray(), QJsonArray { "first@example.com" });
    QCOMPARE(received.at(1)["rcpt_tos"].toArray(), QJsonArray { "second@example.com" });
}

QTEST_GUILESS_MAIN(TestServiceMailRelay)
#include "tst_service_mail_relay.moc"
