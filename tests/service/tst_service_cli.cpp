// The program itself: its options, serving until SIGTERM, create-admin with the password on
// standard input, and HTTPS when a certificate is configured.

#include "service_harness.h"

#include "service_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using kalvoran::Command;

namespace {

// The build passes the path in as a macro, so the tests start the program that was just built and
// not one found on the PATH.
const QString program = QStringLiteral(KALVORAN_SERVICE_PATH);

// Starts the program serving on a free port; returns the port, or 0.
quint16 startServing(QProcess& process, const QStringList& arguments)
{
    // Port 0 lets the system pick a free one, so test runs do not collide. Callers must not pass
    // --port themselves, as giving an option twice is refused.
    process.start(program, QStringList { "--port", "0" } + arguments);
    if (!process.waitForStarted(5000))
        return 0;
    // Expects the default host and plain HTTP, so this helper does not suit a call that sets
    // --host or a certificate.
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    // The line may arrive in pieces, so the output is gathered and searched as a whole after each
    // read.
    QByteArray output;
    // The ten seconds count anew for each piece of output. The wait also ends when the program
    // exits, so a start that fails does not use up the whole time.
    while (process.waitForReadyRead(10000)) {
        output += process.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch())
            return static_cast<quint16>(match.captured(1).toUInt());
    }
    // Nobody can connect to port 0, which makes it free to mean that the program did not start
    // serving.
    return 0;
}

// Returns the program's exit code, or -1 if it did not start, did not finish in time or crashed.
// Both pointers must be valid; they are written only once the program has finished.
int runCreateAdmin(const QStringList& arguments, const QByteArray& input, QByteArray* output, QByteArray* errors)
{
    QProcess process;
    // The command goes in front because the parser accepts it only as the first argument.
    process.start(program, QStringList { "create-admin" } + arguments);
    if (!process.waitForStarted(5000))
        return -1;
    process.write(input);
    // Closing the channel sends the end of input after the bytes written above, so a program that
    // reads on does not wait for more until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return -1;
    *output = process.readAllStandardOutput();
    *errors = process.readAllStandardError();
    // After a crash the exit code has no meaning, so it is reported as -1 and cannot be mistaken
    // for one of the program's own codes.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// The tests work at three levels. Those for options, environment, limits and mail relay call
// parseCommandLine in this process, which is quick enough for many rows. Those for help, serving
// and create-admin start the real program and look at exit codes, output and files. The two for
// certificates run the service through ServiceHarness.
class TestServiceCli : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void defaultsFollowTheDataFolder();
    void environmentFillsWhatTheCommandLineLeavesOut_data();
    void environmentFillsWhatTheCommandLineLeavesOut();
    void limitsFromCommandLineAndEnvironment_data();
    void limitsFromCommandLineAndEnvironment();
    void mailRelayOptions_data();
    void mailRelayOptions();
    void helpListsEveryOption();
    void servesUntilTerminated();
    void createAdminReadsPasswordFromInput();
    void httpsWithConfiguredCertificate();
    void unreadableCertificateStopsStart();
};

