/*
 * Gives each thread its own Qt SQL connection to one SQLite file or PostgreSQL database.
 * Connections are found by a name built from the instance's prefix and the thread's id, and a
 * thread-local list of those names lets them be removed when the thread ends. Opening the database
 * connects the calling thread and creates the tables; other threads connect on their first call to
 * connection(). Problems while opening fill in an error text, whereas later ones throw StoreError.
 */
#include "database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <vector>

namespace kalvoran {

namespace {

    // Numbers the instances, so that two databases in one process never share a connection name.
    std::atomic<int> g_instanceCounter { 0 };

    // Removes this thread's connections when the thread ends.
    struct ThreadConnections {
        std::vector<QString> names;
        ~ThreadConnections()
        {
            for (const QString& name : names)
                QSqlDatabase::removeDatabase(name);
        }
    };
    thread_local ThreadConnections t_connections;

    // These statements run at every opening, so each must tolerate what already exists. IF NOT
    // EXISTS also means that editing a column here leaves an existing table as it is. The key of
    // `codes` allows one row per user and purpose.
    const char* const schema[] = {
        "CREATE TABLE IF NOT EXISTS users ("
        " id TEXT PRIMARY KEY,"
        " email TEXT NOT NULL,"
        " email_key TEXT NOT NULL UNIQUE,"
        " display_name TEXT NOT NULL,"
        " password_hash TEXT NOT NULL,"
        " role TEXT NOT NULL,"
        " is_verified INTEGER NOT NULL,"
        " disabled_features TEXT NOT NULL,"
        " created_at BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS codes ("
        " user_id TEXT NOT NULL,"
        " purpose TEXT NOT NULL,"
        " code_hash TEXT NOT NULL,"
        " expires_at BIGINT NOT NULL,"
        " tries INTEGER NOT NULL,"
        " PRIMARY KEY (user_id, purpose))",
        "CREATE TABLE IF NOT EXISTS tokens ("
        " token_hash TEXT PRIMARY KEY,"
        " user_id TEXT NOT NULL,"
        " expires_at BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS tokens_by_user ON tokens (user_id)",
        "CREATE INDEX IF NOT EXISTS users_by_created ON users (created_at)",
    };

    // The thread id in hexadecimal: id 255 gives "ff", and the first instance then names its
    // connection "kalvoran-0-ff".
    QString threadTag()
    {
        return QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
    }

} // namespace

void execOrThrow(QSqlQuery& query, const char* what)
{
    if (query.exec())
        return;
    // The thrown text holds the driver's error code and Qt's error type, but not the driver's own
    // message.
    const QSqlError error = query.lastError();
    throw StoreError(std::string(what) + " failed (" + error.nativeErrorCode().toStdString() + ", type "
        + std::to_string(static_cast<int>(error.type())) + ")");
}

bool applyPostgresUrl(QSqlDatabase& db, const QString& url, QString* error)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid()
        || (parsed.scheme() != QLatin1String("postgresql") && parsed.scheme() != QLatin1String("postgres"))) {
        *error = QStringLiteral("--database must be a URL of the form postgresql://user@host:port/dbname");
        return false;
    }
    // The path starts with a slash: "/school" gives "school", while "/" gives an empty name and
    // "/a/b" keeps a slash, and both of those are refused.
    const QString name = parsed.path().mid(1);
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) {
        *error = QStringLiteral("--database must name a database: postgresql://user@host:port/dbname");
        return false;
    }
    db.setDatabaseName(name);
    if (!parsed.host().isEmpty())
        db.setHostName(parsed.host());
    // port() is -1 when the URL has none, which leaves the driver's default in place.
    if (parsed.port() > 0)
        db.setPort(parsed.port());
    if (!parsed.userName().isEmpty())
        db.setUserName(parsed.userName());
    // Without a password in the URL, libpq reads PGPASSWORD or ~/.pgpass itself.
    if (!parsed.password().isEmpty())
        db.setPassword(parsed.password());
    QStringList options;
    // Qt takes the options as one list split at semicolons, so
    // "?sslmode=require&connect_timeout=5" becomes "sslmode=require;connect_timeout=5". A
    // semicolon inside a decoded key or value would start another option, hence the refusal.
    for (const auto& [key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded)) {
        if (key.contains(QLatin1Char('=')) || key.contains(QLatin1Char(';')) || value.contains(QLatin1Char(';'))) {
            *error = QStringLiteral("--database has an unusable option %1").arg(key);
            return false;
        }
        options << key + QLatin1Char('=') + value;
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
    return true;
}

