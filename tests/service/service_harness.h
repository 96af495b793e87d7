#pragma once

#include "service_app.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// Compares two JSON values by their text, which QCOMPARE can print.
#define COMPARE_JSON(actual, expected)                                                                                 \
    QCOMPARE(QString::fromStdString(nlohmann::ordered_json(actual).dump()),                                            \
        QString::fromStdString(nlohmann::ordered_json(expected).dump()))

// One HTTP reply as it came off the wire.
struct HttpReply {
    int status = 0;                       // 0: no reply at all
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    nlohmann::ordered_json json() const;
    QString detail() const; // the "detail" text, or empty
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Sends `request` as written over a new loopback connection and reads the reply until the
// server closes it.
HttpReply sendRaw(quint16 port, const QByteArray& request);

// Builds a request with Host, Content-Length and Connection: close.
QByteArray buildRequest(
    const QByteArray& method, const QByteArray& target, const QByteArray& body, const HeaderList& headers);

QStringList keysOf(const nlohmann::ordered_json& object);
QString text(const nlohmann::ordered_json& value);

// The service in-process on a free loopback port, over a temporary data folder, a clock the
// test moves by hand and the cheapest password hashing. With VELTRASA_TEST_POSTGRES_URL set
// (tests/service/with-postgres does it) each harness gets a new PostgreSQL schema instead of
// the SQLite file.
class ServiceHarness {
public:
    struct Options {
        QString assetsDir;
        QString downloadsDir;
        QString versionFile;
        QString tlsCertificate;
        QString tlsKey;
        // Every test client is 127.0.0.1 and some send hundreds of requests to one service; the
        // tests of the limits set their own.
        kalvoran::AccountLimitSettings limits = roomyLimits();
        QString mailFrom; // empty: the service's default
        kalvoran::SmtpRelaySettings relay;
        kalvoran::RetrySchedule retry;
    };

    static kalvoran::AccountLimitSettings roomyLimits();

    static constexpr qint64 startTimeMs = 1772704800000; // 2026-03-05T10:00:00Z

    ServiceHarness();
    explicit ServiceHarness(Options options);
    ~ServiceHarness();

    bool start();
    void stop();
    const QString& errorText() const { return m_error; }
    quint16 port() const;
    const kalvoran::ServiceSettings& settings() const { return m_settings; }
    QString dataDir() const { return m_dir.path(); }
    bool usesPostgres() const { return !m_postgresSchema.isEmpty(); }

    void advanceClock(qint64 ms) { m_clock->fetch_add(ms); }

    HttpReply request(const QByteArray& method, const QByteArray& target, const QByteArray& body = {},
        const HeaderList& headers = {}) const;
    HttpReply get(const QByteArray& target, const QString& token = {}) const;
    HttpReply post(const QByteArray& target, const nlohmann::ordered_json& body, const QString& token = {}) const;
    HttpReply postEmpty(const QByteArray& target, const QString& token) const;
    HttpReply patch(const QByteArray& target, const nlohmann::ordered_json& body, const QString& token) const;

    QStringList outboxFiles() const; // newest last
    std::optional<std::string> latestCodeFor(const QString& email) const;
    QStringList logLines() const;
    // Log lines holding `fragment`, counted once the log has held still for a moment: a request's
    // line is written just after its reply, so a client may see the reply first.
    int settledLogCount(const QString& fragment) const;

    // Shortcuts through the public routes; each fails the calling test when a step fails.
    QString registerAndVerify(
        const QString& email, const QString& password, const QString& name = QStringLiteral("Test Student"));
    QString login(const QString& email, const QString& password);
    // A verified admin or superadmin made the way the operator makes one.
    QString createAdmin(
        const QString& email, const QString& role, const QString& password = QStringLiteral("admin-pass-1"));

private:
    bool preparePostgres();
    void dropPostgres();

    Options m_options;
    QTemporaryDir m_dir;
    kalvoran::ServiceSettings m_settings;
    std::shared_ptr<std::atomic<qint64>> m_clock;
    std::unique_ptr<kalvoran::ServiceApp> m_app;
    QString m_error;
    QString m_postgresSchema;
    mutable std::mutex m_logMutex;
    std::shared_ptr<QStringList> m_log;
};

// The messages in a service's outbox folder, oldest first, and the code of the newest message to
// `email`.
QStringList outboxFilesIn(const QString& outboxDir);
std::optional<std::string> latestCodeIn(const QString& outboxDir, const QString& email);

// Percent-encodes an e-mail as one path segment, the way the app does.
QByteArray emailSegment(const QString& email);