// The host and port of a row count only when the command is Serve. Rows for other commands carry
// the defaults just to fill the columns.
void TestServiceCli::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("error");

    // The command is kept as an int, so Command need not be made known to Qt's type system as a
    // column type.
    const int serve = int(Command::Serve);
    const int invalid = int(Command::Invalid);
    const QString loopback = QStringLiteral("127.0.0.1");
    QTest::newRow("defaults") << QStringList {} << serve << loopback << 8787 << QString();
    // 0 is a proper value for --port, unlike for --smtp-port; startServing depends on it.
    QTest::newRow("any free port") << QStringList { "--port", "0" } << serve << loopback << 0 << QString();
    // Both ways of writing a value, with an equals sign and as the next argument, may be mixed in
    // one call.
    QTest::newRow("equals form") << QStringList { "--port=9000", "--host", "0.0.0.0" } << serve << "0.0.0.0" << 9000
                                 << QString();
    QTest::newRow("port too big") << QStringList { "--port", "70000" } << invalid << loopback << 8787
                                  << "--port must be a number from 0 to 65535";
    QTest::newRow("port not a number") << QStringList { "--port", "http" } << invalid << loopback << 8787
                                       << "--port must be a number from 0 to 65535";
    QTest::newRow("value missing") << QStringList { "--port" } << invalid << loopback << 8787 << "--port needs a value";
    // An empty value after the equals sign is treated like a missing one, not as the empty path.
    QTest::newRow("empty value") << QStringList { "--data-dir=" } << invalid << loopback << 8787
                                 << "--data-dir needs a value";
    // Neither value wins; a repeated option is an error, so a slip in a long command line is
    // noticed.
    QTest::newRow("given twice") << QStringList { "--port", "1", "--port", "2" } << invalid << loopback << 8787
                                 << "--port is given twice";
    QTest::newRow("unknown option") << QStringList { "--verbose", "1" } << invalid << loopback << 8787
                                    << "unknown option --verbose (see --help)";
    QTest::newRow("unknown command") << QStringList { "serve" } << invalid << loopback << 8787
                                     << "unknown argument serve (see --help)";
    // A certificate cannot be used without its private key, so half of the pair must stop the
    // start.
    QTest::newRow("certificate without key") << QStringList { "--tls-cert", "c.pem" } << invalid << loopback << 8787
                                             << "--tls-cert and --tls-key go together";
    QTest::newRow("not a PostgreSQL URL") << QStringList { "--database", "mysql://db/x" } << invalid << loopback << 8787
                                          << "--database must be a URL of the form postgresql://user@host:port/dbname";
    // Options of the other command are refused and not ignored; the row "create-admin with a port"
    // checks the same in the other direction.
    QTest::newRow("admin option when serving")
        << QStringList { "--email", "a@b.co" } << invalid << loopback << 8787 << "--email does not apply to serving";
    // A request for help wins over the other arguments, even after a valid serving option.
    QTest::newRow("help") << QStringList { "--port", "1", "--help" } << int(Command::Help) << loopback << 8787
                          << QString();
    QTest::newRow("create-admin") << QStringList { "create-admin", "--email", "a@b.co", "--name", "A" }
                                  << int(Command::CreateAdmin) << loopback << 8787 << QString();
    QTest::newRow("create-admin without name") << QStringList { "create-admin", "--email", "a@b.co" } << invalid
                                               << loopback << 8787 << "create-admin needs --email and --name";
    // The command makes administrators only; students register over HTTP.
    QTest::newRow("create-admin as student")
        << QStringList { "create-admin", "--email", "a@b.co", "--name", "A", "--role", "student" } << invalid
        << loopback << 8787 << "--role must be superadmin or admin";
    QTest::newRow("create-admin with a port")
        << QStringList { "create-admin", "--email", "a@b.co", "--name", "A", "--port", "1" } << invalid << loopback
        << 8787 << "--port does not apply to create-admin";
    // After an option the word is no longer taken as a command but as a stray argument.
    QTest::newRow("command not first") << QStringList { "--data-dir", "/x", "create-admin" } << invalid << loopback
                                       << 8787 << "unknown argument create-admin (see --help)";

    // The %1 is filled with the option's name by limitRow, so all limits share one text and differ
    // only in the name.
    const QString badLimit = QStringLiteral(
        "--%1 must be COUNT/MINUTES, such as 10/15, with COUNT from 1 to 1000000 and MINUTES from 1 to 10080");
    // Each row breaks the COUNT/MINUTES form or its ranges in one way. The accepted ends of the
    // ranges are in limitsFromCommandLineAndEnvironment_data.
    const auto limitRow = [&](const char* row, const char* option, const char* value) {
        QTest::newRow(row) << QStringList { QStringLiteral("--%1").arg(option), value } << invalid << loopback << 8787
                           << badLimit.arg(option);
    };
    limitRow("limit without minutes", "sign-in-failures-per-account", "10");
    // A count of zero would refuse everybody, and the range starts at 1.
    limitRow("limit of none", "sign-in-failures-per-address", "0/15");
    limitRow("limit over no time", "code-requests-per-email", "5/0");
    // A week has 7 * 24 * 60 = 10080 minutes, so this is one minute too many.
    limitRow("limit over more than a week", "code-requests-per-address", "5/10081");
    // One above the highest count of 1000000.
    limitRow("limit too high", "registrations-per-address", "1000001/60");
    limitRow("negative limit", "registrations-per-address", "-1/60");
    limitRow("limit in words", "code-requests-per-email", "five/hour");
    // The whole value must fit the form. A parser that stopped at the first character that is no
    // digit would read this as 10/15.
    limitRow("limit with a unit", "sign-in-failures-per-account", "10/15m");
    limitRow("limit with spaces", "sign-in-failures-per-account", "10 / 15");
    limitRow("limit with three parts", "sign-in-failures-per-account", "10/15/1");
    // The number does not fit a 32-bit int and must be refused, not cut down to some smaller value
    // that happens to be in range.
    limitRow("limit past int", "sign-in-failures-per-account", "10/99999999999");
    QTest::newRow("limit when creating an admin")
        << QStringList { "create-admin", "--email", "a@b.co", "--name", "A", "--code-requests-per-email", "5/60" }
        << invalid << loopback << 8787 << "--code-requests-per-email does not apply to create-admin";
}

void TestServiceCli::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, error);

    // The second argument is the program's folder; defaultsFollowTheDataFolder shows what is
    // derived from it.
    const kalvoran::CommandLine parsed = kalvoran::parseCommandLine(arguments, QStringLiteral("/opt/veltrasa"));
    QCOMPARE(int(parsed.command), command);
    QCOMPARE(parsed.error, error);
    // For the other commands the row's host and port are fillers, so comparing them would say
    // nothing.
    if (parsed.command == Command::Serve) {
        QCOMPARE(parsed.settings.host, host);
        QCOMPARE(parsed.settings.port, port);
    }
    // The one row that reaches this gives no --role, so it also fixes superadmin as the default.
    if (parsed.command == Command::CreateAdmin) {
        QCOMPARE(parsed.admin.email, QStringLiteral("a@b.co"));
        QCOMPARE(parsed.admin.role, QStringLiteral("superadmin"));
    }
}

