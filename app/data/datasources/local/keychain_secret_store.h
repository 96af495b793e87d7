#pragma once

#include "data/datasources/local/secret_store.h"

// The system's credential store through QtKeychain (Secret Service or KWallet on Linux, the
// Credential Manager on Windows). It never falls back to a file in the clear.
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("Veltrasa"));

    QCoro::Task<std::optional<QString>> readSecret(QString key) override;
    QCoro::Task<void> writeSecret(QString key, QString secret) override;
    QCoro::Task<void> removeSecret(QString key) override;

private:
    QString m_service;
};
