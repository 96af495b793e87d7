#pragma once

#include <QCoroTask>

// Runs a task that nobody awaits (an action started from a page) and logs its failure
// instead of losing it.
void runDetached(QCoro::Task<void> task, const char* what);
