#pragma once

#include "data/models/auth_user.h"
#include "data/services/auth_api_client.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class PreferencesStore;
class QJSEngine;
class QQmlEngine;
class SecretStore;

// The signed-in session and the one way screens reach the account service. The session record
// lives under "auth_session" in the preferences store, without its token: the token is kept in
// the system's credential store. Without a usable credential store the session lasts for the run,
// and the first sign-in of the run says so through AppMessages.
class AuthProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY signedInChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(QString role READ role NOTIFY roleChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(bool isSuperAdmin READ isSuperAdmin NOTIFY isSuperAdminChanged)
    Q_PROPERTY(QStringList disabledFeatures READ disabledFeatures NOTIFY disabledFeaturesChanged)
    Q_PROPERTY(bool restored READ isRestored NOTIFY restoredChanged)

public:
    static constexpr char sessionKey[] = "auth_session";
    static constexpr char tokenKey[] = "auth_session_token";
    // Shown once a run, after a sign-in whose session cannot be kept for the next start.
    static QString sessionNotKeptNotice();

    AuthProvider(std::unique_ptr<AuthApiClient> client, std::shared_ptr<PreferencesStore> store,
        std::shared_ptr<SecretStore> secrets, QObject* parent = nullptr);
    ~AuthProvider() override;

    // The app's one holder, made on first use (with the compiled service origin, the preferences
    // file of the service locator and the system's credential store); its restore starts at once.
    static AuthProvider* instance();
    // Puts `provider` in place of the default holder; only before the first instance() call.
    static void setInstance(AuthProvider* provider);
    static AuthProvider* create(QQmlEngine*, QJSEngine*);

    const std::optional<AuthUser>& user() const { return m_user; }
    bool isSignedIn() const { return m_user.has_value(); }
    QString email() const { return fieldOf(m_user, &AuthUser::email); }
    QString displayName() const { return fieldOf(m_user, &AuthUser::displayName); }
    QString role() const { return fieldOf(m_user, &AuthUser::role); }
    bool isAdmin() const { return fieldOf(m_user, &AuthUser::isAdmin); }
    bool isSuperAdmin() const { return isSuperAdminRole(role()); }
    QStringList disabledFeatures() const { return fieldOf(m_user, &AuthUser::disabledFeatures); }
    Q_INVOKABLE bool isFeatureDisabled(const QString& key) const;
    bool isRestored() const { return m_restored; }

    // The one restore of the run: every call awaits the same operation, also after sign-out.
    // It never fails.
    QCoro::Task<void> restoreSession();
    QCoro::Task<void> login(QString email, QString password);
    QCoro::Task<bool> registerUser(QString displayName, QString email, QString password);
    QCoro::Task<void> verify(QString code, QString email);
    QCoro::Task<bool> resendCode(QString email);
    QCoro::Task<bool> forgotPassword(QString email);
    QCoro::Task<void> resetPassword(QString code, QString email, QString newPassword);
    // The operations below need a signed-in user and fail at once without one.
    QCoro::Task<void> changePassword(QString currentPassword, QString newPassword);
    QCoro::Task<std::vector<RegisteredUser>> listRegisteredUsers();
    QCoro::Task<FeatureLabels> toggleableFeatures();
    QCoro::Task<void> adminVerifyUser(QString email);
    QCoro::Task<bool> adminResetPassword(QString email);
    QCoro::Task<void> adminUpdateRole(QString email, QString role);
    QCoro::Task<void> updateUserFeatures(QStringList disabledFeatures, QString email);
    // Forgets the user and the stored session. It never fails.
    QCoro::Task<void> logout();

    // For pages that wait in QML; both resolve with nothing and never fail.
    Q_INVOKABLE QCoro::QmlTask restoreSessionTask();
    Q_INVOKABLE QCoro::QmlTask logoutTask();

signals:
    void signedInChanged();
    void emailChanged();
    void displayNameChanged();
    void roleChanged();
    void isAdminChanged();
    void isSuperAdminChanged();
    void disabledFeaturesChanged();
    void restoredChanged();
    // The session in force was replaced (restored, refreshed, signed in or out) and stored; it
    // follows the signals of the properties that changed and notifies user().
    void sessionChanged();

private:
    QCoro::Task<void> doRestore();
    QCoro::Task<std::optional<AuthUser>> readStoredSession();
    QCoro::Task<void> signIn(AuthUser user);
    // True when the token went to the credential store, so that the session outlives the run.
    QCoro::Task<bool> persist(AuthUser user, quint64 generation);
    QCoro::Task<void> forgetStoredSession();
    const AuthUser& requireUser() const;
    // A field of the user, or its empty value when nobody is signed in.
    template <typename T>
    static T fieldOf(const std::optional<AuthUser>& user, T AuthUser::*field)
    {
        return user ? (*user).*field : T();
    }
    static bool isSuperAdminRole(const QString& role) { return role == QLatin1String("superadmin"); }
    // What the properties read when they were last announced.
    struct Announced {
        std::optional<AuthUser> user;
        bool restored = false;
    };
    // Emits the signal of every property that differs from what was last announced.
    void announce();

    std::unique_ptr<AuthApiClient> m_client;
    std::shared_ptr<PreferencesStore> m_store;
    std::shared_ptr<SecretStore> m_secrets;
    std::optional<AuthUser> m_user;
    std::optional<QCoro::Task<void>> m_restoreOperation;
    bool m_restored = false;
    Announced m_announced;
    // Changes with every sign-in and sign-out, so that a slower operation started before one
    // never writes over the session that followed it.
    quint64 m_generation = 0;
    bool m_toldSessionNotKept = false;
};
