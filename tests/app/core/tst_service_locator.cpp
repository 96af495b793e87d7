/*
 * Checks that the service locator can be set up just once and that a refused second setup leaves
 * the repositories in place. The order of steps matters, because the locator's state is shared by
 * the whole process.
 */
#include "core/di/service_locator.h"
#include "data/datasources/local/account_progress_repository.h"
#include "data/repositories/jee_repository.h"

#include <QTemporaryDir>
#include <QtTest>

class ServiceLocatorTest : public QObject {
    Q_OBJECT

private slots:
    void aSecondInitFailsAndKeepsTheFirstRepositories()
    {
        // This must run before init, while asking for a repository still throws.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ServiceLocator::jeeRepository());

        QTemporaryDir dir;
        const AppPaths paths { dir.path(), dir.path() + QStringLiteral("/prefs.json") };
        ServiceLocator::init(paths);
        // The addresses are kept to show later that the very same objects remain.
        JeeRepository* content = &ServiceLocator::jeeRepository();
        UserProgressRepository* progress = &ServiceLocator::userProgressRepository();

        try {
            ServiceLocator::init(paths);
            QFAIL("a second init succeeded");
        } catch (const std::logic_error& error) {
            QVERIFY(QString::fromUtf8(error.what()).contains(QLatin1String("jeeRepository")));
        }
        QCOMPARE(&ServiceLocator::jeeRepository(), content);
        QCOMPARE(&ServiceLocator::userProgressRepository(), progress);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ServiceLocator::setUserProgressRepository(nullptr));
    }
};

QTEST_GUILESS_MAIN(ServiceLocatorTest)
#include "tst_service_locator.moc"