void TestServiceCli::defaultsFollowTheDataFolder()
{
    kalvoran::CommandLine parsed = kalvoran::parseCommandLine({}, QStringLiteral("/opt/veltrasa"));
    // Only the end is compared, because the part before it depends on the platform and the user
    // running the test.
    QVERIFY(parsed.settings.dataDir.endsWith(QStringLiteral("/com.kalvoran/kalvoran_service")));
    // The assets come with the program, so their default follows the program's folder and not the
    // data folder.
    QCOMPARE(parsed.settings.assetsDir, QStringLiteral("/opt/veltrasa/data/assets/data"));
    QVERIFY(parsed.settings.database.isEmpty());

    // Everything the service writes or hands out is derived from the one folder: with /srv/ks the
    // outbox is /srv/ks/outbox and the downloads are /srv/ks/downloads.
    parsed = kalvoran::parseCommandLine({ "--data-dir", "/srv/ks" }, QStringLiteral("/opt/veltrasa"));
    QCOMPARE(parsed.settings.sqliteFile(), QStringLiteral("/srv/ks/kalvoran_service.sqlite3"));
    QCOMPARE(parsed.settings.outboxDir(), QStringLiteral("/srv/ks/outbox"));
    QCOMPARE(parsed.settings.downloadsDir, QStringLiteral("/srv/ks/downloads"));
    QCOMPARE(parsed.settings.versionFile, QStringLiteral("/srv/ks/downloads/version.json"));

    // The version file follows the downloads folder wherever that is set, so moving the downloads
    // moves it too, away from the data folder.
    parsed = kalvoran::parseCommandLine(
        { "--data-dir", "/srv/ks", "--downloads-dir", "/srv/files" }, QStringLiteral("/opt/veltrasa"));
    QCOMPARE(parsed.settings.versionFile, QStringLiteral("/srv/files/version.json"));
}

// An empty dataDir means that the row does not check it. The port is compared only for Serve, so
// the 0 in other rows is a filler.
void TestServiceCli::environmentFillsWhatTheCommandLineLeavesOut_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("error");

    const int serve = int(Command::Serve);
    // A complete create-admin call; the rows that use it add variables which must not make it
    // fail.
    const QStringList account { "create-admin", "--email", "a@b.co", "--name", "A" };
    QTest::newRow("from the environment")
        << QStringList {} << QStringList { "KALVORAN_SERVICE_PORT=9000", "KALVORAN_SERVICE_DATA_DIR=/var/lib/ks" }
        << serve << 9000 << "/var/lib/ks" << QString();
    // 9100 from the command line is kept although the variable says 9000.
    QTest::newRow("the command line wins") << QStringList { "--port", "9100" }
                                           << QStringList { "KALVORAN_SERVICE_PORT=9000" } << serve << 9100
                                           << QString() << QString();
    // An empty variable is as good as none, while an empty value on the command line is an error.
    // Without this rule the empty database here would be refused as not being a PostgreSQL URL.
    QTest::newRow("empty counts as unset") << QStringList {}
                                           << QStringList { "KALVORAN_SERVICE_PORT=", "KALVORAN_SERVICE_DATABASE=" }
                                           << serve << 8787 << QString() << QString();
    // A value from the environment passes the same checks, and the message names the option rather
    // than the variable.
    QTest::newRow("checked like the option")
        << QStringList {} << QStringList { "KALVORAN_SERVICE_PORT=http" } << int(Command::Invalid) << 0 << QString()
        << "--port must be a number from 0 to 65535";
    QTest::newRow("a limit checked like the option")
        << QStringList {} << QStringList { "KALVORAN_SERVICE_CODE_REQUESTS_PER_EMAIL=lots" } << int(Command::Invalid)
        << 0 << QString()
        << "--code-requests-per-email must be COUNT/MINUTES, such as 10/15, with COUNT from 1 to 1000000 and "
           "MINUTES from 1 to 10080";
    QTest::newRow("limits skipped by create-admin")
        << account << QStringList { "KALVORAN_SERVICE_SIGN_IN_FAILURES_PER_ACCOUNT=3/5" } << int(Command::CreateAdmin)
        << 0 << QString() << QString();
    // A service's settings file names its port; create-admin beside it must still run.
    QTest::newRow("serving settings skipped by create-admin")
        << account << QStringList { "KALVORAN_SERVICE_PORT=9000", "KALVORAN_SERVICE_DATA_DIR=/var/lib/ks" }
        << int(Command::CreateAdmin) << 0 << "/var/lib/ks" << QString();
    // The account must be named on the command line: the variable for an e-mail address is not
    // read, and the command is refused as incomplete.
    QTest::newRow("no account from the environment")
        << QStringList { "create-admin", "--name", "A" } << QStringList { "KALVORAN_SERVICE_EMAIL=a@b.co" }
        << int(Command::Invalid) << 0 << QString() << "create-admin needs --email and --name";
}

