#include "data/datasources/local/latest_snapshot_writer.h"

#include "data/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A failed save is logged and not retried: the next snapshot tries again.
void save(const QString& filePath, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        qCWarning(lcStore, "Could not save %s: %s", qPrintable(filePath), qPrintable(file.errorString()));
}

} // namespace

LatestSnapshotWriter::LatestSnapshotWriter(QString filePath)
    : m_filePath(std::move(filePath))
{
    m_thread.setMaxThreadCount(1);
}

LatestSnapshotWriter::~LatestSnapshotWriter()
{
    waitForWrites();
}

void LatestSnapshotWriter::write(Snapshot snapshot)
{
    post([path = m_filePath, snapshot = std::move(snapshot)] { save(path, snapshot()); });
}

void LatestSnapshotWriter::remove()
{
    post([path = m_filePath] {
        QFile file(path);
        if (file.exists() && !file.remove())
            qCWarning(lcStore, "Could not remove %s: %s", qPrintable(path), qPrintable(file.errorString()));
    });
}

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
            if (!m_pending) {
                m_running = false;
                return;
            }
            job = std::move(*m_pending);
            m_pending.reset();
        }
        job();
    }
}

void LatestSnapshotWriter::waitForWrites()
{
    m_thread.waitForDone();
}
