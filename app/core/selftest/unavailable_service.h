#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// Stands in, on 127.0.0.1, for every remote service the app talks to (accounts, exams, updates)
// and answers every request "503 Service Unavailable", so that pages reach their failed or
// offline states honestly and nothing leaves the machine. It keeps its port for as long as it
// lives, so that nothing else can take it meanwhile.
class UnavailableService : public QObject {
public:
    explicit UnavailableService(QObject* parent = nullptr);

    // False when no loopback port could be opened.
    bool isListening() const { return m_server.isListening(); }
    // "http://127.0.0.1:<port>"
    QString origin() const;

private:
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
};