void TestServiceCli::environmentFillsWhatTheCommandLineLeavesOut()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, command);
    QFETCH(int, port);
    QFETCH(QString, dataDir);
    QFETCH(QString, error);

    // Starts empty and does not copy the environment of the test run, so a variable set on the
    // machine cannot change a result.
    QProcessEnvironment variables;
    // Splits at the first equals sign only: the name is the part before it, the value all that
    // follows, which is empty for "KALVORAN_SERVICE_PORT=".
    for (const QString& assignment : environment)
        variables.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    const kalvoran::CommandLine parsed
        = kalvoran::parseCommandLine(arguments, QStringLiteral("/opt/veltrasa"), variables);
    QCOMPARE(int(parsed.command), command);
    QCOMPARE(parsed.error, error);
    if (parsed.command == Command::Serve)
        QCOMPARE(parsed.settings.port, port);
    if (!dataDir.isEmpty())
        QCOMPARE(parsed.settings.dataDir, dataDir);
}

void TestServiceCli::limitsFromCommandLineAndEnvironment_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("expected"); // every limit, in the order of AccountLimitSettings

    // Sets all five limits, some with an equals sign. 1000000/10080 and 1/1 are the highest and
    // lowest values allowed, just inside the bounds that commandLine_data breaks.
    QTest::newRow("each on the command line") << QStringList { "--sign-in-failures-per-account", "3/5",
        "--sign-in-failures-per-address=400/30", "--code-requests-per-email", "2/10", "--code-requests-per-address",
        "1000000/10080", "--registrations-per-address", "1/1" }
                                              << QStringList {} << "3/5 400/30 2/10 1000000/10080 1/1";
    // Only the first and the last limit are set; the three between them show their defaults,
    // 100/15, 5/60 and 50/60.
    QTest::newRow("from the environment") << QStringList {}
                                          << QStringList { "KALVORAN_SERVICE_SIGN_IN_FAILURES_PER_ACCOUNT=20/60",
                                                 "KALVORAN_SERVICE_REGISTRATIONS_PER_ADDRESS=200/1440" }
                                          << "20/60 100/15 5/60 50/60 200/1440";
    // 7/30 from the command line beats 9/90 from the environment, and the empty variable leaves
    // the default of 50/60.
    QTest::newRow("the command line wins")
        << QStringList { "--code-requests-per-email", "7/30" }
        << QStringList { "KALVORAN_SERVICE_CODE_REQUESTS_PER_EMAIL=9/90", "KALVORAN_SERVICE_CODE_REQUESTS_PER_ADDRESS=" }
        << "10/15 100/15 7/30 50/60 30/60";
    // The numbers are read as decimal: 015 is fifteen, where an octal reading would give thirteen.
    QTest::newRow("leading zeros") << QStringList { "--sign-in-failures-per-account", "007/015" } << QStringList {}
                                   << "7/15 100/15 5/60 50/60 30/60";
}

void TestServiceCli::limitsFromCommandLineAndEnvironment()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, expected);

    QProcessEnvironment variables;
    for (const QString& assignment : environment)
        variables.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    const kalvoran::CommandLine parsed
        = kalvoran::parseCommandLine(arguments, QStringLiteral("/opt/veltrasa"), variables);
    // Checked first, since the limits of a refused command line would be misleading in a failure
    // message.
    QCOMPARE(parsed.error, QString());
    const kalvoran::AccountLimitSettings& limits = parsed.settings.limits;
    QStringList actual;
    // The order of this list is the order in the expected text; a new limit must be added to both
    // and to every row.
    for (const kalvoran::RateLimit& limit : { limits.signInFailuresPerAccount, limits.signInFailuresPerAddress,
             limits.codeRequestsPerEmail, limits.codeRequestsPerAddress, limits.registrationsPerAddress })
        actual << QStringLiteral("%1/%2").arg(limit.count).arg(limit.windowMinutes);
    QCOMPARE(actual.join(QLatin1Char(' ')), expected);
}

