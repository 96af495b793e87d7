#pragma once

#include "features/quizengine/quiz_session_model.h"

namespace TestSupport {

// The quiz's countdown, stepped by the test.
class ManualTicker final : public QuizTicker {
public:
    bool running = false;
    void start() override { running = true; }
    void stop() override { running = false; }
    void fire() { emit ticked(); }
};

} // namespace TestSupport
