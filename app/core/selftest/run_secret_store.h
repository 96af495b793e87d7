#pragma once

#include "data/datasources/local/secret_store.h"

#include <QHash>

// Secrets kept in memory for this run only, so that a self-test never reads or writes the
// system's credential store.
class RunSecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> readSecret(QString key) override
    {
        const auto found = m_secrets.constFind(key);
        co_return found == m_secrets.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    QCoro::Task<void> writeSecret(QString key, QString secret) override
    {
        m_secrets.insert(key, secret);
        co_return;
    }
    QCoro::Task<void> removeSecret(QString key) override
    {
        m_secrets.remove(key);
        co_return;
    }

private:
    QHash<QString, QString> m_secrets;
};