void TestServiceCli::mailRelayOptions_data()
{
    // {dir} stands for a temporary folder holding password.txt and ca.pem.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    // Null means that no file is written, which is not the same as an empty file.
    QTest::addColumn<QByteArray>("passwordFile");
    // One column serves both outcomes because mailRelayOptions writes the settings it reads as one
    // line of text, in the form of these rows.
    QTest::addColumn<QString>("expected"); // the relay as read, or the error

    // A relay on another machine, complete in itself; most rows add the one option they are about.
    const QStringList relay { "--smtp-host", "mail.example.org", "--mail-from", "Veltrasa <no-reply@example.org>" };
    const QStringList loopback { "--smtp-host", "127.0.0.1", "--mail-from", "no-reply@example.org" };
    const QStringList none;
    const QByteArray noFile;
    // The sender used when none is configured. It is accepted only without a relay, as the row
    // "relay without From" shows.
    const QString defaultFrom = QStringLiteral("From: Veltrasa <no-reply@veltrasa.invalid>; ");

    QTest::newRow("no relay") << none << none << noFile << defaultFrom + "no relay";
    QTest::newRow("own From without a relay") << QStringList { "--mail-from", "Team <team@example.org>" } << none
                                              << noFile << "From: Team <team@example.org>; no relay";
    // Without --smtp-security the connection uses STARTTLS on port 587. The sender is the bare
    // address taken out of the angle brackets of the From line.
    QTest::newRow("starttls by default")
        << relay << none << noFile
        << "From: Veltrasa <no-reply@example.org>; mail.example.org:587 starttls, sender no-reply@example.org";
    // The default port follows the security mode: 465 for tls, 587 for starttls and 25 for none.
    QTest::newRow("tls on its port") << relay + QStringList { "--smtp-security", "tls" } << none << noFile
                                     << "From: Veltrasa <no-reply@example.org>; mail.example.org:465 tls, sender "
                                        "no-reply@example.org";
    QTest::newRow("port given") << relay + QStringList { "--smtp-port", "2525" } << none << noFile
                                << "From: Veltrasa <no-reply@example.org>; mail.example.org:2525 starttls, sender "
                                   "no-reply@example.org";
    QTest::newRow("plain on loopback") << loopback + QStringList { "--smtp-security", "none" } << none << noFile
                                       << "From: no-reply@example.org; 127.0.0.1:25 none, sender no-reply@example.org";
    // The address is written as the host and port joined by a colon, so "::1:25" reads as host ::1
    // and port 25.
    QTest::newRow("plain on IPv6 loopback")
        << QStringList { "--smtp-host", "::1", "--mail-from", "a@example.org", "--smtp-security", "none" } << none
        << noFile << "From: a@example.org; ::1:25 none, sender a@example.org";
    QTest::newRow("from the environment")
        << none
        << QStringList { "KALVORAN_SERVICE_SMTP_HOST=smtp.example.net", "KALVORAN_SERVICE_MAIL_FROM=x@example.net",
               "KALVORAN_SERVICE_SMTP_USER=mailer", "KALVORAN_SERVICE_SMTP_PASSWORD=env-secret",
               "KALVORAN_SERVICE_SMTP_CA_FILE={dir}/ca.pem" }
        << noFile
        << "From: x@example.net; smtp.example.net:587 starttls, sender x@example.net, login mailer:env-secret, CA "
           "{dir}/ca.pem";
    // Only the line end is removed; the space inside the password stays. The next row checks the
    // same for a CRLF ending.
    QTest::newRow("password from a file")
        << relay + QStringList { "--smtp-user", "mailer", "--smtp-password-file", "{dir}/password.txt" } << none
        << QByteArray("file secret\n")
        << "From: Veltrasa <no-reply@example.org>; mail.example.org:587 starttls, sender no-reply@example.org, login "
           "mailer:file secret";
    QTest::newRow("password file with CRLF")
        << relay + QStringList { "--smtp-user", "mailer", "--smtp-password-file", "{dir}/password.txt" } << none
        << QByteArray("s3cret\r\n")
        << "From: Veltrasa <no-reply@example.org>; mail.example.org:587 starttls, sender no-reply@example.org, login "
           "mailer:s3cret";

    QTest::newRow("plain beyond loopback")
        << relay + QStringList { "--smtp-security", "none" } << none << noFile
        << "--smtp-security none is only for a relay on loopback; use starttls or tls";
    // The name begins with "localhost" but belongs to another machine. The check must look at the
    // whole name, or mail would leave unencrypted.
    QTest::newRow("plain to a look-alike name") << QStringList {
        "--smtp-host", "localhost.example.org", "--mail-from", "a@example.org", "--smtp-security", "none"
    } << none << noFile << "--smtp-security none is only for a relay on loopback; use starttls or tls";
    QTest::newRow("unknown security") << relay + QStringList { "--smtp-security", "ssl" } << none << noFile
                                      << "--smtp-security must be starttls, tls or none";
    // The program connects to this port and does not listen on it, so 0 makes no sense here.
    QTest::newRow("port 0") << relay + QStringList { "--smtp-port", "0" } << none << noFile
                            << "--smtp-port must be a number from 1 to 65535";
    QTest::newRow("host with a space") << QStringList { "--smtp-host", "mail example.org", "--mail-from", "a@b.org" }
                                       << none << noFile << "--smtp-host must be a host name or an IP address";
    // Only the bare name or address is taken; a scheme or a path makes the value invalid.
    QTest::newRow("host as a URL") << QStringList { "--smtp-host", "smtp://mail.example.org/", "--mail-from", "a@b.org" }
                                   << none << noFile << "--smtp-host must be a host name or an IP address";
    QTest::newRow("relay without From") << QStringList { "--smtp-host", "mail.example.org" } << none << noFile
                                        << "--smtp-host needs --mail-from, an address the relay accepts";
    // A line break would end the From header and let the rest of the value add headers of its own,
    // here a Bcc.
    QTest::newRow("From with a second header") << QStringList { "--mail-from", "a@example.org\r\nBcc: b@example.org" }
                                               << none << noFile << "--mail-from must be an address or Name <address>";
    QTest::newRow("From without an address") << QStringList { "--mail-from", "Veltrasa" } << none << noFile
                                             << "--mail-from must be an address or Name <address>";
    // A relay option without a host would have no effect, so it is refused and not dropped
    // silently.
    QTest::newRow("relay option without a relay")
        << QStringList { "--smtp-user", "mailer" } << none << noFile << "--smtp-user needs --smtp-host";
    QTest::newRow("password without a relay") << none << QStringList { "KALVORAN_SERVICE_SMTP_PASSWORD=x" } << noFile
                                              << "KALVORAN_SERVICE_SMTP_PASSWORD needs --smtp-host";
    // The option is known to the parser just to be refused, so the operator learns where the
    // password belongs instead of reading "unknown option".
    QTest::newRow("password on the command line")
        << relay + QStringList { "--smtp-password", "visible" } << none << noFile
        << "--smtp-password would show to every user of the machine; use KALVORAN_SERVICE_SMTP_PASSWORD or "
           "--smtp-password-file";
    // A login needs both parts. This row and the next one each leave out one of them.
    QTest::newRow("user without a password") << relay + QStringList { "--smtp-user", "mailer" } << none << noFile
                                             << "--smtp-user needs a password: KALVORAN_SERVICE_SMTP_PASSWORD or "
                                                "--smtp-password-file";
    QTest::newRow("password without a user") << relay << QStringList { "KALVORAN_SERVICE_SMTP_PASSWORD=x" } << noFile
                                             << "an SMTP password needs --smtp-user";
    // Neither source takes precedence over the other, so having both is an error.
    QTest::newRow("password twice")
        << relay + QStringList { "--smtp-user", "mailer", "--smtp-password-file", "{dir}/password.txt" }
        << QStringList { "KALVORAN_SERVICE_SMTP_PASSWORD=x" } << QByteArray("y\n")
        << "give the SMTP password once: KALVORAN_SERVICE_SMTP_PASSWORD or --smtp-password-file";
    // The file is read while the arguments are parsed, so a wrong path shows at the start and not
    // with the first mail.
    QTest::newRow("password file missing")
        << relay + QStringList { "--smtp-user", "mailer", "--smtp-password-file", "{dir}/none.txt" } << none << noFile
        << "--smtp-password-file {dir}/none.txt cannot be read";
    QTest::newRow("CA file missing") << relay + QStringList { "--smtp-ca-file", "{dir}/missing.pem" } << none << noFile
                                     << "--smtp-ca-file {dir}/missing.pem cannot be read";
    // create-admin sends no mail; the service's relay settings beside it must not stop it.
    QTest::newRow("create-admin ignores the relay")
        << QStringList { "create-admin", "--email", "a@b.co", "--name", "A" }
        << QStringList { "KALVORAN_SERVICE_SMTP_HOST=mail.example.org", "KALVORAN_SERVICE_SMTP_PASSWORD=x" } << noFile
        << "create-admin";
}

