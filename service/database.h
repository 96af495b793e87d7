#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <stdexcept>

class QSqlQuery;

namespace kalvoran {

// A failed statement. Its text names the statement's purpose and the driver's error code,
// never a bound value.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DatabaseSettings {
    QString sqliteFile;  // used when postgresUrl is empty
    QString postgresUrl; // postgresql://user@host:port/dbname?sslmode=require
};

// One Qt Sql connection per thread (a connection may only be used by the thread that made
// it); each is opened on first use and closed when its thread ends. SQLite runs in WAL mode
// so that readers do not wait for the writer.
class Database {
public:
    static std::unique_ptr<Database> open(const DatabaseSettings& settings, QString* error);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QSqlDatabase connection();
    bool isPostgres() const { return !m_settings.postgresUrl.isEmpty(); }

private:
    explicit Database(DatabaseSettings settings);
    bool openConnection(const QString& name, QString* error);
    bool createSchema(QString* error);

    DatabaseSettings m_settings;
    QString m_prefix;
};

// Runs a prepared statement; throws StoreError naming `what` when it fails.
void execOrThrow(QSqlQuery& query, const char* what);

// Parses "postgresql://user:password@host:port/dbname?key=value" into the connection.
bool applyPostgresUrl(QSqlDatabase& db, const QString& url, QString* error);

} // namespace kalvoran
