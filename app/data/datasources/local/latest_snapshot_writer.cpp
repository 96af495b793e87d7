/*
 * Runs the file's disk work on a one-thread pool fed from a single pending slot. write and remove
 * hand a job to post, which starts drain unless it is already running; drain takes jobs until the
 * slot is empty and then answers the futures that flush gave out. m_mutex guards the slot, the
 * running flag, the last error and the waiters.
 */
#include "data/datasources/local/latest_snapshot_writer.h"

#include "data/log_categories.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A failed save is logged and not retried: the next snapshot tries again.
QString save(const QString& filePath, const QByteArray& bytes)
{
    // The result is not checked: a folder that cannot be made shows up as a failed open.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) >= 0 && file.commit())
        return {};
    const QString error = QStringLiteral("Could not save %1: %2").arg(filePath, file.errorString());
    qCWarning(lcStore, "%s", qPrintable(error));
    return error;
}

} // namespace

LatestSnapshotWriter::LatestSnapshotWriter(QString filePath)
    : m_filePath(std::move(filePath))
{
    m_thread.setMaxThreadCount(1);
}

LatestSnapshotWriter::~LatestSnapshotWriter()
{
    // Members are destroyed in reverse order, so the mutex and the slot would go before the pool,
    // while drain still uses them.
    waitForWrites();
}

void LatestSnapshotWriter::write(Snapshot snapshot)
{
    // The snapshot is called later on the writer thread, so it must own, or share immutably, what
    // it reads.
    post([path = m_filePath, snapshot = std::move(snapshot)] { return save(path, snapshot()); });
}

void LatestSnapshotWriter::remove()
{
    post([path = m_filePath] {
        QFile file(path);
        // A file that is already absent counts as removed.
        if (!file.exists() || file.remove())
            return QString();
        const QString error = QStringLiteral("Could not remove %1: %2").arg(path, file.errorString());
        qCWarning(lcStore, "%s", qPrintable(error));
        return error;
    });
}

// If B and then C are posted while A is being saved, C replaces B and the same drain saves A and
// C.
void LatestSnapshotWriter::post(Job job)
{
    QMutexLocker lock(&m_mutex);
    m_pending = std::move(job);
    if (!m_running) {
        m_running = true;
        m_thread.start([this] { drain(); });
    }
}

void LatestSnapshotWriter::drain()
{
    for (;;) {
        Job job;
        {
            QMutexLocker lock(&m_mutex);
            // The empty slot and the cleared flag are one step under the lock: a post either fills
            // the slot before this check or finds m_running false and starts a new drain.
            if (!m_pending) {
                m_running = false;
                for (const auto& waiter : m_flushWaiters) {
                    waiter->addResult(m_lastError);
                    waiter->finish();
                }
                m_flushWaiters.clear();
                return;
            }
            job = std::move(*m_pending);
            m_pending.reset();
        }
        // Runs without the lock, so post does not make the interface thread wait for the disk.
        const QString error = job();
        QMutexLocker lock(&m_mutex);
        m_lastError = error;
    }
}

void LatestSnapshotWriter::waitForWrites()
{
    m_thread.waitForDone();
}

// Waiters are answered only when the slot is empty, so jobs posted during the wait are waited for
// as well, and the error is that of the last one run.
QCoro::Task<QString> LatestSnapshotWriter::flush()
{
    // Declared outside the locked block so that the await happens unlocked; drain needs the mutex
    // to answer.
    QFuture<QString> saved;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_running)
            co_return m_lastError;
        auto waiter = std::make_shared<QPromise<QString>>();
        waiter->start();
        saved = waiter->future();
        m_flushWaiters.push_back(std::move(waiter));
    }
    co_return co_await saved;
}
