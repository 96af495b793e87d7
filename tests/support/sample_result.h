#pragma once

#include "data/models/test_result.h"

#include <QDateTime>

// A scored full mock test as the quiz stores it, for filling a store with many results.
inline TestResult sampleResult(const QString& id, const QDateTime& taken)
{
    TestResult result;
    result.id = id;
    result.testId = QStringLiteral("mock-main-01");
    result.testTitle = QStringLiteral("JEE Main Full Mock 1");
    result.dateTaken = { taken, 0 };
    result.score = 120.0;
    result.totalMarks = 300.0;
    result.correctCount = 35;
    result.wrongCount = 20;
    result.unattempted = 20;
    result.timeTakenSeconds = 9000;
    result.subjectWiseScore = { { QStringLiteral("physics"), 40.0 }, { QStringLiteral("chemistry"), 45.0 },
        { QStringLiteral("maths"), 35.0 } };
    result.percentile = 96.5;
    result.allIndiaRank = 48000;
    return result;
}
