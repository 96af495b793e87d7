#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalvoran {

class Database;

struct UserRecord {
    QString id;
    QString email;    // as the user wrote it
    QString emailKey; // lower-cased, for look-ups and uniqueness
    QString displayName;
    QString passwordHash;
    QString role; // "student", "admin" or "superadmin"
    bool isVerified = false;
    QStringList disabledFeatures;
    qint64 createdAtMs = 0;
};

struct CodeRecord {
    QString codeHash;
    qint64 expiresAtMs = 0;
    int tries = 0;
};

// Every statement of the account data, always with bound values. Works on SQLite and
// PostgreSQL alike. Throws StoreError when the database fails.
class AccountStore {
public:
    explicit AccountStore(Database& database)
        : m_database(database)
    {
    }

    std::optional<UserRecord> findUserByEmailKey(const QString& emailKey);
    std::optional<UserRecord> findUserById(const QString& id);
    std::vector<UserRecord> listUsers();
    int countUsersWithRole(const QString& role);

    // False when the e-mail is already taken.
    bool insertUser(const UserRecord& user);
    void updateProfile(const QString& userId, const QString& email, const QString& displayName);
    void updatePasswordHash(const QString& userId, const QString& passwordHash);
    void markVerified(const QString& userId);
    void updateRole(const QString& userId, const QString& role);
    void updateDisabledFeatures(const QString& userId, const QStringList& features);

    // A new code replaces the previous one of the same purpose, with its tries reset.
    void putCode(const QString& userId, const QString& purpose, const QString& codeHash, qint64 expiresAtMs);
    std::optional<CodeRecord> findCode(const QString& userId, const QString& purpose);
    // Counts one try unless `maxTries` were already used; false when none is left.
    bool spendTry(const QString& userId, const QString& purpose, int maxTries);
    // Removes the code only if it is still the one with `codeHash`; false when another
    // request got there first.
    bool consumeCode(const QString& userId, const QString& purpose, const QString& codeHash);
    void deleteCode(const QString& userId, const QString& purpose);

    void insertToken(const QString& tokenHash, const QString& userId, qint64 expiresAtMs);
    std::optional<UserRecord> findUserByToken(const QString& tokenHash, qint64 nowMs);
    void deleteTokensOfUser(const QString& userId);
    void deleteExpiredTokens(qint64 nowMs);

private:
    Database& m_database;
};

} // namespace kalvoran
