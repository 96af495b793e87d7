/*
 * Drives the app through its tour of pages and turns the outcome into printed lines and an exit
 * code. start() installs the profile and launches run() as a detached coroutine, which stores the
 * session, waits for the shell, reports idle memory, visits the stops and ends in finish().
 * Messages collected along the way are taken when the start and each visit are reported, and count
 * as failures there. The view is held weakly and looked at again after waits, since it can go away
 * during one.
 */
#include "core/selftest/self_test.h"

#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/selftest/page_tour.h"
#include "core/selftest/page_visitor.h"
#include "core/selftest/tour_properties.h"
#include "core/utils/detached_task.h"
#include "core/utils/resident_memory.h"

#include <QCoreApplication>
#include <QCoroTimer>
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
    // Flushed line by line, so that progress shows at once through a pipe and a later crash loses
    // none of the lines already printed.
    std::fflush(stdout);
}

} // namespace

bool SelfTest::isRequested(const std::vector<std::string>& arguments)
{
    return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

std::optional<int> SelfTest::requestedTours(const std::vector<std::string>& arguments)
{
    const auto option = std::find(arguments.begin(), arguments.end(), toursArgument);
    if (option == arguments.end())
        return 1;
    if (std::next(option) == arguments.end())
        return std::nullopt;
    // toInt() sets the flag to false for text that is not wholly a number or does not fit an int:
    // `5` gives 5, while `5x`, `-1` and `1001` give nullopt.
    bool number = false;
    const int tours = QString::fromStdString(*std::next(option)).toInt(&number);
    if (!number || tours < 0 || tours > mostTours)
        return std::nullopt;
    return tours;
}

bool SelfTest::start(QQuickView& view, const std::vector<std::string>& arguments)
{
    const std::optional<int> tours = requestedTours(arguments);
    if (!tours) {
        printLine(QStringLiteral("FAIL  Start: %1 takes a whole number from 0 to %2")
                      .arg(QLatin1String(toursArgument))
                      .arg(mostTours));
        return false;
    }
    // The application object is the parent and owns the test from here on; it is deleted by hand
    // only when the profile cannot be installed.
    auto* test = new SelfTest(view, *tours);
    AppStartup::initialisePlatform();
    if (!test->m_profile.install()) {
        printLine(QStringLiteral("FAIL  Start: %1").arg(test->m_profile.errorText()));
        delete test;
        return false;
    }
    runDetached(test->run(), "The self-test");
    return true;
}

SelfTest::SelfTest(QQuickView& view, int tours)
    : QObject(QCoreApplication::instance())
    , m_view(&view)
    , m_tours(tours)
{
}

QCoro::Task<void> SelfTest::run()
{
    // A session that cannot be stored is reported as a failed Start, so the run still prints its
    // summary and ends with exit code 1.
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
        QCoro::Task<void> idling = reportIdleMemory();
        co_await std::move(idling);
        QCoro::Task<void> touring = tours();
        co_await std::move(touring);
    }
    // Also reached when the shell never showed; the failed Start counted by reachShell() then
    // decides the exit code.
    finish();
}

// The root, its splash and the restored session end on the shell.
QCoro::Task<bool> SelfTest::reachShell()
{
    // The root is shown only after run() has stored the session, because the session restore looks
    // for it while the app starts.
    if (!m_view || !AppStartup::showRoot(*m_view)) {
        report(QStringLiteral("Start"), m_messages.takeFailures() << QStringLiteral("the root cannot be shown"));
        co_return false;
    }
    PageVisitor visitor(*m_view, pageTimeout);
    QCoro::Task<bool> waiting = visitor.waitForShell();
    const bool reached = co_await std::move(waiting);
    // Taken whether or not the shell appeared, so a warning during the start fails Start even
    // though the tour goes on.
    QStringList failures = m_messages.takeFailures();
    if (!reached)
        failures.append(QStringLiteral("the shell was not shown within %1 s").arg(pageTimeout.count() / 1000));
    report(QStringLiteral("Start"), failures);
    co_return reached;
}

// The landing tab drawn and settled, then quiet for a while; its failures are the tour's to report.
QCoro::Task<void> SelfTest::reportIdleMemory()
{
    if (!m_view)
        co_return;
    PageVisitor visitor(*m_view, pageTimeout);
    QCoro::Task<QStringList> settling = visitor.check(PageTour::stops().front());
    const QStringList failures = co_await std::move(settling);
    if (!failures.isEmpty())
        co_return;
    QCoro::Task<> quiet = QCoro::sleepFor(ResidentMemory::idleQuietPeriod);
    co_await std::move(quiet);
    reportMemory(ResidentMemory::idleLabel);
}

QCoro::Task<void> SelfTest::tours()
{
    // With `--tours 0` the run consists of the start and the idle memory figure alone.
    if (m_tours == 0)
        co_return;
    // Filled inside the try block but used after it, hence the optional.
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
    for (int round = 1; round <= m_tours; ++round) {
        for (const PageTour::Stop& stop : PageTour::stops()) {
            QCoro::Task<QStringList> visiting = visitor.visit(stop, properties->of(stop));
            QStringList failures = co_await std::move(visiting);
            // Collected messages come before the visitor's own findings, so a warning is what the
            // FAIL line shows when there are both.
            report(PageTour::label(stop), m_messages.takeFailures() + failures);
            if (!m_view)
                co_return;
        }
        reportMemory("after tour " + QByteArray::number(round));
    }
}

// Prints nothing when no figure is available; memory is for reading only and does not touch the
// exit code.
void SelfTest::reportMemory(QByteArrayView label)
{
    if (const std::optional<double> mebibytes = ResidentMemory::ofThisProcess())
        printLine(QString::fromLatin1(ResidentMemory::reportLine(label, *mebibytes)));
}

// Each call counts as one page, so Start is part of the totals too. With three failures the first
// goes on the FAIL line, followed by "(and 2 more on standard error)", and the other two are
// written there.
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