void TestServiceCli::mailRelayOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, passwordFile);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file stays empty and the rows still accept it, so parsing checks only that it can be
    // read, not that it holds certificates.
    QFile ca(dir.filePath("ca.pem"));
    QVERIFY(ca.open(QIODevice::WriteOnly));
    ca.close();
    // Rows that do not use a password file leave the folder without one. The inner scope closes
    // the file at its end, which writes the contents out before the parser reads them.
    if (!passwordFile.isNull()) {
        QFile file(dir.filePath("password.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(passwordFile);
    }
    // The folder's path is known only now, so the placeholder is replaced in the arguments, the
    // variables and the expected text alike. QFETCH made local copies, so the rows keep their
    // placeholders.
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("{dir}"), dir.path());
    expected.replace(QStringLiteral("{dir}"), dir.path());
    QProcessEnvironment variables;
    for (const QString& assignment : environment)
        variables.insert(assignment.section(QLatin1Char('='), 0, 0),
            assignment.section(QLatin1Char('='), 1).replace(QStringLiteral("{dir}"), dir.path()));

    const kalvoran::CommandLine parsed
        = kalvoran::parseCommandLine(arguments, QStringLiteral("/opt/veltrasa"), variables);
    // Holds the error unless the command turns out to be valid; a refused row is therefore
    // compared with its message.
    QString actual = parsed.error;
    if (parsed.command == Command::CreateAdmin)
        actual = QStringLiteral("create-admin");
    if (parsed.command == Command::Serve) {
        const kalvoran::SmtpRelaySettings& relay = parsed.settings.relay;
        // Indexed by the numeric value of relay.security, so the order must follow the enum; a
        // mode added in the middle would shift the names.
        static const char* const securities[] = { "none", "starttls", "tls" };
        actual = QStringLiteral("From: %1; ").arg(parsed.settings.mailFrom);
        if (!relay.enabled()) {
            actual += QStringLiteral("no relay");
        } else {
            actual += QStringLiteral("%1:%2 %3, sender %4")
                          .arg(relay.host)
                          .arg(relay.port)
                          .arg(QLatin1String(securities[int(relay.security)]), relay.from);
            // Login and CA file appear only when they are set. A row without them in its expected
            // text therefore also proves that none was read.
            if (!relay.user.isEmpty())
                actual += QStringLiteral(", login %1:%2").arg(relay.user, relay.password);
            if (!relay.caFile.isEmpty())
                actual += QStringLiteral(", CA %1").arg(relay.caFile);
        }
    }
    QCOMPARE(actual, expected);
}

