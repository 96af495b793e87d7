/*
 * Turns the program's arguments and environment variables into a CommandLine, or into an error
 * text for the first problem met. One table of options drives the lookup, the environment names,
 * the help text and the check of which option fits which command. parseCommandLine collects raw
 * texts by option name, fills gaps from the environment, then converts and checks them, so later
 * steps read one merged map. parseRelay handles the SMTP options and runs only for serving. A new
 * option needs a table row and, unless it is a limit, code that reads its value.
 */
#include "service_settings.h"

#include "http_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

#include <arpa/inet.h>

namespace kalvoran {

namespace {

    // Both stands for serving and create-admin alike. An option that does not fit the command is
    // an error on the command line, but is passed over when it comes from the environment.
    enum class Applies { Both, Serve, CreateAdmin };

    // One row per option. A row with `limit` set is parsed and stored generically through that
    // member pointer; the value of a row without it is read by name in parseCommandLine or
    // parseRelay.
    struct OptionInfo {
        const char* name;
        const char* valueName;
        const char* description;
        Applies applies;
        RateLimit AccountLimitSettings::*limit = nullptr; // set for a COUNT/MINUTES limit
    };

    // The pattern in parseLimit admits 7 digits for the count and 5 for the minutes, enough for
    // 1000000 and 7 * 24 * 60 = 10080. A bound with more digits needs a wider pattern too.
    constexpr int maxLimitCount = 1000000;
    constexpr int maxLimitMinutes = 7 * 24 * 60;

    // The order here is the order of the help text. Defaults written in a description are plain
    // text and must be changed together with the code that sets them; those of the limits are left
    // out because helpText appends the real values.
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
        { "mail-from", "address", "From of every message, as Name <address> or address; needed with --smtp-host",
            Applies::Serve },
        { "smtp-host", "name", "SMTP relay that delivers the outbox's messages (default: none, they stay there)",
            Applies::Serve },
        { "smtp-port", "number", "port of the relay (default 587, 465 with tls, 25 with none)", Applies::Serve },
        { "smtp-security", "mode", "starttls (default), tls, or none for a relay on loopback only", Applies::Serve },
        { "smtp-user", "name", "log in to the relay as this user", Applies::Serve },
        { "smtp-password-file", "file",
            "file holding the relay password (or KALVORAN_SERVICE_SMTP_PASSWORD; never on the command line)",
            Applies::Serve },
        { "smtp-ca-file", "file", "PEM certificates to trust for the relay instead of the system's", Applies::Serve },
        { "email", "address", "create-admin: e-mail of the new account", Applies::CreateAdmin },
        { "name", "text", "create-admin: display name of the new account", Applies::CreateAdmin },
        { "role", "role", "create-admin: superadmin (default) or admin", Applies::CreateAdmin },
    };

    // The match is exact and case-sensitive. Null means that no row has this name, so a name typed
    // by the user must be checked before the result is used.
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

    // Writes the form that parseLimit reads, so a default shown in the help can be typed back as a
    // value.
    QString limitText(const RateLimit& limit)
    {
        return QStringLiteral("%1/%2").arg(limit.count).arg(limit.windowMinutes);
    }

    // "10/15": at most 10 in 15 minutes.
    bool parseLimit(const QString& text, RateLimit* limit)
    {
        // The digit counts keep toInt from overflowing: the largest text that matches,
        // 9999999/99999, still fits an int. A sign, a space or a missing half fails to match.
        static const QRegularExpression shape(QStringLiteral("^(\\d{1,7})/(\\d{1,5})$"));
        const auto match = shape.match(text);
        if (!match.hasMatch())
            return false;
        const int count = match.captured(1).toInt();
        const int minutes = match.captured(2).toInt();
        // "0/15" and "10/10081" have the right shape but are refused here. *limit is written only
        // after this check, so a refused text leaves the previous value in place.
        if (count < 1 || count > maxLimitCount || minutes < 1 || minutes > maxLimitMinutes)
            return false;
        *limit = { count, minutes };
        return true;
    }

    CommandLine invalid(const QString& message)
    {
        // Starts from a fresh CommandLine, so settings that were filled in before the error do not
        // reach the caller.
        CommandLine result;
        result.command = Command::Invalid;
        result.error = message;
        return result;
    }

    // "Name <a@b.org>" or "a@b.org" → "a@b.org"; empty when it is neither.
    QString bareAddress(const QString& from)
    {
        // Group 1 holds the address of the form with angle brackets, group 2 that of the bare
        // form. The name before the bracket may only use printable ASCII.
        static const QRegularExpression shape(
            QStringLiteral("^(?:[\\x20-\\x7e]*<([^\\s<>@\"]+@[A-Za-z0-9.-]+)>|([^\\s<>@\"]+@[A-Za-z0-9.-]+))$"));
        const auto match = shape.match(from);
        if (!match.hasMatch() || match.captured(0).count(QLatin1Char('<')) > 1)
            return {};
        return match.hasCaptured(1) ? match.captured(1) : match.captured(2);
    }

