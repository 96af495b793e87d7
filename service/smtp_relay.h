#pragma once

#include "mail_relay_settings.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace kalvoran {

struct RelayOutcome {
    enum Kind {
        Sent,
        Rejected,   // the relay refused this message (a 5xx reply): others may still pass
        RelayFailed // no connection, no TLS, login refused, a temporary reply: nothing passes now
    };
    Kind kind = RelayFailed;
    QString error; // curl's description; never holds the password
};

// Hands one finished message to the SMTP relay through libcurl, verifying its certificate.
class SmtpRelay {
public:
    explicit SmtpRelay(SmtpRelaySettings settings);

    // Blocks until the relay answers; gives up soon after `cancelled` becomes true.
    RelayOutcome deliver(const QByteArray& message, const QString& recipient, const std::atomic<bool>& cancelled) const;

    // "smtp://mail.example.org:587 (starttls)", for logs.
    QString description() const;

private:
    QByteArray url() const;

    SmtpRelaySettings m_settings;
};

} // namespace kalvoran
