#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QMutex>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Keeps one file up to date from the interface thread without waiting for the disk: every change
// hands over a snapshot, and one background thread writes them in order, replacing the file
// atomically. A snapshot that has not started by the time a newer one (or a removal) arrives is
// dropped: only the latest state matters.
class LatestSnapshotWriter {
public:
    // Produces the file's bytes; runs on the writer thread.
    using Snapshot = std::function<QByteArray()>;

    explicit LatestSnapshotWriter(QString filePath);
    ~LatestSnapshotWriter();
    LatestSnapshotWriter(const LatestSnapshotWriter&) = delete;
    LatestSnapshotWriter& operator=(const LatestSnapshotWriter&) = delete;

    void write(Snapshot snapshot);
    // Deletes the file once the writes before it are done.
    void remove();
    // Blocks until every write and removal asked for so far is done.
    void waitForWrites();
    // Completes, without blocking, once every write asked for so far is done, with the reason the
    // last save failed or an empty text.
    QCoro::Task<QString> flush();

    QString filePath() const { return m_filePath; }

private:
    // Gives the reason it failed, or an empty text.
    using Job = std::function<QString()>;
    void post(Job job);
    void drain();

    const QString m_filePath;
    QThreadPool m_thread;
    QMutex m_mutex;
    std::optional<Job> m_pending;
    bool m_running = false;
    QString m_lastError;
    std::vector<std::shared_ptr<QPromise<QString>>> m_flushWaiters;
};
