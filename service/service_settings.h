#pragma once

#include "account_limits.h"
#include "mail_relay_settings.h"
#include "secrets.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kalvoran {

struct ServiceSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 8787;  // 0 picks a free port
    QString dataDir;  // database file, outbox, code key
    QString database; // a PostgreSQL URL; empty: the SQLite file in dataDir
    QString downloadsDir;
    QString versionFile;
    QString assetsDir; // folder with questions_*.json
    QString tlsCertificate;
    QString tlsKey;
    AccountLimitSettings limits;
    QString mailFrom = QStringLiteral("Veltrasa <no-reply@veltrasa.invalid>"); // the From header
    SmtpRelaySettings relay;
    // Not a command-line option: tests shorten the waits after a failed delivery.
    RetrySchedule retry;
    // Not a command-line option: tests lower it so that hundreds of hashes stay fast.
    PasswordCost passwordCost = PasswordCost::Interactive;

    QString sqliteFile() const;
    QString outboxDir() const;
    QString keyFile() const;
};

struct AdminAccountRequest {
    QString email;
    QString displayName;
    QString role = QStringLiteral("superadmin");
};

enum class Command { Serve, CreateAdmin, Help, Invalid };

struct CommandLine {
    Command command = Command::Serve;
    ServiceSettings settings;
    AdminAccountRequest admin;
    QString error; // set for Command::Invalid
};

// `arguments` without the program name. An option that the command line leaves out may come from
// `environment` as KALVORAN_SERVICE_<OPTION> (a service manager's environment file); empty values
// count as unset. Remaining defaults are filled in from `executableDir`.
CommandLine parseCommandLine(const QStringList& arguments, const QString& executableDir,
    const QProcessEnvironment& environment = QProcessEnvironment());

QString helpText();

// ~/.local/share/com.kalvoran/kalvoran_service on Linux.
QString defaultDataDir();

} // namespace kalvoran
