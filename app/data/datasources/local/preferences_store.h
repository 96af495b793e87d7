#pragma once

#include "data/datasources/local/latest_snapshot_writer.h"

#include <QCoroTask>
#include <QFuture>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>

class PreferencesError : public std::runtime_error {
public:
    explicit PreferencesError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// The app's key-value preferences: one UTF-8 JSON object file whose member names are the keys
// behind a fixed namespace prefix. Reads are answered from the in-memory copy; every change
// updates that copy at once and replaces the file atomically on a background thread, in order.
// A file that is not valid JSON makes the store fail to open, and is then never written.
class PreferencesStore {
public:
    static constexpr char keyPrefix[] = "kalvapp.";

    explicit PreferencesStore(QString filePath);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The one store of a file for this process; callers share it.
    static std::shared_ptr<PreferencesStore> forFile(const QString& filePath);
    // Blocks until every store made by forFile() has written its changes (at exit).
    static void waitForAllWrites();

    // Reads the file once, off the interface thread; every caller awaits the same read.
    // Throws PreferencesError when the file cannot be opened, now and on every later call.
    QCoro::Task<void> open();

    // Valid only after open() succeeded. Getters throw PreferencesError when the stored value
    // is of another kind.
    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setStringList(const QString& key, const QStringList& value);
    void remove(const QString& key);
    // A stored value of any kind, to copy it as it is into another store.
    std::optional<QVariant> value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

    // Blocks until every change made so far has been written (used at exit and by tests).
    void waitForWrites();
    // Completes once every change made so far is on disk, without blocking; throws
    // PreferencesError when that last save failed, so that a caller can keep a copy elsewhere.
    QCoro::Task<void> flush();

    QString filePath() const { return m_filePath; }

    // Raw JSON text of a value kind the store does not use, kept so that a rewrite preserves it.
    struct RawJson {
        QByteArray text;
    };
    using Values = QMap<QString, QVariant>;

    // The values held by the file's bytes (none for an empty file or a JSON value that is not an
    // object), and the bytes written for them. Throws PreferencesError naming `filePath` when the
    // bytes are not valid JSON.
    static Values decode(const QByteArray& bytes, const QString& filePath);
    static QByteArray serialise(const Values& values);

private:
    enum class State { Closed, Loading, Open, Failed };
    struct LoadResult {
        Values values;
        QString error;
    };

    static LoadResult readFile(const QString& filePath);
    void ensureOpen() const;
    void changed();

    const QString m_filePath;
    State m_state = State::Closed;
    QString m_error;
    QFuture<LoadResult> m_loading;
    Values m_values;
    LatestSnapshotWriter m_writer;
};

Q_DECLARE_METATYPE(PreferencesStore::RawJson)
