/*
 * Checks the way an update takes from the published version file to the browser. A loopback server
 * plays the web site, UpdateChecker reads the file and yields an update or nothing, the dialog
 * shows it, and the installer address goes through ExternalLinks to a LinkOpener. The first tests
 * call the checker and the opener directly; the later ones load the dialog or a small QML object
 * into an engine of their own. Recorders take the system's place, so the tests can count what
 * would have been opened.
 */
#include "core/app_startup.h"
#include "core/services/update_checker.h"
#include "core/services/update_offer.h"
#include "core/utils/external_links.h"
#include "core/utils/link_opener.h"
#include "data/models/json_fields.h"
#include "loopback_http_server.h"
#include "settable_clock.h"
#include "test_support.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace TestSupport;

namespace {

const QByteArray installer = "https://downloads.veltrasa.in/windows/Veltrasa-1.0.19-setup.exe";

// The arguments go in as raw JSON, so a text has to bring its own quotes: versionFile("20") writes
// the number 20, versionFile("\"20\"") the text. That lets rows send values of the wrong type.
QByteArray versionFile(const QByteArray& buildNumber, const QByteArray& version = "\"1.0.19\"",
    const QByteArray& url = "\"" + installer + "\"")
{
    return R"({"buildNumber":)" + buildNumber + R"(,"version":)" + version + R"(,"windowsUrl":)" + url + "}";
}

// For bodies that leave out or add a key, since versionFile writes the same three keys each time.
QByteArray json(const JsonFields::Json& value)
{
    return QByteArray::fromStdString(value.dump());
}

// Stands in for the system: records what it is asked to open.
class RecordingOpener final : public LinkOpener {
public:
    QList<QUrl> opened;

protected:
    // Accepts whatever arrives here, so when openLink() answers false with this opener, the
    // address was turned down before the hand-over.
    QCoro::Task<bool> handOver(QUrl url) override
    {
        opened.append(url);
        co_return true;
    }
};

} // namespace

// Receives what QDesktopServices hands to the handler of a scheme.
class SchemeRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this by its name through the meta-object, so it has to stay a slot
    // with a single QUrl parameter.
    void open(const QUrl& url) { opened.append(url); }
};

// Tests that need a server make their own, so their request counts start from zero. m_clock is
// shared and stays put; the test that moves time has a clock of its own. The opener in
// ExternalLinks outlives a test function, so a test that reads a recorder installs a fresh one
// first.
class UpdateCheckTest : public QObject {
    Q_OBJECT

    SettableClock m_clock { QDateTime::fromMSecsSinceEpoch(1772870400123LL) };

private slots:
    // The build is what stands between the first "+" and the next one, so "1.0.18+19+2" gives 19.
    // A part that is missing or no integer gives 0, and "1.5" is not cut down to 1.
    void theRunningBuildIsTheSecondPartOfTheVersion_data()
    {
        QTest::addColumn<QString>("productVersion");
        QTest::addColumn<qint64>("build");
        QTest::newRow("1.0.18+19") << QStringLiteral("1.0.18+19") << qint64(19);
        QTest::newRow("no build part") << QStringLiteral("1.0.18") << qint64(0);
        QTest::newRow("an empty build part") << QStringLiteral("1.0.18+") << qint64(0);
        QTest::newRow("a build that is no integer") << QStringLiteral("1.0.18+abc") << qint64(0);
        QTest::newRow("a decimal build") << QStringLiteral("1.0.18+1.5") << qint64(0);
        QTest::newRow("a third part") << QStringLiteral("1.0.18+19+2") << qint64(19);
        QTest::newRow("empty") << QString() << qint64(0);
    }

    void theRunningBuildIsTheSecondPartOfTheVersion()
    {
        QFETCH(QString, productVersion);
        QFETCH(qint64, build);
        QCOMPARE(UpdateChecker::runningBuildNumber(productVersion), build);
    }

