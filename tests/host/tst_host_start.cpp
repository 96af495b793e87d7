#include "application_identity.h"
#include "fixture_install.h"
#include "host_start.h"

#include <QGuiApplication>
#include <QIcon>
#include <QWindow>

namespace {

// Every window shown while it watches, as it was at that moment.
class ShownWindows : public QObject {
public:
    struct Shown {
        QString title;
        QRect geometry;
        qreal opacity = 1.0;
    };

    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    QList<Shown> windows;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (const auto* window = qobject_cast<QWindow*>(object))
                windows.append({ window->title(), window->geometry(), window->opacity() });
        }
        return false;
    }
};

} // namespace

// The start sequence in this process, with stand-in app modules: the window appears only when the app
// has started, and then drawn before it can be seen.
class HostStartTest : public QObject {
    Q_OBJECT

private slots:
    void noWindowWhenTheAppCannotStart_data()
    {
        QTest::addColumn<ModuleFile>("module");

        QTest::newRow("module missing") << ModuleFile::Missing;
        QTest::newRow("module not a library") << ModuleFile::NotALibrary;
        QTest::newRow("page cannot be created") << ModuleFile::Failing;
    }

    void noWindowWhenTheAppCannotStart()
    {
        QFETCH(ModuleFile, module);
        FixtureInstall install(module);
        if (QTest::currentTestFailed())
            return;
        const std::unique_ptr<HostPlatform> platform = createHostPlatform();
        ShownWindows shown;

        QCOMPARE(startHost(*platform, install.dataFolder(), { "--self-test" }), 1);
        QCOMPARE(shown.windows.size(), 0);
    }

    void windowShownOnceTheAppStarted()
    {
        FixtureInstall install(ModuleFile::Succeeding);
        if (QTest::currentTestFailed())
            return;
        const std::unique_ptr<HostPlatform> platform = createHostPlatform();
        ShownWindows shown;

        QCOMPARE(startHost(*platform, install.dataFolder(), { "--self-test" }), 0);
        QCOMPARE(shown.windows.size(), 1);
        QCOMPARE(shown.windows[0].title, QStringLiteral("Kalvoran JEE 2027"));
        QCOMPARE(shown.windows[0].geometry, QRect(10, 10, 1280, 720));
        // Mapped fully transparent: nothing is seen before the first frame.
        QCOMPARE(shown.windows[0].opacity, 0.0);
    }

    void identityNamesTheProgramToTheDesktop()
    {
        setApplicationIdentity();
        QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("kalvoran_jee_2027"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("com.kalvoran.kalvoran_jee_2027"));
        // The embedded picture was found.
        QCOMPARE(QGuiApplication::windowIcon().availableSizes(), QList<QSize> { QSize(256, 256) });
    }
};

QTEST_MAIN(HostStartTest)
#include "tst_host_start.moc"
