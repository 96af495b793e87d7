#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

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

    QString filePath() const { return m_filePath; }

private:
    using Job = std::function<void()>;
    void post(Job job);
    void drain();

    const QString m_filePath;
    QThreadPool m_thread;
    QMutex m_mutex;
    std::optional<Job> m_pending;
    bool m_running = false;
};
