/*
 * Wraps libsodium for password hashes, short codes, tokens and the key file. Passwords get the
 * slow argon2id, run through two slots per hasher; tokens and codes get the fast BLAKE2b, codes
 * with a key because there are few enough to try them all. loadOrCreateKey() supplies such a key,
 * which CodeHasher takes when it is made.
 */
#include "secrets.h"

#include <QFile>

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvoran {

namespace {

    constexpr size_t keyBytes = 32;

    QString toHex(const unsigned char* data, size_t size)
    {
        std::string hex(size * 2 + 1, '\0');
        // sodium_bin2hex also writes a terminator, hence the extra byte, which the resize cuts
        // off: 16 bytes give 32 characters.
        sodium_bin2hex(hex.data(), hex.size(), data, size);
        hex.resize(size * 2);
        return QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size()));
    }

} // namespace

bool initialiseCrypto()
{
    // sodium_init gives 1 when it has already run, so a repeated call still returns true.
    return sodium_init() >= 0;
}

PasswordHasher::PasswordHasher(PasswordCost cost)
    : m_slots(std::make_unique<FairSlots>(2))
{
    switch (cost) {
    case PasswordCost::Interactive:
        m_opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
        m_memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
        break;
    case PasswordCost::Moderate:
        m_opsLimit = crypto_pwhash_OPSLIMIT_MODERATE;
        m_memLimit = crypto_pwhash_MEMLIMIT_MODERATE;
        break;
    case PasswordCost::Minimum:
        m_opsLimit = crypto_pwhash_OPSLIMIT_MIN;
        m_memLimit = crypto_pwhash_MEMLIMIT_MIN;
        break;
    }
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    // Comes last because hash() needs the slots and both limits. Hashing at the same cost makes
    // verifyDummy() work as hard as a check of any hash made here.
    m_dummyHash = hash(toHex(random, sizeof random).toStdString());
}

QString PasswordHasher::hash(const std::string& password)
{
    char out[crypto_pwhash_STRBYTES];
    const int result = [&] {
        // Held only while argon2 runs, so the slot is free again before a failure throws.
        const FairSlots::Held slot(*m_slots);
        return crypto_pwhash_str_alg(
            out, password.data(), password.size(), m_opsLimit, m_memLimit, crypto_pwhash_ALG_ARGON2ID13);
    }();
    if (result != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

bool PasswordHasher::verify(const QString& storedHash, const std::string& password)
{
    const QByteArray stored = storedHash.toLatin1();
    const FairSlots::Held slot(*m_slots);
    // Salt and cost are read from the stored text, so hashes made under another PasswordCost still
    // verify; a malformed one gives false.
    const int result = crypto_pwhash_str_verify(stored.constData(), password.data(), password.size());
    return result == 0;
}

void PasswordHasher::verifyDummy(const std::string& password)
{
    verify(m_dummyHash, password);
}

std::string randomCode()
{
    char code[8];
    // randombytes_uniform leaves out its upper bound and favours no value; 42 becomes 000042.
    std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(randombytes_uniform(1000000)));
    return code;
}

std::string newToken()
{
    unsigned char random[32];
    randombytes_buf(random, sizeof random);
    char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, random, sizeof random, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(random, sizeof random);
    return text;
}

QString tokenHash(const std::string& token)
{
    unsigned char digest[32];
    // Needs no key: the 256 random bits of a token from newToken() cannot be found by trying,
    // unlike a code. The same token gives the same hash each time.
    crypto_generichash(
        digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    return toHex(digest, sizeof digest);
}

QString CodeHasher::hash(const QString& userId, const QString& purpose, const std::string& code) const
{
    // User and purpose are hashed along, so a code does not match for another user or purpose. The
    // line feeds keep u1 with 2x apart from u12 with x.
    const QByteArray message = userId.toUtf8() + '\n' + purpose.toUtf8() + '\n' + QByteArray::fromStdString(code);
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(message.constData()),
        static_cast<unsigned long long>(message.size()), reinterpret_cast<const unsigned char*>(m_key.constData()),
        static_cast<size_t>(m_key.size()));
    return toHex(digest, sizeof digest);
}

bool loadOrCreateKey(const QString& path, QByteArray* key, QString* error)
{
    // Written whole under a temporary name, then linked into place: a second process that
    // starts at the same moment either wins or reads the finished key, never half of one.
    if (!QFile::exists(path)) {
        unsigned char random[keyBytes];
        randombytes_buf(random, sizeof random);
        const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".%1.new").arg(randombytes_random()));
        // O_EXCL refuses a file that is already there, and the mode makes the key owner-only from
        // the start.
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        const bool written = fd >= 0 && ::write(fd, random, sizeof random) == static_cast<ssize_t>(sizeof random);
        if (fd >= 0)
            ::close(fd);
        sodium_memzero(random, sizeof random);
        // link(), unlike rename(), does not replace an existing key. EEXIST means that another
        // process won, and its key is read below.
        const bool linked
            = written && (::link(temporary.constData(), QFile::encodeName(path).constData()) == 0 || errno == EEXIST);
        ::unlink(temporary.constData());
        if (!linked) {
            *error = QStringLiteral("could not create the key file %1").arg(path);
            return false;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("could not read the key file %1").arg(path);
        return false;
    }
    *key = file.readAll();
    // A wrong size is reported, not repaired: a fresh key would no longer match code hashes made
    // with the old one.
    if (key->size() != static_cast<qsizetype>(keyBytes)) {
        *error = QStringLiteral("the key file %1 is damaged; remove it (pending codes will stop working)").arg(path);
        return false;
    }
    return true;
}

bool equalInConstantTime(const QString& a, const QString& b)
{
    const QByteArray left = a.toLatin1();
    const QByteArray right = b.toLatin1();
    // sodium_memcmp reads the same number of bytes from both sides, so unequal lengths must be
    // ruled out first.
    return left.size() == right.size()
        && sodium_memcmp(left.constData(), right.constData(), static_cast<size_t>(left.size())) == 0;
}

} // namespace kalvoran
