#pragma once

#include "data/models/json_fields.h"
#include "features/quizengine/models/quiz_config.h"
#include "features/quizengine/quiz_figures.h"

#include <QMap>

// Where an unfinished attempt stands: enough to carry it on, or to score it, in a later run.
struct RunningAttempt {
    // Raised whenever the stored form changes in a way older readers would misread.
    static constexpr qint64 formatVersion = 1;

    QuizConfig config;
    QuizFigures::Answers answers; // one per question
    int currentIndex = 0;
    qint64 remainingSeconds = 0;
    // Bookmarks set (true) or removed (false) during the attempt, by question id.
    QMap<QString, bool> bookmarkChanges;
    // One per question each. An attempt kept before these were counts its answered questions and
    // the current one as visited, nothing as marked and no time spent.
    std::vector<bool> visited;
    std::vector<bool> markedForReview;
    std::vector<qint64> questionMillis;

    // A fresh attempt at `config`: nothing answered, the first question shown, the whole time.
    static RunningAttempt begin(QuizConfig config);

    // Throws JsonFields::FormatError for another version or a state that cannot be carried on.
    static RunningAttempt fromJson(const JsonFields::Json& json);
    JsonFields::Json toJson() const;
};
