#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where a page's load stands: running, done, or failed with the text the page shows beside its
// "Try again". A page binds LoadStatePane to it and its content to `ready`.
class LoadState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a page's model")
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    enum Status { Loading, Ready, Failed };
    Q_ENUM(Status)

    explicit LoadState(QObject* parent = nullptr);

    Status status() const { return m_status; }
    bool ready() const { return m_status == Ready; }
    QString errorText() const { return m_errorText; }

    void begin();
    void succeed();
    void fail(const QString& errorText);

signals:
    void statusChanged();
    void readyChanged();
    void errorTextChanged();

private:
    void change(Status status, const QString& errorText);

    Status m_status = Loading;
    QString m_errorText;
};
