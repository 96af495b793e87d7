#pragma once

#include "data/datasources/local/latest_snapshot_writer.h"
#include "features/quizengine/models/running_attempt.h"

#include <QCoroTask>
#include <memory>
#include <optional>

// The one unfinished attempt kept on disk (`running_attempt.json`), so that a closed window, a
// crash or a power cut does not cost it. Saves and removals go to the disk in the background,
// latest first; a file that cannot be read is set aside under another name and reported once.
class RunningAttemptStore {
public:
    static constexpr char fileName[] = "running_attempt.json";

    explicit RunningAttemptStore(QString filePath);

    // The one store of a file for this process, so that its saves and removal stay in order.
    static std::shared_ptr<RunningAttemptStore> forFile(const QString& filePath);
    // The store in the signed-in account's folder; none while nobody is signed in.
    static std::shared_ptr<RunningAttemptStore> standard();

    // Reads the file off the interface thread, as it is on disk (saves still on their way are not
    // awaited); none when there is none or it is unreadable.
    QCoro::Task<std::optional<RunningAttempt>> load();
    void save(RunningAttempt attempt);
    void discard();
    void waitForWrites();

    QString filePath() const { return m_writer.filePath(); }

private:
    LatestSnapshotWriter m_writer;
};