    void anUpdateIsOfferedOnlyForANewerBuildWithAnInstaller_data()
    {
        QTest::addColumn<QString>("productVersion");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("version");

        // The running build is 19, so the first three rows sit on and around the limit: 19 and 18
        // offer nothing, 20 does.
        const QString running = QStringLiteral("1.0.18+19");
        QTest::newRow("the same build") << running << 200 << versionFile("19") << false << QString();
        QTest::newRow("one build higher") << running << 200 << versionFile("20") << true << QStringLiteral("1.0.19");
        QTest::newRow("an older build") << running << 200 << versionFile("18") << false << QString();
        QTest::newRow("no installer address")
            << running << 200 << QByteArray(R"({"buildNumber":20,"version":"1.0.19"})") << false << QString();
        QTest::newRow("an empty installer address")
            << running << 200 << versionFile("20", "\"1.0.19\"", "\"\"") << false << QString();
        // The build has to be a JSON integer. The text "20" and the decimal 20.0 are both turned
        // down, although their value would be newer than 19.
        QTest::newRow("the build as text") << running << 200 << versionFile("\"20\"") << false << QString();
        QTest::newRow("the build as 20.0") << running << 200 << versionFile("20.0") << false << QString();
        QTest::newRow("a null build") << running << 200 << versionFile("null") << false << QString();
        QTest::newRow("no build") << running << 200
                                  << json({ { "version", "1.0.19" }, { "windowsUrl", installer.toStdString() } })
                                  << false << QString();
        // A missing version still gives an offer, with an empty version text. A version of the
        // wrong type, as in the next row, withholds the offer altogether.
        QTest::newRow("no version") << running << 200
                                    << json({ { "buildNumber", 21 }, { "windowsUrl", installer.toStdString() } })
                                    << true << QString();
        QTest::newRow("a version that is a number") << running << 200 << versionFile("20", "1019") << false << QString();
        QTest::newRow("other keys are ignored") << running << 200
                                                << json({ { "macUrl", 5 }, { "buildNumber", 20 }, { "version", "2.0.0" },
                                                       { "windowsUrl", installer.toStdString() } })
                                                << true << QStringLiteral("2.0.0");
        // The installer is held to a stricter rule than ordinary links: https is required here,
        // while openLink() also accepts http.
        QTest::newRow("an installer over http")
            << running << 200 << versionFile("20", "\"1.0.19\"", "\"http://downloads.veltrasa.in/setup.exe\"") << false
            << QString();
        QTest::newRow("an installer that is a script")
            << running << 200 << versionFile("20", "\"1.0.19\"", "\"javascript:alert(1)\"") << false << QString();
        QTest::newRow("status 404") << running << 404 << QByteArray(R"({"detail":"Not Found"})") << false << QString();
        // The same body is offered under status 200, so this row shows that the status alone is
        // enough to refuse it.
        QTest::newRow("status 500 with a newer file") << running << 500 << versionFile("20") << false << QString();
        QTest::newRow("not JSON") << running << 200 << QByteArray("<html></html>") << false << QString();
        QTest::newRow("an array") << running << 200 << QByteArray("[20]") << false << QString();
        // Without a build part the running build counts as 0, so even build 1 is newer.
        QTest::newRow("a running build without number")
            << QStringLiteral("1.0.18") << 200 << versionFile("1") << true << QStringLiteral("1.0.19");
    }

    void anUpdateIsOfferedOnlyForANewerBuildWithAnInstaller()
    {
        QFETCH(QString, productVersion);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        QFETCH(QString, version);

        LoopbackHttpServer server;
        server.route("GET", "/downloads/version.json", CannedReply::json(status, body));
        UpdateChecker checker(server.origin(), m_clock, productVersion);
        const std::optional<AvailableUpdate> update = await(checker.check());
        // Checked for the refused rows as well, so that "no update" is known to follow from an
        // answer and not from a request that was left out.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(update.has_value(), offered);
        // The comparison above has returned if the two differ, so inside this branch the optional
        // holds a value.
        if (offered) {
            QCOMPARE(update->version, version);
            QCOMPARE(update->windowsUrl, QString::fromUtf8(installer));
            QCOMPARE(update->platformLabel, QStringLiteral("Windows"));
        }
    }

