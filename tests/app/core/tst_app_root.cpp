#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/providers/theme_provider.h"
#include "data/datasources/local/preferences_store.h"
#include "test_support.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

using namespace TestSupport;

// The real root in a real scene, over a temporary preferences file that says "dark".
class AppRootTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString preferencesFile() const { return m_dir.path() + QStringLiteral("/shared_preferences.json"); }

private slots:
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        writeAll(preferencesFile(), R"({"kalvapp.progress.dark_mode":true})");
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), preferencesFile() });
    }

    void theRootStartsLightThenTurnsToTheStoredDarkAndToggles()
    {
        QQuickView view;
        QVERIFY(AppStartup::showRoot(view));
        QQuickItem* root = view.rootObject();
        QVERIFY(root);
        QCOMPARE(root->property("title").toString(), QStringLiteral("Veltrasa"));
        QVERIFY(root->findChild<QQuickItem*>(QStringLiteral("homeShell")));

        ThemeProvider* theme = ThemeProvider::instance();
        QTRY_VERIFY(theme->isDark());

        auto* darkSwitch = root->findChild<QQuickItem*>(QStringLiteral("darkModeSwitch"));
        QVERIFY(darkSwitch);
        QTRY_VERIFY(darkSwitch->property("checked").toBool());
        QMetaObject::invokeMethod(darkSwitch, "toggle");
        QMetaObject::invokeMethod(darkSwitch, "toggled");
        QTRY_VERIFY(!theme->isDark());

        auto store = PreferencesStore::forFile(preferencesFile());
        store->waitForWrites();
        QVERIFY(readAll(preferencesFile()).contains("\"kalvapp.progress.dark_mode\":false"));
    }
};

QTEST_MAIN(AppRootTest)
#include "tst_app_root.moc"
