#pragma once

#include <QString>
#include <QStringList>

// Writes all seventeen data files of a large bank into `{root}/assets/data`: questionCount
// questions spread over three subjects and 80 chapters, with tests and papers that use them.
// Returns the question ids.
QStringList writeLargeBank(const QString& root, int questionCount);
