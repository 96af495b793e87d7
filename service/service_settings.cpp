#include "service_settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

namespace kalvoran {

namespace {

    enum class Applies { Both, Serve, CreateAdmin };

    struct OptionInfo {
        const char* name;
        const char* valueName;
        const char* description;
        Applies applies;
        RateLimit AccountLimitSettings::*limit = nullptr; // set for a COUNT/MINUTES limit
    };

    constexpr int maxLimitCount = 1000000;
    constexpr int maxLimitMinutes = 7 * 24 * 60;

    const OptionInfo options[] = {
        { "host", "address", "address to listen on (default 127.0.0.1)", Applies::Serve },
        { "port", "number", "port to listen on, 0 for any free port (default 8787)", Applies::Serve },
        { "data-dir", "folder",
            "database file, outbox/ and code key (default ~/.local/share/com.kalvoran/kalvoran_service)", Applies::Both },
        { "database", "url",
            "use PostgreSQL instead of the SQLite file: postgresql://user@host:port/dbname\n"
            "                        (the password comes from PGPASSWORD or ~/.pgpass)",
            Applies::Both },
        { "downloads-dir", "folder", "folder with official-papers/ and version.json (default {data-dir}/downloads)",
            Applies::Serve },
        { "version-file", "file", "the file served as /downloads/version.json (default {downloads-dir}/version.json)",
            Applies::Serve },
        { "assets-dir", "folder", "folder with questions_*.json (default data/assets/data beside the program)",
            Applies::Serve },
        { "tls-cert", "file", "PEM certificate; with --tls-key the service speaks HTTPS", Applies::Serve },
        { "tls-key", "file", "PEM private key for --tls-cert", Applies::Serve },
        { "sign-in-failures-per-account", "count/minutes", "failed sign-ins allowed per e-mail address", Applies::Serve,
            &AccountLimitSettings::signInFailuresPerAccount },
        { "sign-in-failures-per-address", "count/minutes", "failed sign-ins allowed per client address", Applies::Serve,
            &AccountLimitSettings::signInFailuresPerAddress },
        { "code-requests-per-email", "count/minutes", "e-mailed codes allowed per e-mail address", Applies::Serve,
            &AccountLimitSettings::codeRequestsPerEmail },
        { "code-requests-per-address", "count/minutes", "e-mailed codes allowed per client address", Applies::Serve,
            &AccountLimitSettings::codeRequestsPerAddress },
        { "registrations-per-address", "count/minutes", "sign-ups allowed per client address", Applies::Serve,
            &AccountLimitSettings::registrationsPerAddress },
        { "email", "address", "create-admin: e-mail of the new account", Applies::CreateAdmin },
        { "name", "text", "create-admin: display name of the new account", Applies::CreateAdmin },
        { "role", "role", "create-admin: superadmin (default) or admin", Applies::CreateAdmin },
    };

    const OptionInfo* findOption(const QString& name)
    {
        for (const OptionInfo& option : options) {
            if (name == QLatin1String(option.name))
                return &option;
        }
        return nullptr;
    }

    // --data-dir → KALVORAN_SERVICE_DATA_DIR
    QString environmentName(const OptionInfo& option)
    {
        return QStringLiteral("KALVORAN_SERVICE_")
            + QString::fromLatin1(option.name).toUpper().replace(QLatin1Char('-'), QLatin1Char('_'));
    }

    QString limitText(const RateLimit& limit)
    {
        return QStringLiteral("%1/%2").arg(limit.count).arg(limit.windowMinutes);
    }

    // "10/15": at most 10 in 15 minutes.
    bool parseLimit(const QString& text, RateLimit* limit)
    {
        static const QRegularExpression shape(QStringLiteral("^(\\d{1,7})/(\\d{1,5})$"));
        const auto match = shape.match(text);
        if (!match.hasMatch())
            return false;
        const int count = match.captured(1).toInt();
        const int minutes = match.captured(2).toInt();
        if (count < 1 || count > maxLimitCount || minutes < 1 || minutes > maxLimitMinutes)
            return false;
        *limit = { count, minutes };
        return true;
    }

    CommandLine invalid(const QString& message)
    {
        CommandLine result;
        result.command = Command::Invalid;
        result.error = message;
        return result;
    }

} // namespace

QString ServiceSettings::sqliteFile() const
{
    return QDir(dataDir).filePath(QStringLiteral("kalvoran_service.sqlite3"));
}

QString ServiceSettings::outboxDir() const
{
    return QDir(dataDir).filePath(QStringLiteral("outbox"));
}

QString ServiceSettings::keyFile() const
{
    return QDir(dataDir).filePath(QStringLiteral("code.key"));
}

QString defaultDataDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("com.kalvoran/kalvoran_service"));
}

QString helpText()
{
    QString text = QStringLiteral("Usage: kalvoran_service [options]\n"
                                  "       kalvoran_service create-admin --email ADDRESS --name TEXT [--role "
                                  "superadmin|admin] [--data-dir FOLDER | --database URL]\n"
                                  "\n"
                                  "The stand-in remote service of Veltrasa: accounts, generated exams and downloads.\n"
                                  "create-admin reads the new account's password from standard input.\n"
                                  "\n"
                                  "Options:\n");
    for (const OptionInfo& option : options) {
        const QString left
            = QStringLiteral("  --%1 %2").arg(QLatin1String(option.name), QString::fromLatin1(option.valueName).toUpper());
        QString description = QLatin1String(option.description);
        if (option.limit)
            description += QStringLiteral(" (default %1)").arg(limitText(AccountLimitSettings {}.*option.limit));
        // A long option gets its description on a line of its own.
        const QString column
            = left.size() <= 24 ? left.leftJustified(24) : left + QLatin1Char('\n') + QString(24, QLatin1Char(' '));
        text += column + QLatin1Char(' ') + description + QLatin1Char('\n');
    }
    text += QStringLiteral("  --help                 show this text\n"
                           "\n"
                           "Every option but those of create-admin's account may instead be set in the environment,\n"
                           "as KALVORAN_SERVICE_ and the option's name in capitals with _ for -\n"
                           "(KALVORAN_SERVICE_DATA_DIR); the command line wins.\n"
                           "\n"
                           "A limit COUNT/MINUTES allows COUNT in MINUTES minutes, counted from the first;\n"
                           "beyond it the service answers 429 Too Many Requests with Retry-After.\n");
    return text;
}

