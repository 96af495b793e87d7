/*
 * Keeps the signed-in user in memory and in two stores: the record in the preferences, the token
 * in the credential store. A login or a verified code goes through signIn(), which sets the user,
 * waits for persist() and then calls announce(). Another sign-in or sign-out can run during a
 * co_await, so the restore, the sign-in and the storing compare m_generation and a weak self
 * pointer before they go on. The account operations pass to the client, some after requireUser()
 * has supplied the token or email.
 */
#include "core/providers/auth_provider.h"

#include "app_settings.h"
#include "core/di/service_locator.h"
#include "core/providers/app_messages.h"
#include "core/providers/stored_session.h"
#include "core/utils/detached_task.h"
#include "data/datasources/local/keychain_secret_store.h"
#include "data/datasources/local/preferences_store.h"
#include "data/log_categories.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <stdexcept>

namespace {

// Returns a reference, so that setInstance() can assign the pointer that instance() later reads.
AuthProvider*& installedProvider()
{
    static AuthProvider* provider = nullptr;
    return provider;
}

bool& instanceMade()
{
    static bool made = false;
    return made;
}

// Thrown by requireUser() inside the coroutines that call it, so the caller meets it when awaiting
// the task, and no request is made.
class NotSignedIn : public std::runtime_error {
public:
    NotSignedIn()
        : std::runtime_error("You are not signed in.")
    {
    }
};

} // namespace

