/*
 * Holds the SQL for the users, codes and tokens tables; each method prepares a statement on the
 * database's connection and binds values in the order of its question marks. User look-ups share
 * one column list, which a single reader unpacks by position. Where requests may race, as in
 * spending a try or using up a code, one conditional statement does the check and the change
 * together, and the affected row count gives the answer. Hashes and times come from the caller, as
 * no clock is read here.
 */
#include "account_store.h"

#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QVariant>

namespace kalvoran {

namespace {

    // The order must match the indexes 0 to 8 in readUser, so a new column belongs at the end of
    // both. The "u." prefix obliges each query using the list to alias users as u, and keeps names
    // unambiguous in the join with tokens.
    const QString userColumns
        = QStringLiteral("u.id, u.email, u.email_key, u.display_name, u.password_hash, u.role, u.is_verified,"
                         " u.disabled_features, u.created_at");

    // Stores the list as one JSON array in a text column: an empty list becomes [] and a single
    // key becomes ["mock_tests"].
    QString featuresToText(const QStringList& features)
    {
        return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(features)).toJson(QJsonDocument::Compact));
    }

    // Text that is not a JSON array gives an empty list instead of an error, which means no
    // feature is disabled. Elements that are not strings are skipped.
    QStringList featuresFromText(const QString& text)
    {
        QStringList features;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        for (const auto& value : document.array()) {
            if (value.isString())
                features << value.toString();
        }
        return features;
    }

    // The query must already stand on a row. Values are taken by position, not by column name.
    UserRecord readUser(const QSqlQuery& query)
    {
        UserRecord user;
        user.id = query.value(0).toString();
        user.email = query.value(1).toString();
        user.emailKey = query.value(2).toString();
        user.displayName = query.value(3).toString();
        user.passwordHash = query.value(4).toString();
        user.role = query.value(5).toString();
        user.isVerified = query.value(6).toLongLong() != 0;
        user.disabledFeatures = featuresFromText(query.value(7).toString());
        user.createdAtMs = query.value(8).toLongLong();
        return user;
    }

    // Moves a freshly executed query to its first row and ignores further ones, which suits
    // look-ups by a unique value.
    std::optional<UserRecord> firstUser(QSqlQuery& query)
    {
        if (!query.next())
            return std::nullopt;
        return readUser(query);
    }

} // namespace

// The key is used as given, so the caller has to trim and lower-case it first.
std::optional<UserRecord> AccountStore::findUserByEmailKey(const QString& emailKey)
{
    QSqlQuery query(m_database.connection());
    // Only the constant column list is put into the text with arg; the value to search for goes
    // through the placeholder.
    query.prepare(QStringLiteral("SELECT %1 FROM users u WHERE u.email_key = ?").arg(userColumns));
    query.addBindValue(emailKey);
    execOrThrow(query, "finding a user by e-mail");
    return firstUser(query);
}

std::optional<UserRecord> AccountStore::findUserById(const QString& id)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("SELECT %1 FROM users u WHERE u.id = ?").arg(userColumns));
    query.addBindValue(id);
    execOrThrow(query, "finding a user");
    return firstUser(query);
}

std::vector<UserRecord> AccountStore::listUsers()
{
    QSqlQuery query(m_database.connection());
    // Has to be set before the query is prepared. The rows are read once from start to end, so Qt
    // need not keep earlier ones for going back.
    query.setForwardOnly(true);
    // Oldest accounts come first, and the key settles equal creation times so that the order stays
    // the same between calls.
    query.prepare(QStringLiteral("SELECT %1 FROM users u ORDER BY u.created_at, u.email_key").arg(userColumns));
    execOrThrow(query, "listing users");
    std::vector<UserRecord> users;
    while (query.next())
        users.push_back(readUser(query));
    return users;
}

int AccountStore::countUsersWithRole(const QString& role)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM users WHERE role = ?"));
    query.addBindValue(role);
    execOrThrow(query, "counting users");
    // COUNT(*) returns a row even when nobody has the role, so the 0 is only a fallback.
    return query.next() ? query.value(0).toInt() : 0;
}

bool AccountStore::insertUser(const UserRecord& user)
{
    QSqlQuery query(m_database.connection());
    query.prepare(
        QStringLiteral("INSERT INTO users (id, email, email_key, display_name, password_hash, role, is_verified,"
                       " disabled_features, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(user.id);
    query.addBindValue(user.email);
    query.addBindValue(user.emailKey);
    query.addBindValue(user.displayName);
    query.addBindValue(user.passwordHash);
    query.addBindValue(user.role);
    query.addBindValue(user.isVerified ? 1 : 0);
    query.addBindValue(featuresToText(user.disabledFeatures));
    query.addBindValue(user.createdAtMs);
    // Runs exec directly instead of execOrThrow, because a failure here may just mean a taken
    // address, which is reported as false.
    if (query.exec())
        return true;
    // A unique-key clash means the e-mail is taken; anything else is a real failure.
    if (findUserByEmailKey(user.emailKey))
        return false;
    // Runs the insert a second time with the same bound values. A lasting failure throws from
    // here; if the cause has passed, the user is now stored and true is correct.
    execOrThrow(query, "adding a user");
    return true;
}

// Leaves email_key alone, so the new address must lower-case to the key already stored. An id
// without a row changes nothing and raises no error, as with the other updates.
void AccountStore::updateProfile(const QString& userId, const QString& email, const QString& displayName)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("UPDATE users SET email = ?, display_name = ? WHERE id = ?"));
    query.addBindValue(email);
    query.addBindValue(displayName);
    query.addBindValue(userId);
    execOrThrow(query, "updating a profile");
}

