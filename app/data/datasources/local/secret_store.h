#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

class SecretStoreError : public std::runtime_error {
public:
    explicit SecretStoreError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// Where secrets live: the operating system's credential store in the app, memory in tests.
// Secrets never go to the preferences file.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret under `key`, or none when there is no such entry. Throws SecretStoreError when
    // the credential store cannot be used (none on this system, access refused, …).
    virtual QCoro::Task<std::optional<QString>> readSecret(QString key) = 0;
    // Throws SecretStoreError when the secret could not be stored.
    virtual QCoro::Task<void> writeSecret(QString key, QString secret) = 0;
    // Removing an entry that does not exist succeeds. Throws SecretStoreError otherwise.
    virtual QCoro::Task<void> removeSecret(QString key) = 0;
};
