/*
 * Sends one message per call to an SMTP relay with libcurl and sorts the result into sent, refused
 * for this message, or relay not usable now. The constructor prepares curl once per process; each
 * deliver() then builds its own handle from the unchanging settings, so no connection or state is
 * carried from one message to the next. During the blocking transfer curl calls back into
 * readUpload for the message bytes and into checkCancelled to learn whether to stop.
 */
#include "smtp_relay.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace kalvoran {

namespace {

    // Holds a reference, so the message must outlive the transfer; offset counts the bytes already
    // handed to curl.
    struct Upload {
        const QByteArray& data;
        qsizetype offset = 0;
    };

    // Curl calls this repeatedly. With 100 bytes left and room for 64 it returns 64, then 36, then
    // 0, which tells curl that the message is complete.
    size_t readUpload(char* buffer, size_t size, size_t count, void* userData)
    {
        auto* upload = static_cast<Upload*>(userData);
        const size_t left = static_cast<size_t>(upload->data.size() - upload->offset);
        const size_t n = std::min(size * count, left);
        std::memcpy(buffer, upload->data.constData() + upload->offset, n);
        upload->offset += static_cast<qsizetype>(n);
        return n;
    }

    // A non-zero result makes curl abort the transfer, so curl_easy_perform returns with an error.
    int checkCancelled(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
    }

    void initialiseCurl()
    {
        // Not safe to run alongside other threads' use of curl, so exactly once.
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    const char* securityName(SmtpSecurity security)
    {
        switch (security) {
        case SmtpSecurity::None:
            return "none";
        case SmtpSecurity::StartTls:
            return "starttls";
        case SmtpSecurity::Tls:
            return "tls";
        }
        return "";
    }

    struct CurlCleanup {
        void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

} // namespace

SmtpRelay::SmtpRelay(SmtpRelaySettings settings)
    : m_settings(std::move(settings))
{
    // Must happen before the first curl_easy_init, which would otherwise do the global set-up
    // itself.
    initialiseCurl();
}

QByteArray SmtpRelay::url() const
{
    // An IPv6 address goes in brackets; names and IPv4 addresses were checked when read.
    QString host = m_settings.host;
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const QString scheme = m_settings.security == SmtpSecurity::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    return QStringLiteral("%1://%2:%3").arg(scheme, host).arg(m_settings.port).toUtf8();
}

// The URL is built without user or password, so neither appears in this text.
QString SmtpRelay::description() const
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(url()), QLatin1String(securityName(m_settings.security)));
}

RelayOutcome SmtpRelay::deliver(
    const QByteArray& message, const QString& recipient, const std::atomic<bool>& cancelled) const
{
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        return { RelayOutcome::RelayFailed, QStringLiteral("libcurl could not start") };
    const QByteArray to = '<' + recipient.toUtf8() + '>';
    std::unique_ptr<curl_slist, CurlCleanup> recipients(curl_slist_append(nullptr, to.constData()));
    const QByteArray from = '<' + m_settings.from.toUtf8() + '>';
    const QByteArray address = url();
    const QByteArray user = m_settings.user.toUtf8();
    const QByteArray password = m_settings.password.toUtf8();
    const QByteArray caFile = m_settings.caFile.toUtf8();
    // Curl is given pointers to upload, recipients and errorText, not copies, so they are locals
    // that last for the whole blocking call.
    Upload upload { message };
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the transfer fail if the relay does not offer STARTTLS, instead of
    // going on in clear text. With smtps the connection is encrypted from the start.
    curl_easy_setopt(handle, CURLOPT_USE_SSL,
        m_settings.security == SmtpSecurity::None ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name in the URL.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    // Tells curl to send a mail; the body then comes from the read callback.
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    // Keeps curl from using signals for its timeouts, which is needed in a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 120L);
    // Curl calls checkCancelled only while progress reporting is switched on, so cancelling
    // depends on this 0.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancelled);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancelled);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_OK)
        return { RelayOutcome::Sent, {} };
    long reply = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply);
    const QString error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result));
    // The last reply decides. 550 gives Rejected; 451, or 0 when no reply came, gives RelayFailed.
    // A refused login such as 535 is also a 5xx, but it concerns the relay and not this message,
    // so it is excluded.
    const bool rejected = result != CURLE_LOGIN_DENIED && reply >= 500 && reply < 600;
    return { rejected ? RelayOutcome::Rejected : RelayOutcome::RelayFailed, error };
}

} // namespace kalvoran
