/*
 * Runs PreferencesStore against a real JSON file in a temporary directory. Tests go through the
 * public calls, then read the file back with plain Qt JSON to see what reached the disk. Keys are
 * given to the store without a prefix and appear in the file under "kalvapp.", so file checks use
 * the long form and store checks the short one. A store must be opened and awaited before its
 * values are used, and its writes must have finished before the file is examined.
 */
#include "data/datasources/local/preferences_store.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace TestSupport;

class PreferencesStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The "nested" directory does not exist after init(). Tests that write the file by hand create
    // it first; the others leave that to the store.
    QString path() const { return m_dir.path() + QStringLiteral("/nested/shared_preferences.json"); }

    // A missing or unparsable file gives an empty object here, so a lost write shows up as a
    // failed comparison on the key.
    QJsonObject fileObject() const { return QJsonDocument::fromJson(readAll(path())).object(); }

private slots:
    void init()
    {
        // One QTemporaryDir serves the whole class, so it is emptied before each test; otherwise a
        // file left by one test would be opened by the next.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void aMissingFileOpensEmptyAndChangesReachTheFile()
    {
        {
            PreferencesStore store(path());
            await(store.open());
            QVERIFY(!store.getString(QStringLiteral("progress.display_name")));
            store.setString(QStringLiteral("progress.display_name"), QStringLiteral("Meera"));
            store.setBool(QStringLiteral("progress.dark_mode"), true);
            store.setStringList(
                QStringLiteral("progress.revised_chapter_ids"), { QStringLiteral("a"), QStringLiteral("b") });
            // Read back at once, before the disk has it.
            QCOMPARE(store.getString(QStringLiteral("progress.display_name")), QStringLiteral("Meera"));
            store.waitForWrites();
        }
        const QJsonObject written = fileObject();
        QCOMPARE(written.value(QStringLiteral("kalvapp.progress.display_name")).toString(), QStringLiteral("Meera"));
        QCOMPARE(written.value(QStringLiteral("kalvapp.progress.dark_mode")).toBool(), true);
        // One entry for each setter called above: the name, the flag and the list.
        QCOMPARE(written.size(), 3);
        QVERIFY(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files).size() == 1); // no temporary left

        PreferencesStore reopened(path());
        await(reopened.open());
        QCOMPARE(reopened.getStringList(QStringLiteral("progress.revised_chapter_ids")), QStringList({ "a", "b" }));
        QCOMPARE(reopened.getBool(QStringLiteral("progress.dark_mode")), true);
    }

    void emptyOrNonObjectFilesOpenEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("white space") << QByteArray(" \n");
        QTest::newRow("array") << QByteArray("[1,2]");
    }

    void emptyOrNonObjectFilesOpenEmpty()
    {
        QFETCH(QByteArray, content);
        QDir().mkpath(QFileInfo(path()).absolutePath());
        writeAll(path(), content);
        PreferencesStore store(path());
        await(store.open());
        QVERIFY(!store.getBool(QStringLiteral("progress.dark_mode")));
    }

    void aCorruptFileFailsEveryOperationAndStaysUntouched()
    {
        const QByteArray corrupt("{\"kalvapp.progress.display_name\": \"Meera\", ");
        QDir().mkpath(QFileInfo(path()).absolutePath());
        writeAll(path(), corrupt);
        {
            PreferencesStore store(path());
            QVERIFY(failsWith(store.open(), QStringLiteral("not valid JSON")));
            // Opening again must report the same error, so a failed first read is not forgotten by
            // the second call.
            QVERIFY(failsWith(store.open(), QStringLiteral("not valid JSON")));
            QVERIFY_THROWS_EXCEPTION(PreferencesError, store.getString(QStringLiteral("progress.display_name")));
            QVERIFY_THROWS_EXCEPTION(
                PreferencesError, store.setString(QStringLiteral("progress.display_name"), QStringLiteral("x")));
            store.waitForWrites();
        }
        // Compared byte for byte: neither the refused setString() nor the store's destruction may
        // rewrite a file that could not be parsed.
        QCOMPARE(readAll(path()), corrupt);
    }

    void valuesItDoesNotUseSurviveARewrite()
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        // Four cases in one file: a key without the prefix, a nested object, a list mixing types,
        // and a plain string.
        writeAll(path(), R"({"other.key":5,"kalvapp.custom":{"a":[1,2]},"kalvapp.mixed":["a",1],"kalvapp.name":"x"})");
        {
            PreferencesStore store(path());
            await(store.open());
            QVERIFY_THROWS_EXCEPTION(PreferencesError, store.getStringList(QStringLiteral("mixed")));
            QVERIFY_THROWS_EXCEPTION(PreferencesError, store.getBool(QStringLiteral("name")));
            // No waitForWrites() follows, so the change has to be on disk once the store's
            // destructor returns.
            store.setBool(QStringLiteral("flag"), false);
        }
        const QJsonObject written = fileObject();
        QCOMPARE(written.value(QStringLiteral("other.key")).toInt(), 5);
        QCOMPARE(
            written.value(QStringLiteral("kalvapp.custom")).toObject().value(QStringLiteral("a")).toArray().size(), 2);
        QCOMPARE(written.value(QStringLiteral("kalvapp.mixed")).toArray().size(), 2);
        QCOMPARE(written.value(QStringLiteral("kalvapp.name")).toString(), QStringLiteral("x"));
        // The default is true, so a missing key would fail as surely as a wrong value.
        QCOMPARE(written.value(QStringLiteral("kalvapp.flag")).toBool(true), false);
    }

    void manyQuickChangesEndWithTheLast()
    {
        {
            PreferencesStore store(path());
            await(store.open());
            for (int i = 0; i < 200; ++i)
                store.setString(QStringLiteral("counter"), QString::number(i));
            // Removing a key that was never set comes last and must not cost the counter its final
            // value, "199".
            store.remove(QStringLiteral("gone"));
        }
        QCOMPARE(fileObject().value(QStringLiteral("kalvapp.counter")).toString(), QStringLiteral("199"));
    }

    void concurrentOpensShareOneRead()
    {
        PreferencesStore store(path());
        auto first = store.open();
        auto second = store.open();
        // Awaited in reverse order, so neither open may depend on the other being consumed first.
        await(std::move(second));
        await(std::move(first));
        store.setString(QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(store.getString(QStringLiteral("k")), QStringLiteral("v"));
    }

    void theStoreOfAFileIsSharedWhileInUse()
    {
        const auto store = PreferencesStore::forFile(path());
        // The first pointer is still held, so the same path must give the same object.
        QCOMPARE(PreferencesStore::forFile(path()).get(), store.get());
    }
};

QTEST_GUILESS_MAIN(PreferencesStoreTest)
#include "tst_preferences_store.moc"
