#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <csignal>

// The service program as a child process on a free loopback port.
class ServiceProcess {
public:
    ServiceProcess(const QString& program, const QStringList& arguments)
    {
        m_process.setProgram(program);
        m_process.setArguments(QStringList { QStringLiteral("--port"), QStringLiteral("0") } + arguments);
    }
    ~ServiceProcess() { kill(); }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // Waits for the line that names the port; returns what went wrong, or nothing.
    QString start()
    {
        m_process.start();
        static const QRegularExpression listening(QStringLiteral("listening on https?://127\\.0\\.0\\.1:(\\d+)"));
        QByteArray output;
        while (m_process.waitForReadyRead(30000)) {
            output += m_process.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return {};
            }
        }
        m_process.waitForFinished(5000);
        return QStringLiteral("the service did not start: %1")
            .arg(QString::fromUtf8(m_process.readAllStandardError()).trimmed());
    }

    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGKILL);
            m_process.waitForFinished();
        }
    }

    qint64 pid() const { return m_process.processId(); }
    quint16 port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};
