/*
 * Builds a throwaway program folder whose module file is absent, plain text, or a copy of one of
 * two modules named by build-time macros. The folder is deleted with the object, so the object
 * must outlive whatever uses its paths.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A program folder in a temporary directory whose `data/app.so` is what a test case asks for.
enum class ModuleFile { Missing, NotALibrary, Failing, Succeeding };

class FixtureInstall {
public:
    // A QVERIFY that fails here only leaves the constructor; the calling test goes on unless it
    // asks QTest::currentTestFailed().
    explicit FixtureInstall(ModuleFile module)
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("data")));
        switch (module) {
        case ModuleFile::Missing:
            break;
        case ModuleFile::NotALibrary: {
            QFile text(modulePath());
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("This is a text file, not a shared library.\n");
            break;
        }
        case ModuleFile::Failing:
            QVERIFY(QFile::copy(QStringLiteral(FAILING_MODULE), modulePath()));
            break;
        case ModuleFile::Succeeding:
            QVERIFY(QFile::copy(QStringLiteral(SUCCEEDING_MODULE), modulePath()));
            break;
        }
    }

    QString path() const { return m_folder.path(); }
    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data")); }
    QString modulePath() const { return m_folder.filePath(QStringLiteral("data/app.so")); }

private:
    QTemporaryDir m_folder;
};

Q_DECLARE_METATYPE(ModuleFile)
