/*
 * Checks the deciding parts of the self-test one by one, then lets a page visitor work on the real
 * root view. The tour tests compare the list of stops with the Navigation enum and the shell's tab
 * model. The message tests go from judging one text to a MessageWatch that collects what a live
 * QML engine logs. The scene checks tell whether a drawn page is still loading and which pictures
 * it lacks. The last test needs its steps in order: install the profile, store the session, show
 * the root, wait for the shell, then visit.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/auth_provider.h"
#include "core/selftest/message_verdict.h"
#include "core/selftest/message_watch.h"
#include "core/selftest/page_tour.h"
#include "core/selftest/page_visitor.h"
#include "core/selftest/scene_checks.h"
#include "core/selftest/self_test.h"
#include "core/selftest/self_test_profile.h"
#include "core/utils/load_state.h"
#include "data/log_categories.h"
#include "features/home/shell_tabs_model.h"

#include <QImage>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "test_support.h"

using TestSupport::await;

// The parts of `--self-test` that decide: which pages it visits, which messages fail a page,
// and what a drawn page still waits for or failed to show.
class SelfTestPartsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Builds an object from QML text under a made-up file URL inside the temporary directory, so
    // relative picture names resolve there although Fixture.qml is never written. If the text
    // cannot be turned into an object, the errors are logged and the result is null. The caller
    // owns the object and must destroy it before the engine.
    std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& qml)
    {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Fixture.qml"))));
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            qWarning("%s", qPrintable(component.errorString()));
        return made;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The fixtures rely on there.png existing and not-there.png being absent from this
        // directory.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("there.png"))));
    }

    // Adding a page to Navigation without adding it to the tour fails here.
    void everyPageIsOnTheTour_data()
    {
        QTest::addColumn<int>("page");
        // The rows come from the enum itself, so a new page gets its own row without a change
        // here.
        const QMetaEnum pages = QMetaEnum::fromType<Navigation::Page>();
        for (int i = 0; i < pages.keyCount(); ++i)
            QTest::newRow(pages.key(i)) << pages.value(i);
    }

    void everyPageIsOnTheTour()
    {
        QFETCH(int, page);
        const auto& stops = PageTour::stops();
        const bool visited = std::any_of(stops.begin(), stops.end(),
            [&](const PageTour::Stop& stop) { return stop.page == Navigation::Page(page); });
        QVERIFY(visited);
    }

    // The shell is visited through each of its tabs once, in the bottom bar's order, and no
    // other page is visited as a tab; every stop names the item that shows it, each its own.
    void theShellIsVisitedTabByTab()
    {
        // The expected tabs are taken from the model behind the bottom bar, so adding a tab there
        // without a stop for it fails the final comparison.
        const ShellTabsModel tabs;
        QList<int> visitedTabs;
        QSet<QByteArray> itemNames;
        for (const PageTour::Stop& stop : PageTour::stops()) {
            // This holds in both directions: a shell stop must name a tab, and a stop for another
            // page must not.
            QCOMPARE(stop.isShellTab(), stop.page == Navigation::Shell);
            if (stop.isShellTab())
                visitedTabs.append(stop.shellTab);
            QVERIFY(qstrlen(stop.itemName) > 0);
            // Two stops sharing an item name could not be told apart on screen: the item of one
            // would pass for the other.
            QVERIFY2(!itemNames.contains(stop.itemName), stop.itemName);
            itemNames.insert(stop.itemName);
        }
        QList<int> expected;
        for (int tab = 0; tab < tabs.rowCount(); ++tab)
            expected.append(tab);
        QCOMPARE(visitedTabs, expected);
    }

    void stopsAreReportedByPageAndTab()
    {
        const auto& stops = PageTour::stops();
        // The tour has to open on the Home tab. A shell stop is reported with its tab after a
        // slash, another page by its name alone.
        QCOMPARE(PageTour::label(stops.front()), QStringLiteral("Shell/Home"));
        const auto quiz
            = std::find_if(stops.begin(), stops.end(), [](const auto& stop) { return stop.page == Navigation::Quiz; });
        QCOMPARE(PageTour::label(*quiz), QStringLiteral("Quiz"));
    }

    void toursAreAskedByNumber_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("tours"); // -1: refused

        QTest::newRow("no number asked") << QStringList { "--self-test" } << 1;
        // Zero is a valid request and differs from a refusal, which yields no value at all.
        QTest::newRow("none") << QStringList { "--self-test", "--tours", "0" } << 0;
        QTest::newRow("twenty-one, option first") << QStringList { "--tours", "21", "--self-test" } << 21;
        QTest::newRow("the most") << QStringList { "--self-test", "--tours", "1000" } << 1000;
        // The upper limit of 1000 is inclusive. A larger number is refused, not cut down to the
        // limit.
        QTest::newRow("more than the most") << QStringList { "--self-test", "--tours", "1001" } << -1;
        QTest::newRow("negative") << QStringList { "--self-test", "--tours", "-1" } << -1;
        QTest::newRow("fraction") << QStringList { "--self-test", "--tours", "2.5" } << -1;
        QTest::newRow("word") << QStringList { "--self-test", "--tours", "many" } << -1;
        // The option is the last argument, so there is nothing after it to read; this is refused
        // and does not fall back to the single default tour.
        QTest::newRow("number missing at the end") << QStringList { "--self-test", "--tours" } << -1;
    }

    void toursAreAskedByNumber()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, tours);
        std::vector<std::string> converted;
        for (const QString& argument : arguments)
            converted.push_back(argument.toStdString());
        QCOMPARE(SelfTest::requestedTours(converted).value_or(-1), tours);
    }

    void messagesAreJudged_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fails");
        QTest::newRow("QML warning") << int(QtWarningMsg) << "qrc:/Veltrasa/Page.qml:3: TypeError: x is null" << true;
        QTest::newRow("critical") << int(QtCriticalMsg) << "Storing the result failed" << true;
        QTest::newRow("refused service call")
            << int(QtInfoMsg) << "The stored session was not refreshed: Service unavailable" << false;
        // The level outweighs the wording: a debug line passes even with text that reads like an
        // error.
        QTest::newRow("debug line") << int(QtDebugMsg) << "Cannot open: anything" << false;
        QTest::newRow("platform without window opacity")
            << int(QtWarningMsg) << "This plugin does not support setting window opacity" << false;
        QTest::newRow("platform without raise()") << int(QtWarningMsg) << "This plugin does not support raise()" << false;
        // It shares its opening words with the two excused messages above yet still fails, so the
        // exemption cannot rest on that common beginning.
        QTest::newRow("platform without application fonts")
            << int(QtWarningMsg) << "This plugin does not support application fonts" << true;
    }

    void messagesAreJudged()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(bool, fails);
        QCOMPARE(classifyMessage(QtMsgType(type), text) == MessageVerdict::Failure, fails);
    }

    // Each fault as a real engine reports it, and what a clean page may log.
    void qmlFaultsFailThePage_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("failure"); // a part of the first failure kept; empty for none

        QTest::newRow("console.warn") << QByteArray(
            "import QtQuick\nItem { Component.onCompleted: console.warn('odd state') }")
                                      << "odd state";
        QTest::newRow("console.error") << QByteArray(
            "import QtQuick\nItem { Component.onCompleted: console.error('broken') }")
                                       << "broken";
        QTest::newRow("TypeError in a binding")
            << QByteArray("import QtQuick\nItem { property var missing: null; width: missing.width }") << "TypeError";
        QTest::newRow("ReferenceError in a binding")
            << QByteArray("import QtQuick\nItem { width: noSuchThing.width }") << "ReferenceError";
        // Width needs height and height needs width, each one larger than the other, so no pair of
        // values satisfies both.
        QTest::newRow("binding loop") << QByteArray(
            "import QtQuick\nItem { id: box; width: box.height + 1; height: box.width + 1 }")
                                      << "Binding loop";
        QTest::newRow("missing picture") << QByteArray("import QtQuick\nImage { source: 'not-there.png' }")
                                         << "Cannot open";
        QTest::newRow("console.log and console.info")
            << QByteArray("import QtQuick\nItem { Component.onCompleted: { console.log('a'); console.info('b') } }")
            << QString();
        QTest::newRow("picture that is there")
            << QByteArray("import QtQuick\nImage { source: 'there.png' }") << QString();
    }

    void qmlFaultsFailThePage()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, failure);
        // The watch has to exist before the engine makes the object, since most of these faults
        // are logged during creation. Being declared first, it also outlives the object and the
        // engine.
        MessageWatch watch;
        QQmlEngine engine;
        const std::unique_ptr<QObject> made = create(engine, qml);
        QVERIFY(made);
        QTest::qWait(0); // a picture that cannot be opened says so from the event loop
        const QStringList failures = watch.takeFailures();
        if (failure.isEmpty()) {
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        } else {
            QVERIFY(!failures.isEmpty());
            QVERIFY2(failures.front().contains(failure), qPrintable(failures.front()));
        }
        // Taking the failures empties the list, so one page's messages are not charged to the
        // next.
        QVERIFY(watch.takeFailures().isEmpty());
    }

    // The app's own warnings fail a page; its information lines, such as a refused service
    // call, do not.
    void appLogLinesAreJudgedByLevel()
    {
        MessageWatch watch;
        qCInfo(lcSession, "The stored session was not refreshed: Service unavailable");
        qCDebug(lcService, "The exam service did not answer");
        QVERIFY(watch.takeFailures().isEmpty());
        qCWarning(lcStore, "The preferences file cannot be written");
        qCCritical(lcTasks, "Loading failed");
        // Failures are kept in the order they were logged, and as the bare message text.
        QCOMPARE(watch.takeFailures(),
            QStringList({ QStringLiteral("The preferences file cannot be written"), QStringLiteral("Loading failed") }));
    }

    void onlyOneWatchAtATime()
    {
        MessageWatch watch;
        // The first watch is still in scope, so constructing a second must throw.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, MessageWatch());
    }

    // A page settles once its loads and pictures are done; only the pictures that failed are named.
    void pagesSettleAndNameTheirMissingPictures()
    {
        QQmlEngine engine;
        // The pane offers a load property for the test to fill from C++. The missing picture sits
        // inside a Column, so the search has to go deeper than the page's direct children.
        const std::unique_ptr<QObject> made = create(engine, R"(
            import QtQuick
            Item {
                Item { objectName: "pane"; property QtObject load: null }
                Image { source: "there.png" }
                Column { Image { source: "not-there.png" } }
            })");
        auto* page = qobject_cast<QQuickItem*>(made.get());
        QVERIFY(page);
        LoadState load;
        page->findChild<QQuickItem*>(QStringLiteral("pane"))->setProperty("load", QVariant::fromValue(&load));
        // A newly made LoadState counts as unfinished, and that alone is enough to keep the page
        // settling.
        QVERIFY(SceneChecks::isSettling(*page)); // the load has not finished
        load.succeed();
        // QTRY_VERIFY runs the event loop while it waits, which gives pending picture work the
        // chance to finish.
        QTRY_VERIFY(!SceneChecks::isSettling(*page));
        // The picture is named by its short relative name, not by the full URL in the temporary
        // directory.
        QCOMPARE(SceneChecks::missingImages(*page), QStringList(QStringLiteral("not-there.png")));
    }

    // The throw-away profile restores a student's session against the loopback stand-in, away
    // from the user's own files; on it the visitor passes a page that shows, fails one that never
    // does, and brings the shell back either way.
    void theVisitorJudgesPagesOnTheRealRoot()
    {
        SelfTestProfile profile;
        QVERIFY2(profile.install(), qPrintable(profile.errorText()));
        // Guards the user's own data: from here on the locator must point to a preferences file
        // other than the standard one.
        QVERIFY(ServiceLocator::paths().preferencesFile != AppPaths::standard().preferencesFile);
        // The session has to be stored before the root is shown, so that startup finds it and
        // signs the student in.
        await(profile.storeStudentSession());
        QQuickView view;
        view.resize(1280, 720);
        QVERIFY(AppStartup::showRoot(view));
        view.show();
        // The first start gets up to 15 seconds; the visitor made later has only 2, which keeps
        // the visit that must fail short.
        QVERIFY(await(PageVisitor(view, std::chrono::seconds(15)).waitForShell()));
        // The student's address shows that the stored session was really restored, not just that
        // some shell appeared.
        QCOMPARE(AuthProvider::instance()->email(), QLatin1String(SelfTestProfile::studentEmail));

        PageVisitor visitor(view, std::chrono::seconds(2));
        // The -1 marks a stop that is not a shell tab.
        const PageTour::Stop formulas { Navigation::FormulaBank, -1, "formulaBankScreen", PageTour::Needs::Nothing };
        QCOMPARE(await(visitor.visit(formulas, {})), QStringList());
        // The page is the same and opens as before; only the item name is wrong, so the visitor
        // must wait its full 2 seconds and report that time.
        const PageTour::Stop misnamed { Navigation::FormulaBank, -1, "noSuchScreen", PageTour::Needs::Nothing };
        QCOMPARE(await(visitor.visit(misnamed, {})), QStringList(QStringLiteral("not shown within 2 s")));
        // Checked after the failed visit, since a shell left covered would spoil every later stop.
        QVERIFY(await(visitor.waitForShell()));
    }
};

QTEST_MAIN(SelfTestPartsTest)
#include "tst_self_test.moc"
