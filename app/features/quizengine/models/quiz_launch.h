#pragma once

#include "features/quizengine/models/quiz_config.h"

#include <optional>

// What a launcher ends with: a quiz to open, or a message to show instead.
struct QuizLaunch {
    std::optional<QuizConfig> config;
    QString message;
};