void TestServiceCli::helpListsEveryOption()
{
    QProcess process;
    // Asking for help is no error: the exit code is 0 and the text goes to standard output.
    process.start(program, { "--help" });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    // The list is kept by hand, so a new option has to be added here to be covered. On a failure,
    // the message is the text that was not found.
    for (const char* option : { "--host", "--port", "--data-dir", "--database", "--downloads-dir", "--version-file",
             "--assets-dir", "--tls-cert", "--tls-key", "--email", "--name", "--role", "--help", "create-admin",
             "KALVORAN_SERVICE_DATA_DIR", "--sign-in-failures-per-account COUNT/MINUTES",
             "--sign-in-failures-per-address", "--code-requests-per-email", "--code-requests-per-address",
             "--registrations-per-address", "(default 10/15)", "429 Too Many Requests", "--mail-from", "--smtp-host",
             "--smtp-port", "--smtp-security MODE", "--smtp-user", "--smtp-password-file",
             "KALVORAN_SERVICE_SMTP_PASSWORD", "--smtp-ca-file" })
        QVERIFY2(help.contains(QLatin1String(option)), option);

    // The same QProcess can be started again because the first run has finished. A wrong command
    // line gives exit code 2 and its message on standard error.
    process.start(program, { "--no-such-option", "x" });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("unknown option --no-such-option"));
}

void TestServiceCli::servesUntilTerminated()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // This folder does not exist yet, so the program has to make it. The permissions checked at
    // the end are then its own choice and not those of QTemporaryDir.
    const QString dataDir = data.filePath("service");
    QProcess process;
    const quint16 port = startServing(process, { "--data-dir", dataDir });
    QVERIFY2(port != 0, process.readAllStandardError().constData());

    HttpReply reply = sendRaw(port, buildRequest("GET", "/api/auth/me", {}, {}));
    QCOMPARE(reply.status, 401);
    // The fresh folder holds no downloads, hence the 404. The query is there for the log check
    // below, which expects the path without it.
    reply = sendRaw(port, buildRequest("GET", "/downloads/version.json?cache=1", {}, {}));
    QCOMPARE(reply.status, 404);

    // On Unix this sends SIGTERM. Without a handler the signal would end the process and count as
    // a crash, so a normal exit with code 0 shows an orderly stop.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Read after the program has ended, when the log is complete. Requests are logged to standard
    // error, while startServing read the address from standard output.
    const QString log = QString::fromUtf8(process.readAllStandardError());
    // A log line ends with the method, path, status and duration in milliseconds with one decimal,
    // such as " GET /api/auth/me 401 0.4ms".
    QVERIFY2(log.contains(QRegularExpression(QStringLiteral(" GET /api/auth/me 401 \\d+\\.\\dms\\n"))), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral(" GET /downloads/version.json 404 ")));
    QVERIFY(!log.contains(QStringLiteral("cache=")));

    // What the program made is its user's alone.
    for (const QString& name : { QStringLiteral("kalvoran_service.sqlite3"), QStringLiteral("code.key") })
        QCOMPARE(QFileInfo(dataDir + "/" + name).permissions() & 0x0077, QFileDevice::Permissions());
    // In Qt's permission flags the digit 0x0070 stands for the group and 0x0007 for everyone else.
    // A result of zero means that neither has any right to read, write or enter.
    QCOMPARE(QFileInfo(dataDir).permissions() & 0x0077, QFileDevice::Permissions());
}