void AccountStore::updatePasswordHash(const QString& userId, const QString& passwordHash)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"));
    query.addBindValue(passwordHash);
    query.addBindValue(userId);
    execOrThrow(query, "updating a password");
}

// Can be repeated without harm: an account that is already verified stays so.
void AccountStore::markVerified(const QString& userId)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("UPDATE users SET is_verified = 1 WHERE id = ?"));
    query.addBindValue(userId);
    execOrThrow(query, "verifying a user");
}

void AccountStore::updateRole(const QString& userId, const QString& role)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("UPDATE users SET role = ? WHERE id = ?"));
    query.addBindValue(role);
    query.addBindValue(userId);
    execOrThrow(query, "changing a role");
}

// Replaces the whole list and merges nothing, so callers pass the complete set.
void AccountStore::updateDisabledFeatures(const QString& userId, const QStringList& features)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("UPDATE users SET disabled_features = ? WHERE id = ?"));
    query.addBindValue(featuresToText(features));
    query.addBindValue(userId);
    execOrThrow(query, "changing features");
}

// Keeps one row for each user and purpose. The conflict clause depends on a unique constraint over
// that pair, and "excluded" names the row the insert tried to add. Resetting tries gives the new
// code its full number of guesses.
void AccountStore::putCode(const QString& userId, const QString& purpose, const QString& codeHash, qint64 expiresAtMs)
{
    QSqlQuery query(m_database.connection());
    query.prepare(
        QStringLiteral("INSERT INTO codes (user_id, purpose, code_hash, expires_at, tries) VALUES (?, ?, ?, ?, 0)"
                       " ON CONFLICT (user_id, purpose) DO UPDATE SET code_hash = excluded.code_hash,"
                       " expires_at = excluded.expires_at, tries = 0"));
    query.addBindValue(userId);
    query.addBindValue(purpose);
    query.addBindValue(codeHash);
    query.addBindValue(expiresAtMs);
    execOrThrow(query, "storing a code");
}

// Returns the row even if it has expired or has no tries left; judging that is up to the caller.
std::optional<CodeRecord> AccountStore::findCode(const QString& userId, const QString& purpose)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("SELECT code_hash, expires_at, tries FROM codes WHERE user_id = ? AND purpose = ?"));
    query.addBindValue(userId);
    query.addBindValue(purpose);
    execOrThrow(query, "finding a code");
    if (!query.next())
        return std::nullopt;
    return CodeRecord { query.value(0).toString(), query.value(1).toLongLong(), query.value(2).toInt() };
}

// Test and increment are one UPDATE, so two parallel guesses cannot both take the last try. With
// maxTries 5, a row at 4 goes to 5 and gives true; the next call matches no row and gives false,
// as does a missing code.
bool AccountStore::spendTry(const QString& userId, const QString& purpose, int maxTries)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("UPDATE codes SET tries = tries + 1 WHERE user_id = ? AND purpose = ? AND tries < ?"));
    query.addBindValue(userId);
    query.addBindValue(purpose);
    query.addBindValue(maxTries);
    execOrThrow(query, "counting a code try");
    return query.numRowsAffected() == 1;
}

// Matching the hash keeps a newer code alive if it replaced the checked one in the meantime. When
// two requests bring the same code, only one of them deletes the row and gets true.
bool AccountStore::consumeCode(const QString& userId, const QString& purpose, const QString& codeHash)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("DELETE FROM codes WHERE user_id = ? AND purpose = ? AND code_hash = ?"));
    query.addBindValue(userId);
    query.addBindValue(purpose);
    query.addBindValue(codeHash);
    execOrThrow(query, "using a code");
    return query.numRowsAffected() == 1;
}

// Removes whatever code is stored for the purpose, whichever hash it has; having none is fine.
void AccountStore::deleteCode(const QString& userId, const QString& purpose)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("DELETE FROM codes WHERE user_id = ? AND purpose = ?"));
    query.addBindValue(userId);
    query.addBindValue(purpose);
    execOrThrow(query, "removing a code");
}

// Adds a row without touching the user's others, so several sessions can exist side by side.
void AccountStore::insertToken(const QString& tokenHash, const QString& userId, qint64 expiresAtMs)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("INSERT INTO tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)"));
    query.addBindValue(tokenHash);
    query.addBindValue(userId);
    query.addBindValue(expiresAtMs);
    execOrThrow(query, "storing a token");
}

// A token expiring at 1000 works at 999 and is refused at 1000, the exact counterpart of the <= in
// deleteExpiredTokens. The user row is read anew on each call, so a changed role applies to
// sessions that are already open.
std::optional<UserRecord> AccountStore::findUserByToken(const QString& tokenHash, qint64 nowMs)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral(
        "SELECT %1 FROM tokens t JOIN users u ON u.id = t.user_id WHERE t.token_hash = ? AND t.expires_at > ?")
                      .arg(userColumns));
    query.addBindValue(tokenHash);
    query.addBindValue(nowMs);
    execOrThrow(query, "finding a session");
    return firstUser(query);
}

void AccountStore::deleteTokensOfUser(const QString& userId)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("DELETE FROM tokens WHERE user_id = ?"));
    query.addBindValue(userId);
    execOrThrow(query, "ending sessions");
}

// Housekeeping only: findUserByToken already ignores these rows, so running it late lets nobody
// in.
void AccountStore::deleteExpiredTokens(qint64 nowMs)
{
    QSqlQuery query(m_database.connection());
    query.prepare(QStringLiteral("DELETE FROM tokens WHERE expires_at <= ?"));
    query.addBindValue(nowMs);
    execOrThrow(query, "removing old sessions");
}

} // namespace kalvoran
