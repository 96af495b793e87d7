#pragma once

#include "data/models/question.h"
#include "data/models/test_result.h"

#include <optional>
#include <vector>

// Seconds per question as a result stores them, and as the result, review and history show them.
namespace QuestionTimes {

// "45s", "1m 12s", "2m 0s"
QString durationText(qint64 seconds);

// The stored form: question id → seconds, in quiz order; a question asked twice adds up.
TestResult::QuestionSeconds byQuestionId(const std::vector<Question>& questions, const std::vector<qint64>& seconds);

// Each question's seconds in quiz order; none for a question the result holds no time of (every
// question of a result stored before times were kept).
std::vector<std::optional<qint64>> perQuestion(
    const std::vector<Question>& questions, const TestResult::QuestionSeconds& stored);

// The mean over the questions the result timed; none when it timed none.
std::optional<qint64> averageSeconds(const TestResult& result);

} // namespace QuestionTimes
