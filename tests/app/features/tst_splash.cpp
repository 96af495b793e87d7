/*
 * Tests the splash's decision and the arithmetic and painting of its animation without loading a
 * page. SplashModel waits for two things, the session restore and a minimum time, and announces
 * its decision with a flag that tells whether a session was restored. MinimumWait stands in for
 * the timer and Holder sets up the stored session, so a test can choose which of the two ends
 * last. The easing and sweep bar tests call static functions with fixed numbers and share no
 * state.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/providers/auth_provider.h"
#include "core/utils/eased_interval.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "features/splash/splash_model.h"
#include "features/splash/sweep_bar_painter.h"
#include "loopback_http_server.h"
#include "memory_secret_store.h"
#include "scene_search.h"
#include "test_support.h"

#include <QCoroSignal>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// The splash's minimum wait, opened by the test instead of by time passing.
class MinimumWait : public QObject {
    Q_OBJECT
public:
    // Stays true once set, so a wait that begins after pass() ends at once instead of waiting for
    // a signal that has already gone by.
    bool passed = false;
    // Keeps each requested duration in order, which shows both the length asked for and how often
    // it was asked.
    QList<std::chrono::milliseconds> asked;

    void pass()
    {
        // Set before the signal, so that a wait started while the signal is being delivered
        // already finds the gate open.
        passed = true;
        emit passedNow();
    }

    SplashModel::Delay delay()
    {
        // The function may be kept longer than this object, so it holds a guarded pointer; with
        // the gate gone, the wait finishes immediately.
        return [gate = QPointer<MinimumWait>(this)](std::chrono::milliseconds wait) {
            if (gate)
                gate->asked.append(wait);
            return waitFor(gate);
        };
    }

signals:
    void passedNow();

private:
    // Static, with the pointer taken by value, so the suspended coroutine keeps its own copy and
    // depends neither on the lambda's captures nor on a live this.
    static QCoro::Task<void> waitFor(QPointer<MinimumWait> gate)
    {
        if (gate && !gate->passed)
            co_await qCoro(gate.data(), &MinimumWait::passedNow);
    }
};

// Must end in the closing brace: the tests chop that one character off and append a token field to
// turn the stored user into a service reply.
const QByteArray storedUser
    = R"({"email":"asha.k@example.in","display_name":"Asha","is_admin":false,"role":"student","disabled_features":[]})";

// A holder over its own preferences file; with `stored` a session is saved from an earlier run.
struct Holder {
    // Declared before the provider and so destroyed after it, which keeps the preferences file's
    // directory in place for as long as the provider exists.
    QTemporaryDir dir;
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    std::unique_ptr<AuthProvider> provider;

    void start(const QString& origin, bool stored)
    {
        // What is stored has to be in place before the provider is built. A saved session has two
        // parts, the user in the preferences file and the token in the secret store.
        const QString file = dir.path() + QStringLiteral("/prefs.json");
        if (stored) {
            // The user is saved as a JSON string inside the JSON object, so dump() adds the outer
            // quotes and escapes the inner ones, giving
            // {"kalvapp.auth_session":"{\"email\":...}"}.
            writeAll(file,
                QByteArray(R"({"kalvapp.auth_session":)") + JsonFields::Json(storedUser.toStdString()).dump().c_str()
                    + "}");
            secrets->secrets.insert(QString::fromLatin1(AuthProvider::tokenKey), QStringLiteral("tok-1"));
        }
        provider = std::make_unique<AuthProvider>(
            std::make_unique<AuthApiClient>(origin), PreferencesStore::forFile(file), secrets);
    }
};

} // namespace

// The first page: how long it stays, where it goes, and the pieces of its animation.
class SplashTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppStartup::initialisePlatform(); }

    void anInstantRestoreStillWaitsForTheMinimum_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("nobody stored") << false;
        QTest::newRow("a stored session") << true;
    }

    void anInstantRestoreStillWaitsForTheMinimum()
    {
        QFETCH(bool, stored);
        LoopbackHttpServer server;
        // The chopped brace returns at the end of the appended piece, so the reply is the stored
        // user plus a new token.
        server.route("GET", "/api/auth/me", CannedReply::json(200, storedUser.chopped(1) + R"(,"token":"tok-2"})"));
        Holder holder;
        holder.start(server.origin(), stored);
        MinimumWait minimum;
        // Created after the holder and the gate, so it is destroyed before them and its reference
        // to the provider stays valid.
        SplashModel splash(*holder.provider, minimum.delay());
        QSignalSpy decided(&splash, &SplashModel::decided);

        splash.runDecide();
        splash.runDecide(); // a second start changes nothing
        // Exactly one entry: the second runDecide() did not ask for another wait.
        QCOMPARE(minimum.asked, QList<std::chrono::milliseconds>({ std::chrono::milliseconds(2300) }));
        // With the restore finished, the closed gate is the one thing left to hold the decision
        // back. The 50 ms let pending events run, so a decision made too early would show up.
        await(holder.provider->restoreSession());
        QTest::qWait(50);
        QCOMPARE(decided.size(), 0);

        minimum.pass();
        QTRY_COMPARE(decided.size(), 1);
        // The flag follows the row: true with a stored session, false with nobody stored.
        QCOMPARE(decided.first().first().toBool(), stored);
    }

    void aSlowRestoreKeepsTheSplashUntilItEnds()
    {
        LoopbackHttpServer server;
        QByteArray refreshed = storedUser;
        // The changed name tells the reply from the stored copy: "Asha" at the decision would mean
        // that the model had not waited for the service.
        refreshed.replace("\"Asha\"", "\"Asha Refreshed\"");
        CannedReply slowMe = CannedReply::json(200, refreshed.chopped(1) + R"(,"token":"tok-2"})");
        slowMe.delayMs = 5000;
        server.route("GET", "/api/auth/me", slowMe);
        Holder holder;
        holder.start(server.origin(), true);
        MinimumWait minimum;
        SplashModel splash(*holder.provider, minimum.delay());
        QString nameWhenDecided;
        // Records the name at the moment of the signal. While it is empty, no decision has been
        // seen.
        QObject::connect(&splash, &SplashModel::decided, [&] { nameWhenDecided = holder.provider->displayName(); });

        splash.runDecide();
        // The gate opens first here, so only the restore can keep the splash up.
        minimum.pass();
        QVERIFY(server.waitForRequests(1));
        // One second lies well within the reply's delay of 5000 ms, so nothing may have been
        // decided yet.
        QTest::qWait(1000);
        QVERIFY(nameWhenDecided.isEmpty());
        // The page moves on only once the slow reply is in.
        QTRY_VERIFY_WITH_TIMEOUT(!nameWhenDecided.isEmpty(), 10000);
        QCOMPARE(nameWhenDecided, QStringLiteral("Asha Refreshed"));
    }

    void aStoreThatCannotBeReadLeadsToSignIn()
    {
        Holder holder;
        // Written before start(), which leaves the file alone when nothing is stored, so the
        // provider meets the broken text.
        writeAll(holder.dir.path() + QStringLiteral("/prefs.json"), "not json");
        holder.start(QStringLiteral("http://127.0.0.1:9"), false);
        MinimumWait minimum;
        SplashModel splash(*holder.provider, minimum.delay());
        QSignalSpy decided(&splash, &SplashModel::decided);
        splash.runDecide();
        minimum.pass();
        // An unreadable store must still end in a decision; otherwise the student would be stuck
        // on the splash.
        QTRY_COMPARE(decided.size(), 1);
        QCOMPARE(decided.first().first().toBool(), false);
    }

    void aSplashGoneBeforeTheDecisionDecidesNothing()
    {
        Holder holder;
        holder.start(QStringLiteral("http://127.0.0.1:9"), false);
        MinimumWait minimum;
        // Held by pointer so that the test can destroy the model while its wait is still pending.
        auto splash = std::make_unique<SplashModel>(*holder.provider, minimum.delay());
        bool decided = false;
        QObject::connect(splash.get(), &SplashModel::decided, [&] { decided = true; });
        splash->runDecide();
        // The model goes first and the gate opens afterwards, so the wait ends with nobody left to
        // decide. The provider and the gate are still alive at that point.
        splash.reset();
        minimum.pass();
        QTest::qWait(50);
        QVERIFY(!decided);
    }

    void easedViewsHoldOutsideTheirInterval_data()
    {
        QTest::addColumn<double>("begin");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("curve");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("expected");
        // The curves travel through the table as int and are cast back in the test.
        const int easeOut = int(EasedInterval::Curve::EaseOut);
        const int elastic = int(EasedInterval::Curve::ElasticOut);
        const int cubic = int(EasedInterval::Curve::EaseOutCubic);
        // The loader's view: invisible up to 980 ms of 1400, fully visible from 1400 ms.
        QTest::newRow("loader at 0 ms") << 0.7 << 1.0 << easeOut << 0.0 << 0.0;
        // 979 / 1400 is about 0.6993, just short of the interval's start at 0.7, which is 980 ms.
        QTest::newRow("loader at 979 ms") << 0.7 << 1.0 << easeOut << 979.0 / 1400 << 0.0;
        QTest::newRow("loader at 980 ms") << 0.7 << 1.0 << easeOut << 0.7 << 0.0;
        QTest::newRow("loader at 1400 ms") << 0.7 << 1.0 << easeOut << 1.0 << 1.0;
        QTest::newRow("title before its interval") << 0.3 << 0.75 << cubic << 0.2 << 0.0;
        QTest::newRow("title after its interval") << 0.3 << 0.75 << cubic << 0.8 << 1.0;
        // 0.525 lies halfway, as (0.525 - 0.3) / 0.45 = 0.5, and the cubic ease out gives 1 - 0.5³
        // = 0.875.
        QTest::newRow("title cubic midway") << 0.3 << 0.75 << cubic << 0.525 << 0.875;
        QTest::newRow("mark after its interval") << 0.0 << 0.65 << elastic << 0.9 << 1.0;
        // A badge whose interval is clamped at the end still reaches 1.
        QTest::newRow("last badge at the end") << 0.54 << 0.99 << elastic << 1.0 << 1.0;
    }

    void easedViewsHoldOutsideTheirInterval()
    {
        QFETCH(double, begin);
        QFETCH(double, end);
        QFETCH(int, curve);
        QFETCH(double, progress);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a tiny relative difference, which shrinks to nothing when the
        // expected value is 0, so the rows before an interval demand exactly 0.
        QCOMPARE(EasedInterval::valueAt(begin, end, EasedInterval::Curve(curve), progress), expected);
    }

    void easedViewsShapeTheirInterval()
    {
        using Curve = EasedInterval::Curve;
        // Ease out is ahead of a straight line in its first half.
        const double quarter = EasedInterval::valueAt(0.7, 1.0, Curve::EaseOut, 0.775);
        // 0.775 is a quarter of the way from 0.7 to 1.0, where a straight line would give 0.25.
        QVERIFY2(quarter > 0.25 && quarter < 1.0, qPrintable(QString::number(quarter)));
        // The elastic pop overshoots 1 somewhere inside its interval, then settles.
        double highest = 0;
        // Steps 1 to 99 sample the inside of the interval and leave out both ends, where no
        // overshoot could show.
        for (int step = 1; step < 100; ++step)
            highest = std::max(highest, EasedInterval::valueAt(0.0, 0.65, Curve::ElasticOut, 0.65 * step / 100));
        QVERIFY2(highest > 1.0, qPrintable(QString::number(highest)));
    }

    void theSweepSegmentCrossesTheBar_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("left");
        // The segment is 48 wide on a bar of 120, so it travels 120 + 48 = 168 from -48. At a
        // quarter that gives -48 + 42 = -6, and at the middle -48 + 84 = 36.
        QTest::newRow("start: just outside the left end") << 0.0 << -48.0;
        QTest::newRow("a quarter") << 0.25 << -6.0;
        QTest::newRow("middle") << 0.5 << 36.0;
        QTest::newRow("end: just past the right end") << 1.0 << 120.0;
    }

    void theSweepSegmentCrossesTheBar()
    {
        QFETCH(double, t);
        QFETCH(double, left);
        const QRectF segment = SweepBarPainter::segmentFor(t, 120, 4);
        QCOMPARE(segment.left(), left);
        QCOMPARE(segment.width(), 48.0);
        QCOMPARE(segment.height(), 4.0);
    }

    void aSweepFrameIsTrackThenGoldToSage()
    {
        QImage frame(120, 4, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared first; the alpha checks below depend
        // on it.
        frame.fill(Qt::transparent);
        {
            // The inner block destroys the painter, which ends the painting before the pixels are
            // read.
            QPainter painter(&frame);
            SweepBarPainter::paintFrame(painter, QSizeF(120, 4), 0.5);
        }
        // Segment from 36 to 84: gold at its left, sage at its right, faint track outside.
        const QColor nearLeft = frame.pixelColor(37, 2);
        const QColor nearRight = frame.pixelColor(82, 2);
        const QColor track = frame.pixelColor(100, 2);
        // The samples sit just inside the segment's ends, where the gradient has already begun to
        // mix, so the colours are checked by range and not exactly.
        QVERIFY2(nearLeft.red() > 200 && nearLeft.blue() < 100, qPrintable(nearLeft.name()));
        QVERIFY2(nearRight.green() > 180 && nearRight.red() < 170, qPrintable(nearRight.name()));
        // Alpha runs to 255, so the track is visible but faint, and neither missing nor solid.
        QVERIFY2(track.alpha() > 20 && track.alpha() < 40, qPrintable(QString::number(track.alpha())));
        // The ends are rounded: the corner pixel is mostly clear.
        QVERIFY2(frame.pixelColor(0, 0).alpha() < track.alpha() / 2,
            qPrintable(QString::number(frame.pixelColor(0, 0).alpha())));
    }
};

// The moc file included below also covers MinimumWait, whose signal is declared in this source
// file.
QTEST_MAIN(SplashTest)
#include "tst_splash.moc"
