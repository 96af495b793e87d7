#pragma once

#include <QString>
#include <QtGlobal>

namespace kalvoran {

enum class SmtpSecurity {
    None,     // plain SMTP; accepted only for a relay on loopback
    StartTls, // plain connection upgraded with STARTTLS before anything is sent
    Tls,      // TLS from the first byte (SMTPS)
};

// The relay that takes the outbox's messages on. An empty host keeps every message in the outbox.
struct SmtpRelaySettings {
    QString host;
    int port = 587;
    SmtpSecurity security = SmtpSecurity::StartTls;
    QString user;     // empty: no login
    QString password; // never from the command line
    QString caFile;   // PEM certificates trusted instead of the system's; empty: the system's
    QString from;     // envelope sender, the bare address of the From header

    bool enabled() const { return !host.isEmpty(); }
};

// How long a failed delivery waits: the first delay, doubled after each further failure up to
// the longest.
struct RetrySchedule {
    qint64 firstDelayMs = 30 * 1000;
    qint64 longestDelayMs = 60 * 60 * 1000;
};

} // namespace kalvoran
