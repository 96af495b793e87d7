#pragma once

#include "data/models/iso_date_time.h"
#include "data/models/json_fields.h"

#include <QList>
#include <QPair>

// One finished test, as stored in the progress store.
struct TestResult {
    QString id;
    QString testId;
    QString testTitle;
    PreciseDateTime dateTaken;
    double score = 0.0;
    double totalMarks = 0.0;
    qint64 correctCount = 0;
    qint64 wrongCount = 0;
    qint64 unattempted = 0;
    qint64 timeTakenSeconds = 0;
    QList<QPair<QString, double>> subjectWiseScore; // subject id → net marks, in insertion order
    double percentile = 0.0;
    qint64 allIndiaRank = 0;

    static TestResult fromJson(const JsonFields::Json& json);
    JsonFields::Json toJson() const;

    // The compact stored text of the record, and its reverse.
    QString toStoredText() const;
    static TestResult fromStoredText(const QString& text);
};
