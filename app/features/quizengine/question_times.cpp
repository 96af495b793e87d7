/*
 * Converts between times held by position and times stored by question id, and words or averages
 * them for display. The stored list is searched linearly, which keeps its order of first
 * appearance.
 */
#include "features/quizengine/question_times.h"

#include "features/quizengine/quiz_figures.h"

namespace QuestionTimes {

QString durationText(qint64 seconds)
{
    // The same form as the attempt's time taken, so the result page reads one way throughout.
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    return QuizFigures::timeTakenText(seconds);
}

TestResult::QuestionSeconds byQuestionId(const std::vector<Question>& questions, const std::vector<qint64>& seconds)
{
    TestResult::QuestionSeconds stored;
    // Stops at the shorter list, so questions without a time get no entry.
    for (std::size_t i = 0; i < questions.size() && i < seconds.size(); ++i) {
        const auto same = std::find_if(
            stored.begin(), stored.end(), [&](const auto& entry) { return entry.first == questions[i].id; });
        // Ids a, b, a with 10, 20 and 5 seconds are stored as a 15 and b 20.
        if (same != stored.end())
            same->second += seconds[i];
        else
            stored.append({ questions[i].id, seconds[i] });
    }
    return stored;
}

std::vector<std::optional<qint64>> perQuestion(
    const std::vector<Question>& questions, const TestResult::QuestionSeconds& stored)
{
    std::vector<std::optional<qint64>> seconds;
    seconds.reserve(questions.size());
    for (const Question& question : questions) {
        const auto entry
            = std::find_if(stored.cbegin(), stored.cend(), [&](const auto& pair) { return pair.first == question.id; });
        // A question that appears twice gets the full sum at both places. A stored 0 stays 0 and
        // is distinct from no time.
        seconds.push_back(entry == stored.cend() ? std::nullopt : std::optional<qint64>(entry->second));
    }
    return seconds;
}

std::optional<qint64> averageSeconds(const TestResult& result)
{
    if (result.questionSeconds.isEmpty())
        return std::nullopt;
    qint64 total = 0;
    for (const auto& entry : result.questionSeconds)
        total += entry.second;
    const auto count = qint64(result.questionSeconds.size());
    // Adding half the count rounds to the nearest second: 10 over 4 entries gives (10 + 2) / 4 =
    // 3. A repeated question is one entry here.
    return (total + count / 2) / count;
}

} // namespace QuestionTimes
