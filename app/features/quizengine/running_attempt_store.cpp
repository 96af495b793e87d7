/*
 * Keeps one attempt as a JSON file. Saves and removals go through m_writer, while load() reads the
 * file itself on a pool thread. forFile() shares one store per absolute path, so its callers all
 * use the same writer. Reading gives an attempt or nothing; a file that exists but cannot be
 * opened, parsed or understood is renamed out of the way first.
 */
#include "features/quizengine/running_attempt_store.h"

#include "core/providers/current_account.h"
#include "data/log_categories.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A name beside `filePath` that no file has yet.
QString asideName(const QString& filePath)
{
    // The bare suffix counts as the first name, so numbering starts at 2: with ".unreadable" and
    // ".unreadable-2" taken, the result ends in ".unreadable-3".
    QString candidate = filePath + QStringLiteral(".unreadable");
    for (int n = 2; QFile::exists(candidate); ++n)
        candidate = filePath + QStringLiteral(".unreadable-%1").arg(n);
    return candidate;
}

// The unreadable file is kept for a look later and moved out of the way of the next attempt.
void setAside(const QString& filePath, const QString& reason)
{
    const QString aside = asideName(filePath);
    qCWarning(lcQuiz, "The unfinished test in %s cannot be carried on (%s); it is set aside as %s.",
        qPrintable(filePath), qPrintable(reason), qPrintable(aside));
    // QFile::rename() does not overwrite, so a file set aside earlier survives even if the name
    // has been taken meanwhile.
    if (!QFile::rename(filePath, aside))
        qCWarning(lcQuiz, "%s could not be set aside and stays where it is.", qPrintable(filePath));
}

std::optional<RunningAttempt> readAttempt(const QString& filePath)
{
    QFile file(filePath);
    // No file is the ordinary case of nothing kept, so it gives no warning.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        setAside(filePath, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // Closed before any setAside() below, since Windows does not rename a file that is held open.
    file.close();
    // With exceptions switched off, broken text gives a discarded value instead of a throw; an
    // empty file does the same.
    const auto document = JsonFields::Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (document.is_discarded()) {
        setAside(filePath, QStringLiteral("not valid JSON"));
        return std::nullopt;
    }
    // Valid JSON can still lack the shape of an attempt, which fromJson() reports as a
    // FormatError.
    try {
        return RunningAttempt::fromJson(document);
    } catch (const JsonFields::FormatError& error) {
        setAside(filePath, error.message());
        return std::nullopt;
    }
}

} // namespace

RunningAttemptStore::RunningAttemptStore(QString filePath)
    : m_writer(std::move(filePath))
{
}

std::shared_ptr<RunningAttemptStore> RunningAttemptStore::forFile(const QString& filePath)
{
    // Weak pointers, so the table keeps no store alive; an expired entry fails to lock and is
    // replaced by the insert below. The table has no lock of its own, so calls belong on one
    // thread.
    static QHash<QString, std::weak_ptr<RunningAttemptStore>> stores;
    const QString key = QFileInfo(filePath).absoluteFilePath();
    if (auto existing = stores.value(key).lock())
        return existing;
    auto store = std::make_shared<RunningAttemptStore>(key);
    stores.insert(key, store);
    // The last save or removal (a test left by closing the window) must land before the process ends.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // The connection can last as long as the application, so a shared pointer captured here
        // would keep the store alive until then.
        QObject::connect(application, &QCoreApplication::aboutToQuit, [weak = std::weak_ptr(store)] {
            if (auto alive = weak.lock())
                alive->waitForWrites();
        });
    }
    return store;
}

std::shared_ptr<RunningAttemptStore> RunningAttemptStore::standard()
{
    const QString folder = CurrentAccount::instance()->folder();
    return folder.isEmpty() ? nullptr : forFile(folder + QLatin1Char('/') + QLatin1String(fileName));
}

QCoro::Task<std::optional<RunningAttempt>> RunningAttemptStore::load()
{
    // The path is copied into the task, so the worker thread does not touch the store.
    const QFuture<std::optional<RunningAttempt>> reading
        = QtConcurrent::run([path = filePath()] { return readAttempt(path); });
    std::optional<RunningAttempt> attempt = co_await reading;
    co_return attempt;
}

void RunningAttemptStore::save(RunningAttempt attempt)
{
    // The closure owns the attempt, and the conversion to JSON happens only when the writer calls
    // it.
    m_writer.write([attempt = std::move(attempt)] { return QByteArray::fromStdString(attempt.toJson().dump()); });
}

void RunningAttemptStore::discard()
{
    m_writer.remove();
}

void RunningAttemptStore::waitForWrites()
{
    m_writer.waitForWrites();
}
