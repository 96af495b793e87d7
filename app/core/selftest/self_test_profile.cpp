/*
 * Replaces the app's shared services with throw-away ones for a self-test and writes a signed-in
 * session for them to find. install() has to succeed before storeStudentSession() is called, since
 * it chooses the preferences file. The session holder it creates shares that file and the
 * in-memory secrets with storeStudentSession(), and this is how the stored session reaches it.
 */
#include "core/selftest/self_test_profile.h"

#include "app_settings.h"
#include "core/di/service_locator.h"
#include "core/providers/auth_provider.h"
#include "core/selftest/refusing_link_opener.h"
#include "core/selftest/run_secret_store.h"
#include "core/services/auto_exam_service.h"
#include "core/services/update_checker.h"
#include "core/utils/clock.h"
#include "core/utils/external_links.h"
#include "data/datasources/local/preferences_store.h"

#include <QCoreApplication>

SelfTestProfile::SelfTestProfile()
    : m_secrets(std::make_shared<RunSecretStore>())
{
}

SelfTestProfile::~SelfTestProfile() = default;

bool SelfTestProfile::install()
{
    // The folder and the port are checked before any shared object is replaced, so a failure
    // leaves the app's services as they were.
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_folder.errorString());
        return false;
    }
    if (!m_service.isListening()) {
        m_error = QStringLiteral("no loopback port for the service stand-in");
        return false;
    }
    m_preferencesFile = m_folder.filePath(QStringLiteral("shared_preferences.json"));
    // The locator is filled first because the exam service below is built on its repository.
    ServiceLocator::init({ AppPaths::standard().assetRoot, m_preferencesFile });

    const QString origin = m_service.origin();
    AuthProvider::setInstance(new AuthProvider(std::make_unique<AuthApiClient>(origin),
        PreferencesStore::forFile(m_preferencesFile), m_secrets, QCoreApplication::instance()));
    AutoExamService::setStandard(
        std::make_unique<AutoExamService>(ServiceLocator::jeeRepository(), Clock::system(), origin));
    UpdateChecker::setStandard(
        std::make_unique<UpdateChecker>(origin, Clock::system(), QString::fromUtf8(AppSettings::productVersion)));
    ExternalLinks::instance()->setOpener(std::make_shared<RefusingLinkOpener>());
    return true;
}

QCoro::Task<void> SelfTestProfile::storeStudentSession()
{
    const AuthUser student { QLatin1String(studentEmail), QStringLiteral("Self-test Student"), false,
        QStringLiteral("student"), {}, QStringLiteral("self-test-token") };
    const std::shared_ptr<PreferencesStore> store = PreferencesStore::forFile(m_preferencesFile);
    // GCC 12: every task is kept in a variable before it is awaited.
    QCoro::Task<void> opening = store->open();
    co_await std::move(opening);
    // The session is split as AuthProvider expects it: the record goes to the preferences under
    // its session key, the token to the secret store under its token key.
    store->setString(
        QString::fromLatin1(AuthProvider::sessionKey), QString::fromStdString(student.toStoredJson().dump()));
    QCoro::Task<void> keeping = m_secrets->writeSecret(QString::fromLatin1(AuthProvider::tokenKey), student.token);
    co_await std::move(keeping);
}