void TestServiceCli::createAdminReadsPasswordFromInput()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // The address is in mixed case on purpose: the command repeats it as typed, while the login
    // below uses lower case and must find the same account.
    const QStringList account { "--data-dir", data.path(), "--email", "Boss@Example.com", "--name", "The Boss" };
    QByteArray output;
    QByteArray errors;

    // The line end belongs to the input and not to the password, as the later login without it
    // shows.
    QCOMPARE(runCreateAdmin(account, "boss-pass-1\n", &output, &errors), 0);
    QCOMPARE(output, QByteArray("Created superadmin Boss@Example.com (verified).\n"));
    // An account that is refused gives exit code 1, apart from the 2 for a wrong command line. The
    // first password must stay in force, which the login below confirms.
    QCOMPARE(runCreateAdmin(account, "other-pass-1\n", &output, &errors), 1);
    QVERIFY(errors.contains("An account with this email already exists."));
    QCOMPARE(
        runCreateAdmin({ "--data-dir", data.path(), "--email", "two@example.com", "--name", "Two", "--role", "admin" },
            "short\n", &output, &errors),
        1);
    QVERIFY(errors.contains("Password must be at least 6 characters."));
    // --name is missing, so this fails while the arguments are parsed, whatever stands on standard
    // input.
    QCOMPARE(
        runCreateAdmin({ "--data-dir", data.path(), "--email", "two@example.com" }, "whatever-1\n", &output, &errors), 2);

    // The service over the same folder signs the new superadmin in.
    QProcess process;
    // Starts only after the create-admin runs have ended, so the account must have been stored in
    // the folder and not just held in memory.
    const quint16 port = startServing(process, { "--data-dir", data.path() });
    QVERIFY(port != 0);
    const HttpReply reply = sendRaw(port,
        buildRequest("POST", "/api/auth/login", R"({"email":"boss@example.com","password":"boss-pass-1"})",
            { { "Content-Type", "application/json" } }));
    // Stopped before the reply is checked, since a failing QCOMPARE leaves the function at once.
    // It also makes standard error complete for the last check.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(reply.status, 200);
    QCOMPARE(text(reply.json()["role"]), QStringLiteral("superadmin"));
    QCOMPARE(text(reply.json()["display_name"]), QStringLiteral("The Boss"));
    // The password went over HTTP in the request body and must not turn up in the service's log.
    QVERIFY(!process.readAllStandardError().contains("boss-pass-1"));
}

void TestServiceCli::httpsWithConfiguredCertificate()
{
    // The certificate is made afresh for each run. Where the tool or Qt's TLS support is absent
    // the test is skipped, not failed.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty() || !QSslSocket::supportsSsl())
        QSKIP("needs the openssl program and Qt's TLS support");
    QTemporaryDir keys;
    QVERIFY(keys.isValid());
    QProcess generate;
    generate.start(openssl,
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1", "-keyout", keys.filePath("key.pem"), "-out", keys.filePath("cert.pem") });
    QVERIFY(generate.waitForFinished(60000));
    QCOMPARE(generate.exitCode(), 0);

    ServiceHarness::Options options;
    options.tlsCertificate = keys.filePath("cert.pem");
    options.tlsKey = keys.filePath("key.pem");
    ServiceHarness service(options);
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    QSslSocket socket;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the system's authorities with this one certificate and ignores no TLS errors. The
    // handshake therefore succeeds only if the service presents the configured certificate.
    configuration.setCaCertificates(QSslCertificate::fromPath(keys.filePath("cert.pem")));
    socket.setSslConfiguration(configuration);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), service.port());
    QVERIFY2(socket.waitForEncrypted(10000), qPrintable(socket.errorString()));
    socket.write(buildRequest("GET", "/api/auth/me", {}, {}));
    QByteArray data;
    // The reply can come in several pieces. The loop ends when the service closes the connection,
    // or after five seconds without data.
    while (socket.waitForReadyRead(5000))
        data += socket.readAll();
    QVERIFY2(data.startsWith("HTTP/1.1 401 "), data.constData());
    // The body is the same as over plain HTTP, so the routes behave alike behind TLS.
    QVERIFY(data.contains(R"({"detail":"You are not signed in. Please log in."})"));

    // Plain HTTP on the TLS port gets no answer.
    QCOMPARE(service.request("GET", "/api/auth/me").status, 0);
}

void TestServiceCli::unreadableCertificateStopsStart()
{
    QTemporaryDir keys;
    ServiceHarness::Options options;
    // The folder exists but neither file does, so the paths are well formed and the failure comes
    // from loading them.
    options.tlsCertificate = keys.filePath("missing-cert.pem");
    options.tlsKey = keys.filePath("missing-key.pem");
    ServiceHarness service(options);
    // The start must fail outright. Going on without the certificate would serve passwords and
    // tokens over plain HTTP although the operator asked for TLS.
    QVERIFY(!service.start());
    QVERIFY(service.errorText().contains(QStringLiteral("could not load the TLS certificate")));
}

// A QCoreApplication is enough here: QProcess and the sockets are driven by their blocking waitFor
// calls, and nothing needs a display.
QTEST_GUILESS_MAIN(TestServiceCli)
#include "tst_service_cli.moc"
