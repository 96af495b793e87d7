#pragma once

#include "data/models/question.h"
#include "data/models/test_section.h"
#include "data/services/service_http.h"

#include <QCoroTask>
#include <QDate>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Clock;
class JeeRepository;

// A generated exam, ready to take.
struct AutoPreparedExam {
    QString id;
    QString title;
    QString examType;
    QString scheduleLabel;
    int durationMinutes = 0;
    std::vector<Question> questions; // section after section
    std::vector<TestSection> sections;

    int totalQuestions() const { return int(questions.size()); }
};

// A small deterministic generator (31-bit linear congruential), so that a seed gives the same
// sequence on every machine.
class SeededRandom {
public:
    explicit SeededRandom(qint64 seed);

    // The next value in 0 .. n - 1 (n ≥ 1).
    int nextInt(int n);
    quint32 state() const { return quint32(m_state); }

private:
    quint64 m_state;
};

// Fisher–Yates from the end: for i from the last index down to 1, swap i with nextInt(i + 1).
template <typename T>
void shuffle(std::vector<T>& items, SeededRandom& random)
{
    for (std::size_t i = items.size(); i > 1;) {
        --i;
        const auto j = static_cast<std::size_t>(random.nextInt(int(i + 1)));
        std::swap(items[i], items[j]);
    }
}

// `count` questions of `pool`, those of weak chapters first, each group shuffled with `random`
// (weak first, then the rest).
std::vector<Question> pickWeighted(
    const std::vector<Question>& pool, int count, const QSet<QString>& weakChapterIds, SeededRandom& random);

struct IsoWeek {
    int year = 0;
    int week = 0;
    friend bool operator==(const IsoWeek&, const IsoWeek&) = default;
};

// The ISO-8601 week of a date: the year and week of the Thursday of its week.
IsoWeek isoWeek(QDate date);

// The local calendar date of a moment.
QDate dateOnly(const QDateTime& moment);

// Daily, weekly and instant exams. Daily (today's) and weekly exams are asked from the exam
// service first and otherwise chosen from the local bank by a date-seeded selection, so that a
// date or week gives the same exam on every machine with the same bank. Day and week counts are
// calendar counts, so a daylight-saving change never repeats or skips a day.
class AutoExamService {
public:
    static constexpr std::chrono::milliseconds defaultTimeout { 3000 };

    AutoExamService(JeeRepository& repository, const Clock& clock, const QString& serviceOrigin,
        std::chrono::milliseconds timeout = defaultTimeout);

    // The app's service (content repository of the service locator, system clock, compiled
    // service origin); it lives until the application object goes.
    static AutoExamService& standard();
    // Puts `service` in the standard one's place, for a service on a loopback port.
    static void setStandard(std::unique_ptr<AutoExamService> service);

    QCoro::Task<AutoPreparedExam> getDailyExam(QDate date, bool preferServer);
    // Today's exam (asked from the service first) and the six days before, newest first.
    QCoro::Task<std::vector<AutoPreparedExam>> getRecentDailyExams();
    QCoro::Task<AutoPreparedExam> getCurrentWeeklyExam();
    // `subject` is "all" or a subject id. Seeded by the clock, so every call differs.
    QCoro::Task<AutoPreparedExam> generateCustomAutoExam(
        bool weakChaptersOnly, int questionCount, QString subject, QStringList errorLogQuestionIds);

    struct LocalExam {
        int seedBase = 0;
        int perSubject = 1;
        qint64 periodIndex = 0;
        int durationMinutes = 0;
        QString id;
        QString title;
        QString examType;
        QString scheduleLabel;
    };
    // Per subject, a window of `perSubject` questions of a seeded shuffle of its pool: the
    // shuffle holds for as many periods as the pool has whole windows, then reshuffles.
    QCoro::Task<AutoPreparedExam> buildLocalExam(LocalExam spec);

    // Calendar days from 1 January 2026, without sign.
    static qint64 dayIndex(QDate date);
    // Whole weeks from Monday 5 January 2026, without sign.
    static qint64 weekIndex(QDate monday);
    static QString dateKey(QDate date);   // 2026-03-07
    static QString weekKey(IsoWeek week); // 2026-W07
    static QString dateLabel(QDate date); // 7 Mar 2026

    // The subjects of generated exams, in order: id and name.
    static const std::vector<std::pair<QString, QString>>& subjects();

private:
    struct Defaults {
        QString examType;
        QString title;
        QString scheduleLabel;
    };
    QCoro::Task<std::optional<AutoPreparedExam>> fetchFromServer(QByteArray pathAndQuery, Defaults defaults);
    QCoro::Task<std::optional<AutoPreparedExam>> readServerExam(QByteArray pathAndQuery, Defaults defaults);

    JeeRepository& m_repository;
    const Clock& m_clock;
    ServiceHttp m_http;
};