CommandLine parseCommandLine(
    const QStringList& arguments, const QString& executableDir, const QProcessEnvironment& environment)
{
    CommandLine result;
    std::map<QString, QString> values;
    bool commandSeen = false;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.command = Command::Help;
            return result;
        }
        if (!argument.startsWith(QLatin1String("--"))) {
            if (commandSeen || i != 0 || argument != QLatin1String("create-admin"))
                return invalid(QStringLiteral("unknown argument %1 (see --help)").arg(argument));
            result.command = Command::CreateAdmin;
            commandSeen = true;
            continue;
        }
        QString name = argument.mid(2);
        QString value;
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        } else {
            if (i + 1 >= arguments.size())
                return invalid(QStringLiteral("--%1 needs a value").arg(name));
            value = arguments.at(++i);
        }
        const OptionInfo* option = findOption(name);
        if (!option)
            return invalid(QStringLiteral("unknown option --%1 (see --help)").arg(name));
        if (values.count(name))
            return invalid(QStringLiteral("--%1 is given twice").arg(name));
        values[name] = value;
    }

    for (const OptionInfo& option : options) {
        // The account that create-admin makes is named on its command line only.
        if (option.applies == Applies::CreateAdmin)
            continue;
        const bool applies = option.applies == Applies::Both || result.command != Command::CreateAdmin;
        const QString name = QLatin1String(option.name);
        const QString value = environment.value(environmentName(option));
        if (applies && !values.count(name) && !value.isEmpty())
            values[name] = value;
    }

    for (const auto& [name, value] : values) {
        const OptionInfo* option = findOption(name);
        const bool fits = option->applies == Applies::Both
            || (option->applies == Applies::CreateAdmin) == (result.command == Command::CreateAdmin);
        if (!fits)
            return invalid(QStringLiteral("--%1 does not apply to %2")
                               .arg(name,
                                   result.command == Command::CreateAdmin ? QStringLiteral("create-admin")
                                                                          : QStringLiteral("serving")));
        if (value.isEmpty())
            return invalid(QStringLiteral("--%1 needs a value").arg(name));
    }
    const auto value = [&values](const char* name) {
        const auto it = values.find(QLatin1String(name));
        return it == values.end() ? QString() : it->second;
    };

    ServiceSettings& settings = result.settings;
    if (values.count(QStringLiteral("host")))
        settings.host = value("host");
    if (values.count(QStringLiteral("port"))) {
        bool ok = false;
        const int port = value("port").toInt(&ok);
        if (!ok || port < 0 || port > 65535)
            return invalid(QStringLiteral("--port must be a number from 0 to 65535"));
        settings.port = port;
    }
    settings.dataDir
        = values.count(QStringLiteral("data-dir")) ? QDir(value("data-dir")).absolutePath() : defaultDataDir();
    settings.database = value("database");
    settings.downloadsDir = values.count(QStringLiteral("downloads-dir"))
        ? QDir(value("downloads-dir")).absolutePath()
        : QDir(settings.dataDir).filePath(QStringLiteral("downloads"));
    settings.versionFile = values.count(QStringLiteral("version-file"))
        ? QDir(value("version-file")).absolutePath()
        : QDir(settings.downloadsDir).filePath(QStringLiteral("version.json"));
    settings.assetsDir = values.count(QStringLiteral("assets-dir"))
        ? QDir(value("assets-dir")).absolutePath()
        : QDir(executableDir).filePath(QStringLiteral("data/assets/data"));
    settings.tlsCertificate = value("tls-cert");
    settings.tlsKey = value("tls-key");
    for (const OptionInfo& option : options) {
        const QString name = QLatin1String(option.name);
        if (option.limit && values.count(name) && !parseLimit(value(option.name), &(settings.limits.*option.limit)))
            return invalid(QStringLiteral("--%1 must be COUNT/MINUTES, such as 10/15, with COUNT from 1 to %2 and "
                                          "MINUTES from 1 to %3")
                               .arg(name)
                               .arg(maxLimitCount)
                               .arg(maxLimitMinutes));
    }
    if (settings.tlsCertificate.isEmpty() != settings.tlsKey.isEmpty())
        return invalid(QStringLiteral("--tls-cert and --tls-key go together"));
    if (!settings.database.isEmpty() && !settings.database.startsWith(QLatin1String("postgresql://"))
        && !settings.database.startsWith(QLatin1String("postgres://")))
        return invalid(QStringLiteral("--database must be a URL of the form postgresql://user@host:port/dbname"));

    if (result.command == Command::CreateAdmin) {
        result.admin.email = value("email");
        result.admin.displayName = value("name");
        if (values.count(QStringLiteral("role")))
            result.admin.role = value("role");
        if (result.admin.email.isEmpty() || result.admin.displayName.isEmpty())
            return invalid(QStringLiteral("create-admin needs --email and --name"));
        if (result.admin.role != QLatin1String("superadmin") && result.admin.role != QLatin1String("admin"))
            return invalid(QStringLiteral("--role must be superadmin or admin"));
    }
    return result;
}

} // namespace kalvoran
