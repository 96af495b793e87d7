#pragma once

#include "fair_slots.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

namespace kalvoran {

// Call once before any other function here; false when libsodium cannot start.
bool initialiseCrypto();

// argon2id cost. `Interactive` is libsodium's interactive limit (64 MiB); `Minimum` is only
// for tests, where hundreds of hashes must stay fast.
enum class PasswordCost { Interactive, Moderate, Minimum };

class PasswordHasher {
public:
    explicit PasswordHasher(PasswordCost cost);

    // Throws std::runtime_error when memory for the hash cannot be had.
    QString hash(const std::string& password);
    bool verify(const QString& storedHash, const std::string& password);
    // Spends the time of one verification, so that an unknown e-mail answers as slowly as
    // a wrong password.
    void verifyDummy(const std::string& password);

private:
    unsigned long long m_opsLimit;
    size_t m_memLimit;
    QString m_dummyHash;
    // Each hash takes up to 64 MiB: at most two at a time, whatever the number of workers, and
    // a burst of sign-ins is served in the order it arrived.
    std::unique_ptr<FairSlots> m_slots;
};

// Six decimal digits from the system's cryptographic random source.
std::string randomCode();

// 256 random bits as unpadded base64url text (43 characters).
std::string newToken();

// What is stored for a token: BLAKE2b-256 of it, as hex.
QString tokenHash(const std::string& token);

// Codes have only a million values, so their hash is keyed with a secret that stays out of
// the database: a copy of the database alone does not give them away.
class CodeHasher {
public:
    explicit CodeHasher(QByteArray key)
        : m_key(std::move(key))
    {
    }
    QString hash(const QString& userId, const QString& purpose, const std::string& code) const;

private:
    QByteArray m_key;
};

// Reads the 32-byte key file, creating it (owner-only) on first use.
bool loadOrCreateKey(const QString& path, QByteArray* key, QString* error);

// Compares two texts in time that does not depend on where they differ.
bool equalInConstantTime(const QString& a, const QString& b);

} // namespace kalvoran