// Owns the client alone and shares both stores. Nothing is read yet: the restore starts with
// restoreSession(), which instance() calls.
AuthProvider::AuthProvider(std::unique_ptr<AuthApiClient> client, std::shared_ptr<PreferencesStore> store,
    std::shared_ptr<SecretStore> secrets, QObject* parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_store(std::move(store))
    , m_secrets(std::move(secrets))
{
}

AuthProvider::~AuthProvider() = default;

AuthProvider* AuthProvider::instance()
{
    static AuthProvider* provider = [] {
        // Set before the lookup, so that a later setInstance() throws instead of leaving two
        // providers in use.
        instanceMade() = true;
        AuthProvider* made = installedProvider();
        if (!made) {
            made = new AuthProvider(std::make_unique<AuthApiClient>(QString::fromUtf8(AppSettings::serviceOrigin)),
                PreferencesStore::forFile(ServiceLocator::paths().preferencesFile),
                std::make_shared<KeychainSecretStore>(), QCoreApplication::instance());
        }
        // The coroutine runs up to its first suspension while the static is still being
        // initialized, so nothing it reaches by then may call instance() again. An installed
        // provider is restored here too.
        runDetached(made->restoreSession(), "Restoring the session");
        return made;
    }();
    return provider;
}

// Keeps the bare pointer without taking ownership, so the provider must outlive its users. Null
// leaves the default to be made.
void AuthProvider::setInstance(AuthProvider* provider)
{
    if (instanceMade())
        throw std::logic_error("AuthProvider is already in use");
    installedProvider() = provider;
}

AuthProvider* AuthProvider::create(QQmlEngine*, QJSEngine*)
{
    AuthProvider* provider = instance();
    QJSEngine::setObjectOwnership(provider, QJSEngine::CppOwnership);
    return provider;
}

// With nobody signed in no feature counts as disabled.
bool AuthProvider::isFeatureDisabled(const QString& key) const
{
    return m_user && m_user->disabledFeatures.contains(key);
}

const AuthUser& AuthProvider::requireUser() const
{
    if (!m_user)
        throw NotSignedIn();
    return *m_user;
}

QCoro::Task<void> AuthProvider::restoreSession()
{
    // The task is kept after it finishes, so a later call awaits a completed operation and returns
    // without reading the stores again.
    if (!m_restoreOperation)
        m_restoreOperation.emplace(doRestore());
    co_await *m_restoreOperation;
}

void AuthProvider::announce()
{
    // A reference into m_announced, so every comparison has to be done before the snapshot is
    // replaced below.
    const std::optional<AuthUser>& before = m_announced.user;
    const auto changed = [&](auto AuthUser::*field) { return fieldOf(before, field) != fieldOf(m_user, field); };
    // Compares presence only: going straight from one user to another emits emailChanged() if the
    // emails differ, but not signedInChanged().
    const bool signedIn = before.has_value() != m_user.has_value();
    const bool email = changed(&AuthUser::email);
    const bool displayName = changed(&AuthUser::displayName);
    const bool role = changed(&AuthUser::role);
    const bool admin = changed(&AuthUser::isAdmin);
    const bool superAdmin = isSuperAdminRole(fieldOf(before, &AuthUser::role)) != isSuperAdmin();
    const bool features = changed(&AuthUser::disabledFeatures);
    const bool restored = m_announced.restored != m_restored;
    // Replaced before the first signal, so that a slot that leads back into announce() compares
    // with the new state and does not repeat these signals.
    m_announced = { m_user, m_restored };
    if (signedIn)
        emit signedInChanged();
    if (email)
        emit emailChanged();
    if (displayName)
        emit displayNameChanged();
    if (role)
        emit roleChanged();
    if (admin)
        emit isAdminChanged();
    if (superAdmin)
        emit isSuperAdminChanged();
    if (features)
        emit disabledFeaturesChanged();
    if (restored)
        emit restoredChanged();
    // Sent even when no property differs, because user() also carries the token, which has no
    // signal of its own.
    emit sessionChanged();
}

QCoro::QmlTask AuthProvider::restoreSessionTask()
{
    return restoreSession();
}

QCoro::QmlTask AuthProvider::logoutTask()
{
    return logout();
}

QCoro::Task<void> AuthProvider::doRestore()
{
    QPointer<AuthProvider> self(this);
    const quint64 generation = m_generation;
    std::optional<AuthUser> stored = co_await readStoredSession();
    if (!self)
        co_return;
    // Set also when a sign-in or sign-out has overtaken the read, since whoever waits for
    // `restored` must be let through in either case.
    m_restored = true;
    if (generation != m_generation) { // a sign-in or sign-out came first; it decides
        announce();
        co_return;
    }
    m_user = stored;
    // The stored user is announced before the server is asked, so the start does not wait for the
    // network.
    announce();
    if (!stored)
        co_return;

    // Any failure keeps the stored session as it is, signed in.
    AuthUser fresh;
    try {
        fresh = co_await m_client->me(stored->token);
    } catch (const std::exception& error) {
        qCInfo(lcSession, "The stored session was not refreshed: %s", error.what());
        co_return;
    }
    // The request may have taken long: if the user signed out meanwhile, m_generation has moved on
    // and the answer is dropped.
    if (!self || generation != m_generation)
        co_return;
    m_user = fresh;
    co_await persist(fresh, generation);
    // No generation check is needed, because announce() reads the user in force now and not
    // `fresh`.
    if (self)
        announce();
}

QCoro::Task<std::optional<AuthUser>> AuthProvider::readStoredSession()
{
    QPointer<AuthProvider> self(this);
    try {
        co_await m_store->open();
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The stored session cannot be read: %s", error.what());
        // The record is left alone here: a store that did not open says nothing about its content.
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;

    AuthUser user;
    bool hadToken = false;
    // C++ forbids co_await inside a catch handler, so the handler sets this flag and the removal
    // waits until after it.
    bool unreadable = false;
    try {
        const std::optional<QString> text = m_store->getString(QString::fromLatin1(sessionKey));
        if (!text)
            co_return std::nullopt;
        user = decodeStoredSession(*text, &hadToken);
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The stored session is unreadable and is removed: %s", error.what());
        unreadable = true;
    }
    if (unreadable) {
        co_await forgetStoredSession();
        co_return std::nullopt;
    }

    if (hadToken) {
        // A record from an older version holds the token in the clear: the token moves to the
        // credential store and the record is written again without it.
        co_await persist(user, m_generation);
        // The token came with the record, so the user is signed in for this run even if persist()
        // could not store it.
        co_return user;
    }

    std::optional<QString> token;
    try {
        token = co_await m_secrets->readSecret(QString::fromLatin1(tokenKey));
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The session token cannot be read: %s", error.what());
    }
    if (!self)
        co_return std::nullopt;
    // A failed read also leaves the token empty, so it ends like a missing one.
    if (!token) {
        qCWarning(lcSession, "The stored session has no token and is removed");
        co_await forgetStoredSession();
        co_return std::nullopt;
    }
    user.token = *token;
    co_return user;
}

QString AuthProvider::sessionNotKeptNotice()
{
    return tr("This computer has no password keyring, so you will be asked to sign in again next time.");
}

// Stores the token first and the record second, so that a record is written only when its token is
// in the credential store. Failures are logged, not thrown.
QCoro::Task<bool> AuthProvider::persist(AuthUser user, quint64 generation)
{
    QPointer<AuthProvider> self(this);
    bool tokenStored = false;
    try {
        co_await m_secrets->writeSecret(QString::fromLatin1(tokenKey), user.token);
        tokenStored = true;
    } catch (const std::exception& error) {
        qCWarning(lcSession, "No credential store: the session lasts for this run only (%s)", error.what());
    }
    // A newer session owns the record now. The test is repeated after open(), which can suspend as
    // well.
    if (!self || generation != m_generation)
        co_return tokenStored;
    try {
        co_await m_store->open();
        if (!self || generation != m_generation)
            co_return tokenStored;
        if (tokenStored)
            m_store->setString(QString::fromLatin1(sessionKey), storedSessionText(user));
        else
            m_store->remove(QString::fromLatin1(sessionKey)); // never a record that cannot be restored
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The session could not be stored: %s", error.what());
    }
    co_return tokenStored;
}

// Uses two separate try blocks, so that a failure with the record does not keep the token from
// being removed. As neither error leaves this method, logout() does not fail on them.
QCoro::Task<void> AuthProvider::forgetStoredSession()
{
    try {
        co_await m_store->open();
        m_store->remove(QString::fromLatin1(sessionKey));
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The stored session could not be removed: %s", error.what());
    }
    try {
        co_await m_secrets->removeSecret(QString::fromLatin1(tokenKey));
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The session token could not be removed: %s", error.what());
    }
}

QCoro::Task<void> AuthProvider::signIn(AuthUser user)
{
    QPointer<AuthProvider> self(this);
    // Outdates whatever was started before: with the counter at 4, this sign-in takes 5, and an
    // operation still holding 4 stops at its next check.
    const quint64 generation = ++m_generation;
    // Set before the storing starts, so requireUser() already finds the new user, although the
    // signals come only afterwards.
    m_user = user;
    QCoro::Task<bool> storing = persist(std::move(user), generation);
    const bool kept = co_await std::move(storing);
    // The later sign-in or sign-out makes its own announcement.
    if (!self || generation != m_generation)
        co_return;
    announce();
    if (!kept && !m_toldSessionNotKept) {
        m_toldSessionNotKept = true;
        AppMessages::instance()->show(sessionNotKeptNotice());
    }
}

// An exception from the client leaves before signIn(), so a refused login keeps the current
// session. The parameters are taken by value because a coroutine can outlive its caller's strings.
QCoro::Task<void> AuthProvider::login(QString email, QString password)
{
    AuthUser user = co_await m_client->login(email, password);
    co_await signIn(std::move(user));
}

// Does not sign in; the session begins with verify() or login().
QCoro::Task<bool> AuthProvider::registerUser(QString displayName, QString email, QString password)
{
    co_return co_await m_client->registerUser(displayName, email, password);
}

QCoro::Task<void> AuthProvider::verify(QString code, QString email)
{
    AuthUser user = co_await m_client->verify(code, email);
    co_await signIn(std::move(user));
}

QCoro::Task<bool> AuthProvider::resendCode(QString email)
{
    co_return co_await m_client->resendCode(email);
}

QCoro::Task<bool> AuthProvider::forgotPassword(QString email)
{
    co_return co_await m_client->forgotPassword(email);
}

QCoro::Task<void> AuthProvider::resetPassword(QString code, QString email, QString newPassword)
{
    co_await m_client->resetPassword(code, email, newPassword);
}

QCoro::Task<void> AuthProvider::changePassword(QString currentPassword, QString newPassword)
{
    // A copy, because requireUser() returns a reference into m_user, which a sign-out can reset
    // during the request. The token copies in the methods below serve the same purpose.
    const QString email = requireUser().email;
    co_await m_client->changePassword(currentPassword, email, newPassword);
}

QCoro::Task<std::vector<RegisteredUser>> AuthProvider::listRegisteredUsers()
{
    const QString token = requireUser().token;
    co_return co_await m_client->listUsers(token);
}

QCoro::Task<FeatureLabels> AuthProvider::toggleableFeatures()
{
    const QString token = requireUser().token;
    co_return co_await m_client->toggleableFeatures(token);
}

QCoro::Task<void> AuthProvider::adminVerifyUser(QString email)
{
    const QString token = requireUser().token;
    co_await m_client->adminVerifyUser(email, token);
}

QCoro::Task<bool> AuthProvider::adminResetPassword(QString email)
{
    const QString token = requireUser().token;
    co_return co_await m_client->adminResetPassword(email, token);
}

QCoro::Task<void> AuthProvider::adminUpdateRole(QString email, QString role)
{
    const QString token = requireUser().token;
    co_await m_client->adminUpdateRole(email, role, token);
}

QCoro::Task<void> AuthProvider::updateUserFeatures(QStringList disabledFeatures, QString email)
{
    const QString token = requireUser().token;
    co_await m_client->updateUserFeatures(disabledFeatures, email, token);
}

QCoro::Task<void> AuthProvider::logout()
{
    QPointer<AuthProvider> self(this);
    ++m_generation;
    // The user is gone before the stores are touched, so isSignedIn() is false during the removal,
    // while the signals follow it.
    m_user.reset();
    co_await forgetStoredSession();
    if (self)
        announce();
}
