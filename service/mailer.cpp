/*
 * Formats mail messages, stores them as files in the outbox folder, and reads the recipient back
 * out of a stored message. send() takes the time once and uses it for the file name, the Date
 * header and the message ID. It writes the complete text under a hidden temporary name and renames
 * it, and only then calls the hook. The atomic counter is the one member that send() itself
 * changes.
 */
#include "mailer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvoran {

namespace {

    QString randomHex(int bytes)
    {
        QByteArray random(bytes, '\0');
        randombytes_buf(random.data(), static_cast<size_t>(random.size()));
        return QString::fromLatin1(random.toHex());
    }

    // O_EXCL makes the call fail if the name exists, so no file is overwritten. The mode admits
    // the owner alone from the moment of creation.
    bool writeNewFile(const QString& path, const QByteArray& content)
    {
        const QByteArray nativePath = QFile::encodeName(path);
        const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return false;
        qsizetype written = 0;
        // One write may take only part of the data, so go on from where it stopped. Zero counts as
        // failure too, or the loop might never end.
        while (written < content.size()) {
            const ssize_t n = ::write(fd, content.constData() + written, static_cast<size_t>(content.size() - written));
            if (n <= 0) {
                ::close(fd);
                ::unlink(nativePath.constData());
                return false;
            }
            written += n;
        }
        // Some file systems report a write error only on close, so its result counts.
        return ::close(fd) == 0;
    }

} // namespace

QByteArray formatMessage(const MailMessage& message, const QString& from, qint64 nowMs, const QString& messageId)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC);
    // The C locale keeps day and month names in English, as mail headers require, and UTC agrees
    // with the fixed +0000.
    const QString date
        = QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + QStringLiteral(" +0000");
    QString text;
    text += QStringLiteral("From: %1\r\n").arg(from);
    text += QStringLiteral("To: <%1>\r\n").arg(message.to);
    text += QStringLiteral("Subject: %1\r\n").arg(message.subject);
    text += QStringLiteral("Date: %1\r\n").arg(date);
    text += QStringLiteral("Message-ID: <%1>\r\n").arg(messageId);
    text += QStringLiteral("MIME-Version: 1.0\r\n");
    text += QStringLiteral("Content-Type: text/plain; charset=utf-8\r\n");
    text += QStringLiteral("Content-Transfer-Encoding: 8bit\r\n");
    text += QStringLiteral("\r\n");
    QString body = message.body;
    // Reduce to bare \n first, or a CRLF already in the body would become \r\r\n.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    text += body;
    if (!text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    return text.toUtf8();
}

OutboxMailer::OutboxMailer(QString folder, QString from, Clock clock)
    : m_folder(std::move(folder))
    , m_from(std::move(from))
    , m_clock(std::move(clock))
{
}

bool OutboxMailer::send(const MailMessage& message)
{
    if (!QDir(m_folder).exists()) {
        if (!QDir().mkpath(m_folder))
            return false;
        // Only a folder created here gets these permissions; an existing one keeps its own.
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Names sort in sending order: time, then a counter for messages within one millisecond.
    const qint64 now = m_clock();
    const QString stamp = QDateTime::fromMSecsSinceEpoch(now, Qt::UTC).toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // Padded to six digits so that names sort as text: 7 gives "000007". After 999999 it starts
    // again at zero.
    const QString sequence = QStringLiteral("%1").arg(m_sequence.fetch_add(1) % 1000000, 6, 10, QLatin1Char('0'));
    // The counter restarts with the process; the random part still keeps names apart.
    const QString unique = randomHex(8);
    const QString name = stamp + QLatin1Char('-') + sequence + QLatin1Char('-') + unique + QStringLiteral(".eml");
    // In the same folder, so the rename stays within one file system and is atomic.
    const QString temporary = m_folder + QStringLiteral("/.") + name + QStringLiteral(".part");
    const QString messageId
        = unique + QLatin1Char('.') + QString::number(now) + QStringLiteral("@kalvoran-service.invalid");

    if (!writeNewFile(temporary, formatMessage(message, m_from, now, messageId)))
        return false;
    if (::rename(
            QFile::encodeName(temporary).constData(), QFile::encodeName(m_folder + QLatin1Char('/') + name).constData())
        != 0) {
        QFile::remove(temporary);
        return false;
    }
    if (m_written)
        m_written();
    return true;
}

QString recipientOf(const QByteArray& message)
{
    // Only the header block is searched, so a similar line in the body is not taken. Without a
    // blank line nothing is searched and the result is empty.
    const qsizetype headerEnd = message.indexOf("\r\n\r\n");
    for (const QByteArray& line : message.left(headerEnd < 0 ? 0 : headerEnd).split('\n')) {
        const QByteArray field = line.trimmed();
        if (field.startsWith("To: <") && field.endsWith('>'))
            return QString::fromUtf8(field.mid(5, field.size() - 6));
    }
    return {};
}

} // namespace kalvoran