    bool isHostNameOrAddress(const QString& host)
    {
        // Dotted IPv4 addresses also match this pattern, so only IPv6 needs inet_pton. It expects
        // no brackets: "::1" is accepted and "[::1]" is not, since SmtpRelay::url adds them
        // itself.
        static const QRegularExpression name(QStringLiteral(
            "^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
        const QByteArray text = host.toLatin1();
        unsigned char address[16];
        return name.match(host).hasMatch() || inet_pton(AF_INET6, text.constData(), address) == 1;
    }

    // A password in a file ends with at most one line break, which is not part of it.
    bool readPasswordFile(const QString& path, QString* password)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray content = file.readAll();
        // "secret\r\n" loses two bytes and "secret\n" one, while "secret\n\n" keeps its first line
        // break. Other white space stays part of the password.
        if (content.endsWith('\n'))
            content.chop(content.endsWith("\r\n") ? 2 : 1);
        *password = QString::fromUtf8(content);
        return true;
    }

    // Reads the relay's options; returns an error, or empty.
    QString parseRelay(
        const std::map<QString, QString>& values, const QProcessEnvironment& environment, ServiceSettings* settings)
    {
        // Looks in the merged map, so an option that came from the environment counts as given
        // too.
        const auto given = [&values](const char* name) { return values.count(QLatin1String(name)) > 0; };
        const auto value = [&values](const char* name) {
            const auto it = values.find(QLatin1String(name));
            return it == values.end() ? QString() : it->second;
        };
        // This variable has no row in the option table, so the general pass over the environment
        // does not pick it up and it has to be read here.
        const QString environmentPassword = environment.value(QStringLiteral("KALVORAN_SERVICE_SMTP_PASSWORD"));

        // Checked with or without a relay. When the option is absent, the default of
        // ServiceSettings::mailFrom stays.
        if (given("mail-from")) {
            settings->mailFrom = value("mail-from");
            if (bareAddress(settings->mailFrom).isEmpty())
                return QStringLiteral("--mail-from must be an address or Name <address>");
        }
        SmtpRelaySettings& relay = settings->relay;
        // The host has to be filled in before enabled() is asked. An absent option leaves it
        // empty.
        relay.host = value("smtp-host");
        if (!relay.enabled()) {
            // Relay options without a host are an error instead of being ignored. The message uses
            // the command-line spelling even when the value came from the environment.
            for (const char* name : { "smtp-port", "smtp-security", "smtp-user", "smtp-password-file", "smtp-ca-file" }) {
                if (given(name))
                    return QStringLiteral("--%1 needs --smtp-host").arg(QLatin1String(name));
            }
            if (!environmentPassword.isEmpty())
                return QStringLiteral("KALVORAN_SERVICE_SMTP_PASSWORD needs --smtp-host");
            return {};
        }
        if (!isHostNameOrAddress(relay.host))
            return QStringLiteral("--smtp-host must be a host name or an IP address");
        if (!given("mail-from"))
            return QStringLiteral("--smtp-host needs --mail-from, an address the relay accepts");
        // The relay gets the bare address for the SMTP envelope, while mailFrom keeps the display
        // name for the header.
        relay.from = bareAddress(settings->mailFrom);

        // Each mode also sets its usual port, so this must come before --smtp-port is read. With
        // "tls" alone the port is 465; with --smtp-port 2465 added, the 465 is overwritten.
        const QString security = given("smtp-security") ? value("smtp-security") : QStringLiteral("starttls");
        if (security == QLatin1String("starttls")) {
            relay.security = SmtpSecurity::StartTls;
            relay.port = 587;
        } else if (security == QLatin1String("tls")) {
            relay.security = SmtpSecurity::Tls;
            relay.port = 465;
        } else if (security == QLatin1String("none")) {
            relay.security = SmtpSecurity::None;
            relay.port = 25;
        } else {
            return QStringLiteral("--smtp-security must be starttls, tls or none");
        }
        // Mail in the clear would show its codes, and any password, to the network.
        if (relay.security == SmtpSecurity::None && !isLoopbackHost(relay.host.toStdString()))
            return QStringLiteral("--smtp-security none is only for a relay on loopback; use starttls or tls");
        if (given("smtp-port")) {
            bool ok = false;
            relay.port = value("smtp-port").toInt(&ok);
            // Zero is refused here, unlike for --port, because this is a port to connect to and
            // not one to listen on.
            if (!ok || relay.port < 1 || relay.port > 65535)
                return QStringLiteral("--smtp-port must be a number from 1 to 65535");
        }

        // A relative path is resolved against the current directory now, and an unreadable file is
        // reported at start instead of at the first delivery. Left empty, the path makes
        // SmtpRelay::deliver keep curl's default certificates.
        relay.caFile = given("smtp-ca-file") ? QDir(value("smtp-ca-file")).absolutePath() : QString();
        if (!relay.caFile.isEmpty() && !QFileInfo(relay.caFile).isReadable())
            return QStringLiteral("--smtp-ca-file %1 cannot be read").arg(relay.caFile);

        relay.user = value("smtp-user");
        if (given("smtp-password-file") && !environmentPassword.isEmpty())
            return QStringLiteral(
                "give the SMTP password once: KALVORAN_SERVICE_SMTP_PASSWORD or --smtp-password-file");
        // The check above leaves at most one source, so the file can overwrite this value without
        // hiding a password from the environment.
        relay.password = environmentPassword;
        if (given("smtp-password-file") && !readPasswordFile(value("smtp-password-file"), &relay.password))
            return QStringLiteral("--smtp-password-file %1 cannot be read").arg(value("smtp-password-file"));
        // User and password come both or not at all. An empty password file counts as no password,
        // so together with --smtp-user it ends in the second message.
        if (relay.user.isEmpty() != relay.password.isEmpty())
            return relay.user.isEmpty()
                ? QStringLiteral("an SMTP password needs --smtp-user")
                : QStringLiteral(
                    "--smtp-user needs a password: KALVORAN_SERVICE_SMTP_PASSWORD or --smtp-password-file");
        return {};
    }

} // namespace

// The three paths below are derived from dataDir at each call, so they follow it if it changes.
// With dataDir still empty they would point into the current directory.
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

// GenericDataLocation does not include the application's name, so the result does not depend on
// what QCoreApplication was told. The folder is only named here, not created.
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
        // Reads the default from a freshly made AccountLimitSettings, the same type that
        // ServiceSettings starts with, so help and behaviour agree.
        if (option.limit)
            description += QStringLiteral(" (default %1)").arg(limitText(AccountLimitSettings {}.*option.limit));
        // A long option gets its description on a line of its own.
        const QString column
            = left.size() <= 24 ? left.leftJustified(24) : left + QLatin1Char('\n') + QString(24, QLatin1Char(' '));
        text += column + QLatin1Char(' ') + description + QLatin1Char('\n');
    }
    text += QStringLiteral(
        "  --help                 show this text\n"
        "\n"
        "Every option but those of create-admin's account may instead be set in the environment,\n"
        "as KALVORAN_SERVICE_ and the option's name in capitals with _ for -\n"
        "(KALVORAN_SERVICE_DATA_DIR); the command line wins.\n"
        "\n"
        "A limit COUNT/MINUTES allows COUNT in MINUTES minutes, counted from the first;\n"
        "beyond it the service answers 429 Too Many Requests with Retry-After.\n"
        "\n"
        "Every message is written to the outbox first. With --smtp-host the service hands each\n"
        "one to that relay, verifying its certificate, and removes it once delivered; a failed\n"
        "delivery stays in the outbox and is tried again, waiting longer each time (up to an hour).\n");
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
        // Ends the parsing at once: later arguments go unchecked, but an error before this point
        // wins. In "--host --help" the second word is taken as the host and never gets here.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.command = Command::Help;
            return result;
        }
        if (!argument.startsWith(QLatin1String("--"))) {
            // The command is recognised only as the very first argument; any other word without
            // two dashes is an error, including one with a single dash.
            if (commandSeen || i != 0 || argument != QLatin1String("create-admin"))
                return invalid(QStringLiteral("unknown argument %1 (see --help)").arg(argument));
            result.command = Command::CreateAdmin;
            commandSeen = true;
            continue;
        }
        QString name = argument.mid(2);
        QString value;
        // Only the first '=' separates, so a value may contain more of them. "--port=" gives an
        // empty value, which the check after the merge refuses.
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        } else {
            if (i + 1 >= arguments.size())
                return invalid(QStringLiteral("--%1 needs a value").arg(name));
            // Takes the next argument whatever it looks like, even if it starts with dashes, and
            // moves the loop past it.
            value = arguments.at(++i);
        }
        const OptionInfo* option = findOption(name);
        // Must come before the test for unknown options, since the table has no such row and the
        // user would otherwise get only the general message. The text does not repeat the value.
        if (name == QLatin1String("smtp-password"))
            return invalid(QStringLiteral("--smtp-password would show to every user of the machine; use "
                                          "KALVORAN_SERVICE_SMTP_PASSWORD or --smtp-password-file"));
        if (!option)
            return invalid(QStringLiteral("unknown option --%1 (see --help)").arg(name));
        // The environment is merged after this loop, so a variable and an option of the same name
        // are not taken for a duplicate.
        if (values.count(name))
            return invalid(QStringLiteral("--%1 is given twice").arg(name));
        values[name] = value;
    }

    for (const OptionInfo& option : options) {
        // The account that create-admin makes is named on its command line only.
        if (option.applies == Applies::CreateAdmin)
            continue;
        // For create-admin only the options marked Both are taken from the environment. A
        // KALVORAN_SERVICE_PORT meant for the service therefore does not make create-admin fail in
        // the check below.
        const bool applies = option.applies == Applies::Both || result.command != Command::CreateAdmin;
        const QString name = QLatin1String(option.name);
        const QString value = environment.value(environmentName(option));
        if (applies && !values.count(name) && !value.isEmpty())
            values[name] = value;
    }

    // The map is sorted, so with several misplaced options the alphabetically first is reported.
    for (const auto& [name, value] : values) {
        // Cannot be null: each key in the map was found in the table or taken from it.
        const OptionInfo* option = findOption(name);
        // Apart from Both, the option and the command must agree on being create-admin. --email
        // while serving compares true with false and is refused, as is --port with create-admin.
        const bool fits = option->applies == Applies::Both
            || (option->applies == Applies::CreateAdmin) == (result.command == Command::CreateAdmin);
        if (!fits)
            return invalid(QStringLiteral("--%1 does not apply to %2")
                               .arg(name,
                                   result.command == Command::CreateAdmin ? QStringLiteral("create-admin")
                                                                          : QStringLiteral("serving")));
        // Only the command line can bring an empty value this far, because empty variables were
        // skipped above.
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
    // The defaults build on each other, so the order matters: data-dir, then downloads-dir, then
    // version-file. With only --data-dir /srv/k the others become /srv/k/downloads and
    // /srv/k/downloads/version.json; adding --downloads-dir /srv/d moves the last to
    // /srv/d/version.json.
    settings.dataDir
        = values.count(QStringLiteral("data-dir")) ? QDir(value("data-dir")).absolutePath() : defaultDataDir();
    settings.database = value("database");
    settings.downloadsDir = values.count(QStringLiteral("downloads-dir"))
        ? QDir(value("downloads-dir")).absolutePath()
        : QDir(settings.dataDir).filePath(QStringLiteral("downloads"));
    settings.versionFile = values.count(QStringLiteral("version-file"))
        ? QDir(value("version-file")).absolutePath()
        : QDir(settings.downloadsDir).filePath(QStringLiteral("version.json"));
    // Without the option the folder is looked for beside the program and not in the current
    // directory, so it does not matter where the service is started from.
    settings.assetsDir = values.count(QStringLiteral("assets-dir"))
        ? QDir(value("assets-dir")).absolutePath()
        : QDir(executableDir).filePath(QStringLiteral("data/assets/data"));
    settings.tlsCertificate = value("tls-cert");
    settings.tlsKey = value("tls-key");
    for (const OptionInfo& option : options) {
        const QString name = QLatin1String(option.name);
        // The member pointer selects the field to overwrite; a limit that was not given keeps its
        // default.
        if (option.limit && values.count(name) && !parseLimit(value(option.name), &(settings.limits.*option.limit)))
            return invalid(QStringLiteral("--%1 must be COUNT/MINUTES, such as 10/15, with COUNT from 1 to %2 and "
                                          "MINUTES from 1 to %3")
                               .arg(name)
                               .arg(maxLimitCount)
                               .arg(maxLimitMinutes));
    }
    if (settings.tlsCertificate.isEmpty() != settings.tlsKey.isEmpty())
        return invalid(QStringLiteral("--tls-cert and --tls-key go together"));
    // Only the scheme is checked here, and both spellings pass. An empty value selects the SQLite
    // file.
    if (!settings.database.isEmpty() && !settings.database.startsWith(QLatin1String("postgresql://"))
        && !settings.database.startsWith(QLatin1String("postgres://")))
        return invalid(QStringLiteral("--database must be a URL of the form postgresql://user@host:port/dbname"));

    // The relay password is looked up only for serving, so a variable left set for the service
    // cannot fail create-admin.
    if (result.command == Command::Serve) {
        const QString relayError = parseRelay(values, environment, &settings);
        if (!relayError.isEmpty())
            return invalid(relayError);
    }

    if (result.command == Command::CreateAdmin) {
        result.admin.email = value("email");
        result.admin.displayName = value("name");
        // Without --role the default from AdminAccountRequest, superadmin, stays and passes the
        // check below. That comparison is case-sensitive.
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
