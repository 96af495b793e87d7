#include "core/selftest/self_test.h"

#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/selftest/page_tour.h"
#include "core/selftest/page_visitor.h"
#include "core/selftest/tour_properties.h"
#include "core/utils/detached_task.h"

#include <QCoreApplication>
#include <QQuickView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

// Long enough for the splash's wait and for a sanitizer build on a busy machine.
constexpr std::chrono::milliseconds pageTimeout { 20000 };

void printLine(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

bool SelfTest::isRequested(const std::vector<std::string>& arguments)
{
    return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

bool SelfTest::start(QQuickView& view)
{
    auto* test = new SelfTest(view);
    AppStartup::initialisePlatform();
    if (!test->m_profile.install()) {
        printLine(QStringLiteral("FAIL  Start: %1").arg(test->m_profile.errorText()));
        delete test;
        return false;
    }
    runDetached(test->run(), "The self-test");
    return true;
}

SelfTest::SelfTest(QQuickView& view)
    : QObject(QCoreApplication::instance())
    , m_view(&view)
{
}

QCoro::Task<void> SelfTest::run()
{
    try {
        QCoro::Task<void> storing = m_profile.storeStudentSession();
        co_await std::move(storing);
    } catch (const std::exception& error) {
        report(QStringLiteral("Start"), { QStringLiteral("the session cannot be stored: %1").arg(error.what()) });
        finish();
        co_return;
    }
    QCoro::Task<bool> starting = reachShell();
    if (co_await std::move(starting)) {
        QCoro::Task<void> touring = tour();
        co_await std::move(touring);
    }
    finish();
}

// The root, its splash and the restored session end on the shell.
QCoro::Task<bool> SelfTest::reachShell()
{
    if (!m_view || !AppStartup::showRoot(*m_view)) {
        report(QStringLiteral("Start"), m_messages.takeFailures() << QStringLiteral("the root cannot be shown"));
        co_return false;
    }
    PageVisitor visitor(*m_view, pageTimeout);
    QCoro::Task<bool> waiting = visitor.waitForShell();
    const bool reached = co_await std::move(waiting);
    QStringList failures = m_messages.takeFailures();
    if (!reached)
        failures.append(QStringLiteral("the shell was not shown within %1 s").arg(pageTimeout.count() / 1000));
    report(QStringLiteral("Start"), failures);
    co_return reached;
}

QCoro::Task<void> SelfTest::tour()
{
    std::optional<TourProperties> properties;
    try {
        QCoro::Task<TourProperties> loading
            = TourProperties::load(ServiceLocator::jeeRepository(), QLatin1String(SelfTestProfile::studentEmail));
        properties = co_await std::move(loading);
    } catch (const std::exception& error) {
        report(QStringLiteral("Content"), { QString::fromUtf8(error.what()) });
        co_return;
    }
    if (!m_view)
        co_return;
    PageVisitor visitor(*m_view, pageTimeout);
    for (const PageTour::Stop& stop : PageTour::stops()) {
        QCoro::Task<QStringList> visiting = visitor.visit(stop, properties->of(stop));
        QStringList failures = co_await std::move(visiting);
        report(PageTour::label(stop), m_messages.takeFailures() + failures);
        if (!m_view)
            co_return;
    }
}

void SelfTest::report(const QString& label, QStringList failures)
{
    ++m_pages;
    if (failures.isEmpty()) {
        printLine(QStringLiteral("ok    %1").arg(label));
        return;
    }
    ++m_failedPages;
    const QString first = failures.takeFirst();
    printLine(QStringLiteral("FAIL  %1: %2").arg(label, first)
        + (failures.isEmpty() ? QString() : QStringLiteral(" (and %1 more on standard error)").arg(failures.size())));
    for (const QString& more : failures)
        std::fprintf(stderr, "%s: %s\n", qPrintable(label), qPrintable(more));
}

void SelfTest::finish()
{
    if (m_failedPages == 0)
        printLine(QStringLiteral("self-test passed: %1 of %1 pages").arg(m_pages));
    else
        printLine(QStringLiteral("self-test failed: %1 of %2 pages failed").arg(m_failedPages).arg(m_pages));
    QCoreApplication::exit(m_failedPages == 0 ? 0 : 1);
}
