/*
 * Runs the service inside the test process and talks to it over plain sockets, so that tests see
 * the bytes a real client would. The constructor turns the options into settings, start() adds the
 * hooks and launches the service, and the request helpers build a text with buildRequest and pass
 * it to sendRaw. Log lines and the clock are shared with the running service through hooks, the
 * log under a mutex and the clock as an atomic. Mailed codes are read back from files in the
 * outbox folder. start() has to succeed before a request is sent; the destructor stops the service
 * and then drops its PostgreSQL schema.
 */
#include "service_harness.h"

#include "create_admin.h"
#include "database.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace {

// Joins the chunks of a chunked body. For "4\r\nWiki\r\n0\r\n\r\n" the first size line ends at 1,
// four bytes are taken from 3, and at moves to 1 + 2 + 4 + 2 = 9, where size 0 ends the loop.
QByteArray dechunk(const QByteArray& data)
{
    QByteArray out;
    qsizetype at = 0;
    while (at < data.size()) {
        const qsizetype lineEnd = data.indexOf("\r\n", at);
        if (lineEnd < 0)
            break;
        bool ok = false;
        // Sizes are hexadecimal and may carry an extension after a semicolon: "1a;x=1" is 26.
        const qsizetype size = data.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&ok, 16);
        // Size 0 marks the last chunk. A size that cannot be read ends the loop too, and the
        // chunks gathered so far are returned.
        if (!ok || size == 0)
            break;
        out += data.mid(lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
    return out;
}

} // namespace

// With exceptions turned off, a body that is not JSON gives a discarded value, for which
// is_object() is false, so detail() and keysOf() return nothing instead of throwing.
nlohmann::ordered_json HttpReply::json() const
{
    return nlohmann::ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
}

QString HttpReply::detail() const
{
    const auto document = json();
    if (document.is_object() && document.contains("detail") && document["detail"].is_string())
        return QString::fromStdString(document["detail"].get<std::string>());
    return {};
}

// Keeps the order in which the keys came, so a comparison with a list also checks their order.
QStringList keysOf(const nlohmann::ordered_json& object)
{
    QStringList keys;
    if (object.is_object()) {
        for (const auto& item : object.items())
            keys << QString::fromStdString(item.key());
    }
    return keys;
}

