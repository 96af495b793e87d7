/*
 * Performs each read, write or removal as one QtKeychain job and suspends the caller until it has
 * finished. makeJob configures the job, run starts it and waits, and the calling method then
 * inspects its error. A missing entry means no secret on reading and success on removal; other
 * errors become a SecretStoreError.
 */
#include "data/datasources/local/keychain_secret_store.h"

#include <QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

// Deletion waits for the event loop because the coroutine may resume inside the job's own finished
// signal, where deleting the sender directly would pull it away in mid-emission.
struct LaterDeleter {
    void operator()(QObject* object) const
    {
        if (object)
            object->deleteLater();
    }
};

template <typename Job>
std::unique_ptr<Job, LaterDeleter> makeJob(const QString& service, const QString& key)
{
    std::unique_ptr<Job, LaterDeleter> job(new Job(service));
    // By default a job deletes itself after finishing, but its error and text are read after that
    // and the unique_ptr already owns it.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job on the next turn of the event loop, after the wait below is connected, since
// some back-ends report a failure from inside start().
QCoro::Task<void> run(QKeychain::Job* job)
{
    QMetaObject::invokeMethod(job, &QKeychain::Job::start, Qt::QueuedConnection);
    co_await qCoro(job, &QKeychain::Job::finished);
}

// `what` is a verb that completes the sentence: "read" gives "could not read the session".
[[noreturn]] void fail(const char* what, const QKeychain::Job& job)
{
    throw SecretStoreError(
        QStringLiteral("The credential store could not %1 the session: %2").arg(QLatin1String(what), job.errorString()));
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecretStore::readSecret(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    // Tested before the general check, which would otherwise throw for a missing entry too.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail("read", *job);
    co_return job->textData();
}

QCoro::Task<void> KeychainSecretStore::writeSecret(QString key, QString secret)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    // Has to be set before run, which starts the job.
    job->setTextData(secret);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        fail("store", *job);
}

QCoro::Task<void> KeychainSecretStore::removeSecret(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("remove", *job);
}
