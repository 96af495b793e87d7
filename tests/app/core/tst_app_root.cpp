/*
 * Shows the app's root in a real view over a temporary folder and follows it from the splash page
 * to the sign-in page. On the way the stored dark theme has to reach the theme provider, and a
 * toggle has to reach the file. The assets and the preferences file are put in place before the
 * service locator is given their paths.
 */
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
        // Every run opens on the splash page.
        auto* stack = root->findChild<QQuickItem*>(QStringLiteral("pageStack"));
        QVERIFY(stack);
        QCOMPARE(stack->property("currentItem").value<QQuickItem*>()->objectName(), QStringLiteral("splashScreen"));

        ThemeProvider* theme = ThemeProvider::instance();
        // The stored theme arrives some time after the root is shown, so this polls instead of
        // checking once.
        QTRY_VERIFY(theme->isDark());
        await(theme->toggle());
        QVERIFY(!theme->isDark());

        // Nobody is signed in, so the splash gives way to the sign-in page.
        QTRY_COMPARE_WITH_TIMEOUT(
            stack->property("currentItem").value<QQuickItem*>()->objectName(), QStringLiteral("loginScreen"), 5000);

        auto store = PreferencesStore::forFile(preferencesFile());
        // The toggle's write may still be pending. Once it lands, the file must say false where
        // the set-up wrote true.
        store->waitForWrites();
        QVERIFY(readAll(preferencesFile()).contains("\"kalvapp.progress.dark_mode\":false"));
    }
};

QTEST_MAIN(AppRootTest)
#include "tst_app_root.moc"
