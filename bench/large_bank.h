#pragma once

#include <QString>
#include <QStringList>

struct LargeBank {
    QStringList questionIds;
    qint64 bytes = 0; // all seventeen files together
};

// Writes all seventeen data files of a large bank into `{root}/assets/data`: questionCount
// questions spread over three subjects and 81 chapters, with tests and papers that use them.
// Texts are as long as the shipped ones on average and hold the same kind of symbols, so that
// decoding costs what it costs on real content.
LargeBank writeLargeBank(const QString& root, int questionCount);