// Gives an empty string for a value that is not text, so a missing token reads as empty.
QString text(const nlohmann::ordered_json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Header values go in as given. A caller that passes its own Host or Content-Length, in whatever
// case, replaces the default, which is how tests send a foreign host name.
QByteArray buildRequest(
    const QByteArray& method, const QByteArray& target, const QByteArray& body, const HeaderList& headers)
{
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\n";
    bool hasHost = false;
    bool hasLength = false;
    for (const auto& [name, value] : headers) {
        request += name + ": " + value + "\r\n";
        hasHost |= name.compare("Host", Qt::CaseInsensitive) == 0;
        hasLength |= name.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    if (!hasHost)
        request += "Host: 127.0.0.1\r\n";
    // POST, PATCH and PUT state a length even without a body, so an empty post carries
    // "Content-Length: 0".
    if (!hasLength && (!body.isEmpty() || method == "POST" || method == "PATCH" || method == "PUT"))
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // sendRaw reads until the connection ends, so without this line a server that keeps
    // connections open would hold each call up to its timeout.
    request += "Connection: close\r\n\r\n";
    request += body;
    return request;
}

// Returns status 0 when it cannot connect, when the header block is incomplete or when the status
// line has fewer than two words.
HttpReply sendRaw(quint16 port, const QByteArray& request)
{
    HttpReply reply;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!socket.waitForConnected(5000))
        return reply;
    socket.write(request);
    // write() only fills a buffer; the loop pushes it out and ends early when the connection fails
    // or takes no bytes for five seconds.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) { }
    QByteArray data;
    // The 15 seconds apply to each wait for more data, not to the whole reply.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(15000))
        data += socket.readAll();
    // Picks up bytes that came together with the disconnect, after which the loop above does not
    // run again.
    data += socket.readAll();

    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return reply;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    if (statusLine.size() < 2)
        return reply;
    // "HTTP/1.1 404 Not Found" split at spaces has 404 as its second word.
    reply.status = statusLine.at(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // Names are put in lower case so that lookups need not care how the server spelled them. A
        // header sent twice keeps its last value.
        if (colon > 0)
            reply.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    const QByteArray rest = data.mid(headerEnd + 4);
    // Chunked coding is looked at before the length, and with neither the body is whatever came
    // before the close.
    if (reply.headers.value("transfer-encoding").toLower() == "chunked")
        reply.body = dechunk(rest);
    else if (reply.headers.contains("content-length"))
        reply.body = rest.left(reply.headers.value("content-length").toLongLong());
    else
        reply.body = rest;
    return reply;
}

QByteArray emailSegment(const QString& email)
{
    return QUrl::toPercentEncoding(email, "!~*'()");
}

kalvoran::AccountLimitSettings ServiceHarness::roomyLimits()
{
    const kalvoran::RateLimit roomy { 100000, 60 };
    return { roomy, roomy, roomy, roomy, roomy };
}

ServiceHarness::ServiceHarness()
    : ServiceHarness(Options {})
{
}

ServiceHarness::ServiceHarness(Options options)
    : m_options(std::move(options))
    , m_clock(std::make_shared<std::atomic<qint64>>(startTimeMs))
    , m_log(std::make_shared<QStringList>())
{
    // Port 0 lets the system choose a free port, so harnesses can run side by side; port() tells
    // which one it was.
    m_settings.host = QStringLiteral("127.0.0.1");
    m_settings.port = 0;
    m_settings.dataDir = m_dir.path();
    m_settings.downloadsDir
        = m_options.downloadsDir.isEmpty() ? m_dir.filePath(QStringLiteral("downloads")) : m_options.downloadsDir;
    // Uses the downloads folder set just above, so the two assignments must stay in this order.
    m_settings.versionFile = m_options.versionFile.isEmpty()
        ? QDir(m_settings.downloadsDir).filePath(QStringLiteral("version.json"))
        : m_options.versionFile;
    m_settings.assetsDir
        = m_options.assetsDir.isEmpty() ? m_dir.filePath(QStringLiteral("no-assets")) : m_options.assetsDir;
    m_settings.tlsCertificate = m_options.tlsCertificate;
    m_settings.tlsKey = m_options.tlsKey;
    m_settings.limits = m_options.limits;
    // Assigned only when given, since an empty value would overwrite the default sender.
    if (!m_options.mailFrom.isEmpty())
        m_settings.mailFrom = m_options.mailFrom;
    m_settings.relay = m_options.relay;
    m_settings.retry = m_options.retry;
    m_settings.passwordCost = kalvoran::PasswordCost::Minimum;
}

ServiceHarness::~ServiceHarness()
{
    // The service must be down before its schema is dropped. The temporary folder goes last, when
    // the members are destroyed.
    stop();
    dropPostgres();
}

// Each harness gets a schema of its own in the shared test database: much quicker than a
// database per test, and just as separate.
bool ServiceHarness::preparePostgres()
{
    const QString url = qEnvironmentVariable("VELTRASA_TEST_POSTGRES_URL");
    // Without the variable this succeeds and leaves the schema name empty, which is what marks a
    // harness on SQLite.
    if (url.isEmpty())
        return true;
    const QString name = QStringLiteral("svc_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(16));
    {
        // The inner block ends the lives of the connection and the query before removeDatabase,
        // which Qt requires of a connection that is to be removed.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("harness-admin"));
        if (!kalvoran::applyPostgresUrl(admin, url, &m_error) || !admin.open()) {
            m_error = QStringLiteral("PostgreSQL: ") + admin.lastError().text();
        } else {
            // The name is made here from hex digits; identifiers cannot be bound.
            QSqlQuery query(admin);
            if (query.exec(QStringLiteral("CREATE SCHEMA %1").arg(name)))
                m_postgresSchema = name;
            else
                m_error = QStringLiteral("PostgreSQL: ") + query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("harness-admin"));
    // The name is set only after CREATE SCHEMA worked, so an empty one means failure.
    if (m_postgresSchema.isEmpty())
        return false;
    QUrl schemaUrl(url);
    QUrlQuery query(schemaUrl);
    // The option makes each connection opened with this URL look up and create unqualified tables
    // in the new schema.
    query.addQueryItem(QStringLiteral("options"), QStringLiteral("-csearch_path=") + name);
    schemaUrl.setQuery(query);
    m_settings.database = schemaUrl.toString();
    return true;
}

void ServiceHarness::dropPostgres()
{
    // Does nothing on SQLite or on a second call, because the name is cleared at the end.
    if (m_postgresSchema.isEmpty())
        return;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("harness-admin"));
        QString error;
        if (kalvoran::applyPostgresUrl(admin, qEnvironmentVariable("VELTRASA_TEST_POSTGRES_URL"), &error)
            && admin.open()) {
            QSqlQuery query(admin);
            query.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_postgresSchema));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("harness-admin"));
    m_postgresSchema.clear();
}

bool ServiceHarness::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // A start after stop() finds the schema name still set and goes on with the same data; on
    // SQLite the call simply succeeds again.
    if (m_postgresSchema.isEmpty() && !preparePostgres())
        return false;
    kalvoran::ServiceHooks hooks;
    const auto clock = m_clock;
    // Reads the shared value on each call, so advanceClock works on a service that is already
    // running.
    hooks.clock = [clock] { return clock->load(); };
    const auto log = m_log;
    hooks.log = [this, log](const std::string& line) {
        // The service may log while the test reads, so this takes the same mutex as logLines().
        const std::lock_guard lock(m_logMutex);
        log->append(QString::fromStdString(line));
    };
    m_app = std::make_unique<kalvoran::ServiceApp>(m_settings, hooks);
    return m_app->start(&m_error);
}