Database::Database(DatabaseSettings settings)
    : m_settings(std::move(settings))
    , m_prefix(QStringLiteral("kalvoran-%1").arg(g_instanceCounter.fetch_add(1)))
{
}

std::unique_ptr<Database> Database::open(const DatabaseSettings& settings, QString* error)
{
    std::unique_ptr<Database> database(new Database(settings));
    const QString name = database->m_prefix + QLatin1Char('-') + threadTag();
    // The name must be formed as connection() forms it, because createSchema() looks up the
    // connection opened here.
    if (!database->openConnection(name, error) || !database->createSchema(error))
        return nullptr;
    return database;
}

Database::~Database()
{
    // Connections of other threads went with their threads; this thread's goes now.
    const QString name = m_prefix + QLatin1Char('-') + threadTag();
    auto& names = t_connections.names;
    // The name leaves the list as well, so that the thread's end does not remove the connection a
    // second time.
    if (const auto it = std::find(names.begin(), names.end(), name); it != names.end()) {
        names.erase(it);
        QSqlDatabase::removeDatabase(name);
    }
}

bool Database::openConnection(const QString& name, QString* error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(isPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
    // Recorded before anything can fail, so a connection that never opens is still removed later.
    t_connections.names.push_back(name);
    if (!db.isValid()) {
        *error = QStringLiteral("the Qt %1 driver is not available").arg(isPostgres() ? "PostgreSQL" : "SQLite");
        return false;
    }
    if (isPostgres()) {
        if (!applyPostgresUrl(db, m_settings.postgresUrl, error))
            return false;
    } else {
        db.setDatabaseName(m_settings.sqliteFile);
        // A statement that meets another connection's lock waits up to 5000 ms before it fails as
        // busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (!db.open()) {
        *error = QStringLiteral("could not open the database: %1").arg(db.lastError().text());
        return false;
    }
    if (!isPostgres()) {
        // WAL lets readers go on while one connection writes. The journal mode stays with the
        // file, but the synchronous setting belongs to the connection and has to be set on each
        // new one.
        QSqlQuery pragma(db);
        if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
            || !pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
            *error = QStringLiteral("could not prepare the database: %1").arg(pragma.lastError().text());
            return false;
        }
    }
    return true;
}

bool Database::createSchema(QString* error)
{
    QSqlDatabase db = connection();
    QSqlQuery query(db);
    for (const char* statement : schema) {
        if (!query.exec(QString::fromLatin1(statement))) {
            *error = QStringLiteral("could not create the tables: %1").arg(query.lastError().text());
            return false;
        }
    }
    return true;
}

// Qt allows a connection to be used only in the thread that created it, so call this in the thread
// that runs the query and don't hand the result to another.
QSqlDatabase Database::connection()
{
    const QString name = m_prefix + QLatin1Char('-') + threadTag();
    if (QSqlDatabase::contains(name)) {
        // Passing false stops Qt from opening the connection by itself, so a failed reopening is
        // noticed below and thrown.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() || db.open())
            return db;
        throw StoreError("reopening a connection failed");
    }
    QString error;
    if (!openConnection(name, &error))
        throw StoreError("opening a connection failed");
    return QSqlDatabase::database(name, false);
}

} // namespace kalvoran
