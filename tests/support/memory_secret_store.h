/*
 * Keeps secrets in a public hash that a test can fill or inspect. Each operation runs `check()`
 * before touching the hash, so a failed one changes no secret, and its exception surfaces where
 * the task is awaited.
 */
#pragma once

#include "data/datasources/local/secret_store.h"

#include <QHash>

namespace TestSupport {

// Secrets in memory. With `available` false it behaves like a system without a credential
// store: every operation fails.
class MemorySecretStore final : public SecretStore {
public:
    bool available = true;
    QHash<QString, QString> secrets;
    int reads = 0;
    int writes = 0;

    QCoro::Task<std::optional<QString>> readSecret(QString key) override
    {
        // Counted before the check, so failed attempts count too.
        ++reads;
        check();
        const auto it = secrets.constFind(key);
        // An unknown key gives no value, unlike a stored empty string.
        co_return it == secrets.cend() ? std::nullopt : std::optional<QString>(*it);
    }

    QCoro::Task<void> writeSecret(QString key, QString secret) override
    {
        ++writes;
        check();
        secrets.insert(key, secret);
        co_return;
    }

    QCoro::Task<void> removeSecret(QString key) override
    {
        check();
        secrets.remove(key);
        co_return;
    }

private:
    void check() const
    {
        if (!available)
            throw SecretStoreError(QStringLiteral("No credential store on this system"));
    }
};

} // namespace TestSupport
