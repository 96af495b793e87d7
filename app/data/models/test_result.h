#pragma once

#include "data/models/iso_date_time.h"
#include "data/models/json_fields.h"

#include <QList>
#include <QPair>

// One finished test, as stored in the progress store.
struct TestResult {
    using QuestionSeconds = QList<QPair<QString, qint64>>;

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
    // Question id → seconds on screen, in quiz order. Empty for results kept before times were,
    // and then not written, so such a record's text stays as it was.
    QuestionSeconds questionSeconds;

    static TestResult fromJson(const JsonFields::Json& json);
    JsonFields::Json toJson() const;

    // The compact stored text of the record, and its reverse.
    QString toStoredText() const;
    static TestResult fromStoredText(const QString& text);
};