void ServiceHarness::stop()
{
    if (m_app)
        m_app->stop();
    m_app.reset();
}

quint16 ServiceHarness::port() const
{
    // Gives 0 before start() and after stop(), when there is no service to ask.
    return m_app ? static_cast<quint16>(m_app->port()) : 0;
}

HttpReply ServiceHarness::request(
    const QByteArray& method, const QByteArray& target, const QByteArray& body, const HeaderList& headers) const
{
    return sendRaw(port(), buildRequest(method, target, body, headers));
}

HttpReply ServiceHarness::get(const QByteArray& target, const QString& token) const
{
    HeaderList headers { { "Content-Type", "application/json" } };
    // Without a token no Authorization header is sent at all, which is not the same as an empty
    // one.
    if (!token.isEmpty())
        headers.append({ "Authorization", "Bearer " + token.toUtf8() });
    return request("GET", target, {}, headers);
}

HttpReply ServiceHarness::post(const QByteArray& target, const nlohmann::ordered_json& body, const QString& token) const
{
    HeaderList headers { { "Content-Type", "application/json; charset=utf-8" } };
    if (!token.isEmpty())
        headers.append({ "Authorization", "Bearer " + token.toUtf8() });
    return request("POST", target, QByteArray::fromStdString(body.dump()), headers);
}

HttpReply ServiceHarness::postEmpty(const QByteArray& target, const QString& token) const
{
    HeaderList headers { { "Content-Type", "application/json" } };
    if (!token.isEmpty())
        headers.append({ "Authorization", "Bearer " + token.toUtf8() });
    return request("POST", target, {}, headers);
}

HttpReply ServiceHarness::patch(const QByteArray& target, const nlohmann::ordered_json& body, const QString& token) const
{
    HeaderList headers { { "Content-Type", "application/json; charset=utf-8" } };
    if (!token.isEmpty())
        headers.append({ "Authorization", "Bearer " + token.toUtf8() });
    return request("PATCH", target, QByteArray::fromStdString(body.dump()), headers);
}

QStringList outboxFilesIn(const QString& outboxDir)
{
    QDir outbox(outboxDir);
    QStringList files;
    // Sorting by name gives the oldest first because the file names sort by time; latestCodeIn
    // depends on that order.
    for (const QString& name : outbox.entryList({ QStringLiteral("*.eml") }, QDir::Files, QDir::Name))
        files << outbox.filePath(name);
    return files;
}

