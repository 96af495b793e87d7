#pragma once

#include "question_bank.h"

#include <QDate>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvoran {

struct IsoWeek {
    int year = 0;
    int week = 0;
    QDate monday;
};

// "2026-03-07" -> that date; anything else (wrong shape, no such day) -> nothing.
std::optional<QDate> parseDateKey(const std::string& text);
// "2026-W07" -> ISO week 7 of 2026; the week must exist in that ISO year.
std::optional<IsoWeek> parseWeekKey(const std::string& text);

// Picks `count` ids spread evenly over the chapters: chapters and their questions are put
// in a seeded order, then taken one per chapter in turn. Same seed, same pick.
std::vector<std::string> pickAcrossChapters(const std::vector<QuestionRef>& questions, int count, std::uint64_t seed);

// A stable 64-bit seed from a text, equal on every machine.
std::uint64_t seedOf(const std::string& text);

// The exam replies; a 503 ApiError when no subject has questions.
class ExamPlanner {
public:
    static constexpr int dailyPerSubject = 5;
    static constexpr int weeklyPerSubject = 10;

    explicit ExamPlanner(QuestionBank& bank)
        : m_bank(bank)
    {
    }

    nlohmann::ordered_json daily(const QDate& date);
    nlohmann::ordered_json weekly(const IsoWeek& week);

private:
    nlohmann::ordered_json sections(const std::string& seedPrefix, int perSubject);

    QuestionBank& m_bank;
};

} // namespace kalvoran