    void theRequestAsksPastEveryCache()
    {
        LoopbackHttpServer server;
        server.route("GET", "/downloads/version.json", CannedReply::json(200, versionFile("19")));
        SettableClock clock(QDateTime::fromMSecsSinceEpoch(1772870400123LL));
        UpdateChecker checker(server.origin(), clock, QStringLiteral("1.0.18+19"));

        await(checker.check());
        clock.set(QDateTime::fromMSecsSinceEpoch(1772870999000LL));
        await(checker.check());
        // The clock has not moved since the last request, so the time alone would repeat the same
        // query and a cache could answer it. The last comparison asks for a different query even
        // then.
        await(checker.check()); // the same millisecond as the one before
        QCOMPARE(server.requests().size(), 3);
        const RecordedRequest& first = server.requests()[0];
        QCOMPARE(first.method, QByteArray("GET"));
        QCOMPARE(first.target, QByteArray("/downloads/version.json?cache=1772870400123"));
        QVERIFY(!first.hasHeader("Authorization"));
        QVERIFY(!first.hasHeader("Content-Type"));
        QCOMPARE(server.requests()[1].query, QByteArray("cache=1772870999000"));
        QVERIFY(server.requests()[2].query != server.requests()[1].query);
    }

    void anUnansweredCheckOffersNothingWithinItsTimeOut()
    {
        UpdateChecker unreachable(unreachableOrigin(), m_clock, QStringLiteral("1.0.18+19"));
        QVERIFY(!await(unreachable.check()));

        LoopbackHttpServer server;
        // The reply would offer build 20, but it comes after 800 ms and the checker waits 150. The
        // limit of 700 ms below lies between the two: it leaves room for a slow machine and still
        // proves that the check did not wait for the reply.
        server.route(
            "GET", "/downloads/version.json", CannedReply { 200, versionFile("20"), "application/json", {}, 800 });
        UpdateChecker slow(server.origin(), m_clock, QStringLiteral("1.0.18+19"), std::chrono::milliseconds(150));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!await(slow.check()));
        QVERIFY(clock.elapsed() < 700);
    }

    void onlyWebAddressesReachTheSystem_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://veltrasa.in/papers/jee-main-2025.pdf") << true;
        QTest::newRow("http") << QStringLiteral("http://example.org/a?b=c") << true;
        QTest::newRow("a file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("a script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("mail") << QStringLiteral("mailto:support@veltrasa.in") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.org/file") << false;
        QTest::newRow("no host") << QStringLiteral("https://") << false;
        QTest::newRow("not an address") << QStringLiteral("not an address") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void onlyWebAddressesReachTheSystem()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);

        // The system's opener, with every scheme routed to a recorder instead of a browser.
        SchemeRecorder recorder;
        // Covers the schemes used in the rows. A row with a new scheme needs an entry here, or an
        // address that got through would go to the system's real handler.
        const QStringList schemes { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
            QStringLiteral("javascript"), QStringLiteral("mailto"), QStringLiteral("ftp") };
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
        DesktopLinkOpener opener;
        const bool accepted = await(opener.openLink(url));
        // Done before the comparisons, because a failing QCOMPARE returns at once and would skip
        // it, leaving the handlers set.
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);

        QCOMPARE(accepted, opened);
        // Looks at the recorder as well as the answer: a refused address must not have been handed
        // over at all.
        QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(recorder.opened.first(), QUrl(url));
    }

    void theDialogOffersTheUpdateAndOpensTheInstaller()
    {
        LoopbackHttpServer server;
        server.route("GET", "/downloads/version.json", CannedReply::json(200, versionFile("20")));
        UpdateChecker checker(server.origin(), m_clock, QStringLiteral("1.0.18+19"));
        // Shared with ExternalLinks, while this pointer stays here to read what was recorded.
        auto opener = std::make_shared<RecordingOpener>();
        ExternalLinks::instance()->setOpener(opener);

        // Declared after the checker and so destroyed before it; the dialog's offer holds a
        // pointer to the checker, which has to stay valid as long as the scene lives.
        Scene scene;
        QVERIFY(scene.load(&checker));
        scene.check();
        scene.check(); // once per dialog
        QTRY_VERIFY(scene.dialog->property("opened").toBool());
        // Two calls but one request: the second check on the same dialog does not ask again.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(scene.dialog->property("title").toString(), QStringLiteral("Update available"));
        QCOMPARE(scene.child("updateDialogMessage")->property("text").toString(),
            QStringLiteral("A newer Windows version (1.0.19) is ready. Update now to get the latest papers, fixes, and "
                           "features."));

        // Emits the button's signal directly, so the test does not depend on the button's position
        // or on window focus.
        QMetaObject::invokeMethod(scene.child("updateNowButton"), "clicked");
        QTRY_VERIFY(!scene.dialog->property("visible").toBool());
        QTRY_COMPARE(opener->opened.size(), 1);
        QCOMPARE(opener->opened.first(), QUrl(QString::fromUtf8(installer)));
    }

    void laterClosesTheDialogAndOpensNothing()
    {
        LoopbackHttpServer server;
        server.route("GET", "/downloads/version.json", CannedReply::json(200, versionFile("20")));
        UpdateChecker checker(server.origin(), m_clock, QStringLiteral("1.0.18+19"));
        auto opener = std::make_shared<RecordingOpener>();
        ExternalLinks::instance()->setOpener(opener);

        Scene scene;
        QVERIFY(scene.load(&checker));
        scene.check();
        QTRY_VERIFY(scene.dialog->property("opened").toBool());
        QMetaObject::invokeMethod(scene.child("updateLaterButton"), "clicked");
        QTRY_VERIFY(!scene.dialog->property("visible").toBool());
        // That nothing happens cannot be waited for, so a late hand-over gets 50 ms to show up
        // before the list is checked.
        QTest::qWait(50);
        QVERIFY(opener->opened.isEmpty());
    }

    void withoutAnUpdateNoDialogOpens_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("the same build") << versionFile("19") << 0;
        // Build 20 would be offered, but its answer takes 600 ms and the checker gives up after
        // 150.
        QTest::newRow("no answer in time") << versionFile("20") << 600;
    }

    void withoutAnUpdateNoDialogOpens()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        LoopbackHttpServer server;
        server.route("GET", "/downloads/version.json", CannedReply { 200, body, "application/json", {}, delayMs });
        UpdateChecker checker(server.origin(), m_clock, QStringLiteral("1.0.18+19"), std::chrono::milliseconds(150));

        Scene scene;
        QVERIFY(scene.load(&checker));
        scene.check();
        // Proves that the check really went out; without it the closed dialog would say nothing.
        QVERIFY(server.waitForRequests(1));
        // Waits past the moment the reply is sent, 700 ms in the slow row, so an answer that comes
        // too late must not open the dialog either.
        QTest::qWait(delayMs + 100);
        QVERIFY(!scene.dialog->property("visible").toBool());
    }

    void aDialogGoneBeforeTheAnswerIsLeftAlone()
    {
        LoopbackHttpServer server;
        server.route(
            "GET", "/downloads/version.json", CannedReply { 200, versionFile("20"), "application/json", {}, 200 });
        UpdateChecker checker(server.origin(), m_clock, QStringLiteral("1.0.18+19"));
        {
            // The inner block destroys the dialog while its request is still open. Waiting for the
            // request first makes sure that it has reached the server, which holds the answer back
            // for 200 ms.
            Scene scene;
            QVERIFY(scene.load(&checker));
            scene.check();
            QVERIFY(server.waitForRequests(1));
        }
        // Longer than the 200 ms delay, so the answer arrives while no dialog exists.
        QTest::qWait(300);
        // The checker is free for the next dialog.
        Scene next;
        QVERIFY(next.load(&checker));
        next.check();
        QTRY_VERIFY(next.dialog->property("opened").toBool());
    }

    void pagesLearnWhetherALinkWasAccepted()
    {
        auto opener = std::make_shared<RecordingOpener>();
        ExternalLinks::instance()->setOpener(opener);
        QQmlEngine engine;
        AppStartup::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Veltrasa
            QtObject {
                property var results: []
                function open(url) { ExternalLinks.openLinkTask(url).then(function(accepted) { results = results.concat([accepted]) }) }
            })",
            QUrl(QStringLiteral("qrc:/test/Links.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // Functions written in QML take their parameters as QVariant, so the argument has to be
        // passed as one for the call to be found.
        QMetaObject::invokeMethod(object.get(), "open", Q_ARG(QVariant, QStringLiteral("https://veltrasa.in/a.pdf")));
        QMetaObject::invokeMethod(object.get(), "open", Q_ARG(QVariant, QStringLiteral("file:///etc/passwd")));
        QTRY_COMPARE(object->property("results").toList().size(), 2);
        // The answers are appended as they arrive and expected in the order of the calls. The
        // recorder accepts what it gets, so the false for the file address comes from the check in
        // front of it.
        QCOMPARE(object->property("results").toList(), (QVariantList { true, false }));
        QCOMPARE(opener->opened, QList<QUrl> { QUrl(QStringLiteral("https://veltrasa.in/a.pdf")) });
    }

private:
    // A window with an UpdateDialog whose offer asks `checker`.
    struct Scene {
        // Declared first and so destroyed last: the QML objects under root go before the window,
        // and both go before the engine that made them.
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QObject> root;
        // Points into the tree that root owns, so it is not deleted separately.
        QObject* dialog = nullptr;

        // Has to succeed before check() or child() is used, as they rely on dialog and root being
        // set. A QML error is printed as a warning, since the caller sees just false.
        bool load(UpdateChecker* checker)
        {
            AppStartup::prepareEngine(engine);
            QQmlComponent component(&engine);
            component.setData(R"(
                import QtQuick
                import Veltrasa
                Item {
                    width: 800; height: 600
                    UpdateDialog {}
                })",
                QUrl(QStringLiteral("qrc:/test/UpdateScene.qml")));
            root.reset(component.create());
            if (!root) {
                qWarning("%s", qPrintable(component.errorString()));
                return false;
            }
            // A popup can open only inside a window, so the root item is placed in one. This sets
            // the visual parent; ownership stays with root.
            qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
            window.resize(800, 600);
            window.show();
            dialog = root->findChild<QObject*>(QStringLiteral("updateDialog"));
            // A missing dialog, a missing offer and an offer of another type all end in a null
            // pointer, and load() then returns false.
            auto* offer = dialog ? qobject_cast<UpdateOffer*>(dialog->property("offer").value<QObject*>()) : nullptr;
            if (!offer)
                return false;
            // Set before the first check, so that the dialog asks the test's server.
            offer->setChecker(checker);
            return true;
        }

        // Starts the check and returns; the answer is handled once the event loop runs, which is
        // why callers wait before they look at the dialog.
        void check() { QMetaObject::invokeMethod(dialog, "checkForUpdate"); }

        QObject* child(const char* name) const { return root->findChild<QObject*>(QString::fromLatin1(name)); }
    };
};

QTEST_MAIN(UpdateCheckTest)
#include "tst_update_check.moc"