std::optional<std::string> latestCodeIn(const QString& outboxDir, const QString& email)
{
    static const QRegularExpression codePattern(QStringLiteral("code is (\\d{6})\\."));
    const QStringList files = outboxFilesIn(outboxDir);
    // Goes from the newest message back and skips unreadable files, other recipients and messages
    // without a code.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        QFile file(*it);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString message = QString::fromUtf8(file.readAll());
        // The whole To line has to match, letter case included, so pass the address as it was
        // registered.
        if (!message.contains(QStringLiteral("\r\nTo: <%1>\r\n").arg(email)))
            continue;
        const auto match = codePattern.match(message);
        if (match.hasMatch())
            return match.captured(1).toStdString();
    }
    return std::nullopt;
}

QStringList ServiceHarness::outboxFiles() const
{
    return outboxFilesIn(m_settings.outboxDir());
}

std::optional<std::string> ServiceHarness::latestCodeFor(const QString& email) const
{
    return latestCodeIn(m_settings.outboxDir(), email);
}

// Returns once two counts 50 ms apart agree: counts of 1, 2 and 2 give 2 after two waits.
int ServiceHarness::settledLogCount(const QString& fragment) const
{
    int count = int(logLines().filter(fragment).size());
    for (;;) {
        QTest::qWait(50);
        const int again = int(logLines().filter(fragment).size());
        if (again == count)
            return count;
        count = again;
    }
}

QStringList ServiceHarness::logLines() const
{
    const std::lock_guard lock(m_logMutex);
    // Returns a copy made under the lock, so the caller's list does not change while the service
    // goes on logging.
    return *m_log;
}

QString ServiceHarness::registerAndVerify(const QString& email, const QString& password, const QString& name)
{
    const HttpReply registered = post("/api/auth/register",
        { { "email", email.toStdString() }, { "password", password.toStdString() },
            { "display_name", name.toStdString() } });
    if (registered.status != 201) {
        // qFail records the failure but does not leave the calling test, so callers check for an
        // empty token themselves.
        QTest::qFail(
            qPrintable(QStringLiteral("register %1: %2 %3").arg(email).arg(registered.status).arg(registered.detail())),
            __FILE__, __LINE__);
        return {};
    }
    const auto code = latestCodeFor(email);
    if (!code) {
        QTest::qFail(qPrintable(QStringLiteral("no code in the outbox for %1").arg(email)), __FILE__, __LINE__);
        return {};
    }
    const HttpReply verified = post("/api/auth/verify", { { "email", email.toStdString() }, { "code", *code } });
    if (verified.status != 200) {
        QTest::qFail(
            qPrintable(QStringLiteral("verify %1: %2 %3").arg(email).arg(verified.status).arg(verified.detail())),
            __FILE__, __LINE__);
        return {};
    }
    return text(verified.json()["token"]);
}

// Returns an empty string on a refusal and does not fail the test, so tests also use it to show
// that a password no longer works.
QString ServiceHarness::login(const QString& email, const QString& password)
{
    const HttpReply reply
        = post("/api/auth/login", { { "email", email.toStdString() }, { "password", password.toStdString() } });
    if (reply.status != 200)
        return {};
    return text(reply.json()["token"]);
}

QString ServiceHarness::createAdmin(const QString& email, const QString& role, const QString& password)
{
    kalvoran::AdminAccountRequest request;
    request.email = email;
    request.displayName = role == QLatin1String("admin") ? QStringLiteral("Ada Admin") : QStringLiteral("Sam Super");
    request.role = role;
    kalvoran::ServiceHooks hooks;
    const auto clock = m_clock;
    hooks.clock = [clock] { return clock->load(); };
    // Writes the account straight to the database that the settings name, without HTTP; the
    // sign-in that follows does need a running service.
    const QString error = kalvoran::createAdminAccount(m_settings, request, password.toStdString(), hooks);
    if (!error.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("create-admin %1: %2").arg(email, error)), __FILE__, __LINE__);
        return {};
    }
    return login(email, password);
}
