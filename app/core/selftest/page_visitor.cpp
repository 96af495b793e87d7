/*
 * Opens one stop of the tour at a time in a live window and returns what went wrong as lines of
 * text. visit() brings the stop up, check() waits until it is drawn and settled and then looks for
 * missing pictures, and visit() returns to the shell. Waiting is done by polling, which leaves the
 * event loop free to load and draw between looks. Visits share one window and one page stack, so
 * each must finish before the next starts.
 */
#include "core/selftest/page_visitor.h"

#include "core/selftest/scene_checks.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

constexpr std::chrono::milliseconds pollInterval { 20 };
const QString shellName = QStringLiteral("homeShell");

} // namespace

PageVisitor::PageVisitor(QQuickWindow& window, std::chrono::milliseconds timeout)
    : m_window(&window)
    , m_timeout(timeout)
{
    // Frames are swapped on the render thread; the count is kept on this one.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &m_frameReceiver, [this] { ++m_framesSwapped; });
}

PageVisitor::~PageVisitor() = default;

QQuickItem* PageVisitor::stack() const
{
    // Once found, the stack is remembered; until then each call searches again, so polling may
    // begin before the scene holds it.
    if (m_stack || !m_window)
        return m_stack;
    // The root is a visual child of the window's content item; the stack, one of its objects.
    for (QQuickItem* root : m_window->contentItem()->childItems()) {
        if ((m_stack = root->findChild<QQuickItem*>(QStringLiteral("pageStack"))))
            break;
    }
    return m_stack;
}

QQuickItem* PageVisitor::currentPage() const
{
    QQuickItem* pages = stack();
    // During a transition there is no current page, so a page still moving in or out does not
    // count as shown.
    if (!pages || pages->property("busy").toBool())
        return nullptr;
    return pages->property("currentItem").value<QQuickItem*>();
}

bool PageVisitor::shellIsAlone() const
{
    QQuickItem* page = currentPage();
    return page && page->objectName() == shellName && stack()->property("depth").toInt() == 1;
}

// The item that shows the stop once it is the one in view: its page, or the shell's current tab.
QQuickItem* PageVisitor::shown(const PageTour::Stop& stop) const
{
    QQuickItem* page = currentPage();
    if (!page)
        return nullptr;
    if (!stop.isShellTab())
        return page->objectName() == QLatin1String(stop.itemName) ? page : nullptr;
    if (page->objectName() != shellName || page->property("selectedTab").toInt() != stop.shellTab)
        return nullptr;
    auto* tab = page->findChild<QQuickItem*>(QLatin1String(stop.itemName));
    // The tab's item can be found while it is hidden, so its visibility is checked as well as the
    // selected index.
    return tab && tab->isVisible() ? tab : nullptr;
}

// GCC 12: every task is kept in a variable before it is awaited.
QCoro::Task<bool> PageVisitor::waitUntil(std::function<bool()> condition, QDeadlineTimer deadline)
{
    // The condition is tested before the deadline, so one that already holds succeeds even when no
    // time is left.
    while (!condition()) {
        if (deadline.hasExpired() || !m_window)
            co_return false;
        QCoro::Task<> pause = QCoro::sleepFor(pollInterval);
        co_await std::move(pause);
    }
    co_return true;
}

QCoro::Task<bool> PageVisitor::waitForFrame(QDeadlineTimer deadline)
{
    if (!m_window)
        co_return false;
    const quint64 before = m_framesSwapped;
    // A scene at rest draws no new frames, so without this request the wait could run out on a
    // healthy page.
    m_window->update();
    QCoro::Task<bool> drawn = waitUntil([this, before] { return m_framesSwapped > before; }, deadline);
    co_return co_await std::move(drawn);
}

QCoro::Task<bool> PageVisitor::waitForShell()
{
    // Going back has a deadline of its own, so a page that used up its time in check() still gets
    // the full timeout to close.
    QCoro::Task<bool> back = waitUntil([this] { return shellIsAlone(); }, QDeadlineTimer(m_timeout));
    co_return co_await std::move(back);
}

QCoro::Task<QStringList> PageVisitor::visit(PageTour::Stop stop, QVariantMap properties)
{
    QQuickItem* shell = currentPage();
    if (stop.isShellTab() && shell)
        shell->setProperty("selectedTab", stop.shellTab);
    else if (!stop.isShellTab())
        Navigation::instance()->push(stop.page, properties);

    QCoro::Task<QStringList> checking = check(stop);
    QStringList failures = co_await std::move(checking);

    // This runs after a failed check too, so that a broken page does not stay open over the next
    // stop. The shell is looked up again because the pointer taken before the wait may be stale.
    if (!stop.isShellTab())
        Navigation::instance()->backToFirst();
    else if ((shell = currentPage()))
        shell->setProperty("selectedTab", 0);
    QCoro::Task<bool> closing = waitForShell();
    if (!co_await std::move(closing))
        failures.append(QStringLiteral("the shell did not come back within %1 s").arg(seconds()));
    co_return failures;
}

// One deadline for the whole way to a settled, drawn page.
QCoro::Task<QStringList> PageVisitor::check(PageTour::Stop stop)
{
    // Copies of the deadline keep the same end time. With a timeout of 5 s, a page that takes 3 s
    // to show has 2 s left for drawing and settling together.
    const QDeadlineTimer deadline(m_timeout);
    QCoro::Task<bool> showing = waitUntil([this, stop] { return shown(stop) != nullptr; }, deadline);
    if (!co_await std::move(showing))
        co_return QStringList { QStringLiteral("not shown within %1 s").arg(seconds()) };
    QCoro::Task<bool> drawing = waitForFrame(deadline);
    if (!co_await std::move(drawing))
        co_return QStringList { QStringLiteral("no frame drawn within %1 s").arg(seconds()) };
    QCoro::Task<bool> settling = waitUntil(
        [this, stop] {
            // The item is looked up on every poll, as it may be replaced or destroyed between
            // them; one that is out of view counts as not settled.
            QQuickItem* item = shown(stop);
            return item && !SceneChecks::isSettling(*item);
        },
        deadline);
    if (!co_await std::move(settling))
        co_return QStringList { QStringLiteral("still loading after %1 s").arg(seconds()) };
    // The settled state is drawn too, so that what it shows is checked as well.
    QCoro::Task<bool> redrawing = waitForFrame(deadline);
    if (!co_await std::move(redrawing))
        co_return QStringList { QStringLiteral("no frame drawn within %1 s").arg(seconds()) };
    QQuickItem* item = shown(stop);
    if (!item)
        co_return QStringList { QStringLiteral("went away before it was checked") };
    QStringList failures;
    for (const QString& source : SceneChecks::missingImages(*item))
        failures.append(QStringLiteral("picture not shown: %1").arg(source));
    co_return failures;
}

QString PageVisitor::seconds() const
{
    // 2500 ms reads as "2.5" and 10000 ms as "10".
    return QString::number(double(m_timeout.count()) / 1000.0);
}
