#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>

// The service program as a child process on a free loopback port. Its output goes to a log file,
// never into a pipe that nobody reads: a full pipe would stall every request the service logs.
class ServiceProcess {
public:
    ServiceProcess(const QString& program, const QStringList& arguments)
    {
        m_process.setProgram(program);
        m_process.setArguments(QStringList { QStringLiteral("--port"), QStringLiteral("0") } + arguments);
        m_process.setStandardOutputFile(m_log.filePath(QStringLiteral("service.log")));
        m_process.setStandardErrorFile(m_log.filePath(QStringLiteral("service.log")), QIODevice::Append);
    }
    ~ServiceProcess() { kill(); }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // Waits for the line that names the port; returns what went wrong, or nothing.
    QString start()
    {
        m_process.start();
        static const QRegularExpression listening(QStringLiteral("listening on https?://127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            const QString output = log();
            const auto match = listening.match(output);
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return {};
            }
            if (m_process.waitForFinished(20))
                return QStringLiteral("the service did not start: %1").arg(output.trimmed());
        }
        return QStringLiteral("the service did not start within 30 s");
    }

    QString log() const
    {
        QFile file(m_log.filePath(QStringLiteral("service.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGKILL);
            m_process.waitForFinished();
        }
    }

    // Every client of a trial or a load run comes from 127.0.0.1, so the limits per client
    // address are lifted; those per e-mail stay.
    static QStringList oneAddressForEveryone()
    {
        return { QStringLiteral("--sign-in-failures-per-address"), QStringLiteral("1000000/1"),
            QStringLiteral("--code-requests-per-address"), QStringLiteral("1000000/1"),
            QStringLiteral("--registrations-per-address"), QStringLiteral("1000000/1") };
    }

    qint64 pid() const { return m_process.processId(); }
    quint16 port() const { return m_port; }

private:
    QTemporaryDir m_log;
    QProcess m_process;
    quint16 m_port = 0;
};
