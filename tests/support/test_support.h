#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>
#include <exception>
#include <optional>

namespace TestSupport {

inline QString sourceDir()
{
    return qEnvironmentVariable("VELTRASA_SOURCE_DIR", QStringLiteral(VELTRASA_SOURCE_DIR_DEFAULT));
}

// Copies the files of folder `from` into `to`, which it makes.
inline void copyFiles(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// A copy of the small, complete fixture asset set in `root`, which tests may then break. The
// pictures stay out: a drawn picture's texture outlives the scene in the leak checker's eyes.
inline void copyFixtureAssets(const QString& root)
{
    copyFiles(sourceDir() + QStringLiteral("/tests/fixtures/assets/data"), root + QStringLiteral("/assets/data"));
}

// One role of every row of a list model, as text, top to bottom.
inline QStringList column(const QAbstractItemModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Runs a task to its end on a nested event loop and gives its value or rethrows its failure.
// (QCoro::waitFor alone never returns from a task that throws.)
template <typename T>
T await(QCoro::Task<T>&& task)
{
    std::exception_ptr failure;
    std::optional<T> value;
    QCoro::waitFor([&]() -> QCoro::Task<void> {
        try {
            T result = co_await std::move(task);
            value.emplace(std::move(result));
        } catch (...) {
            failure = std::current_exception();
        }
    }());
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

inline void await(QCoro::Task<void>&& task)
{
    std::exception_ptr failure;
    QCoro::waitFor([&]() -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
    }());
    if (failure)
        std::rethrow_exception(failure);
}

// True when the task fails with an exception whose text contains `fragment`.
template <typename T>
bool failsWith(QCoro::Task<T>&& task, const QString& fragment)
{
    try {
        await(std::move(task));
    } catch (const std::exception& error) {
        if (!QString::fromUtf8(error.what()).contains(fragment))
            qWarning("Failed with another error: %s", error.what());
        return QString::fromUtf8(error.what()).contains(fragment);
    }
    return false;
}

} // namespace TestSupport
