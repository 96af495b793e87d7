#pragma once

#include "data/models/question.h"

#include <vector>

// The one input of a quiz. Callers check that `questions` is not empty before opening it.
struct QuizConfig {
    QString testId;
    QString title;
    std::vector<Question> questions;
    qint64 durationSeconds = 0;
    bool showAdOnComplete = false;
};
