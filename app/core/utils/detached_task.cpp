/*
 * Wraps a task in a coroutine that catches standard exceptions and logs them under the caller's
 * label.
 */
#include "core/utils/detached_task.h"

#include "data/log_categories.h"

#include <QtGlobal>
#include <exception>

namespace {

// `what` is held as a bare pointer during the wait, so its text must outlive the task, as a string
// literal does.
QCoro::Task<void> awaitAndLog(QCoro::Task<void> task, const char* what)
{
    try {
        co_await task;
    } catch (const std::exception& error) {
        qCWarning(lcTasks, "%s failed: %s", what, error.what());
    }
}

} // namespace

void runDetached(QCoro::Task<void> task, const char* what)
{
    awaitAndLog(std::move(task), what);
}
