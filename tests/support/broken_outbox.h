#pragma once

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace TestSupport {

// Puts a file where the service's outbox folder is, so that no mail can be written; the folder
// comes back when this goes.
struct BrokenOutbox {
    QString path;
    explicit BrokenOutbox(const QString& outbox)
        : path(outbox)
    {
        QVERIFY(QDir().rename(path, path + QStringLiteral(".away")));
        writeAll(path, "not a folder");
    }
    ~BrokenOutbox()
    {
        QFile::remove(path);
        QDir().rename(path + QStringLiteral(".away"), path);
    }
};

} // namespace TestSupport
