/*
 * Prepares daily, weekly and custom practice exams out of the question repository. Daily and
 * weekly exams can be asked of the exam service first; when that yields nothing usable, they are
 * built locally from a seed that depends on the date, so the same period and content give the same
 * exam again. Custom exams are seeded by the clock and never ask the service. One shared instance
 * serves the app and is released together with the application object.
 */
#include "core/services/auto_exam_service.h"

#include "app_settings.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "core/utils/stable_text_hash.h"
#include "data/log_categories.h"
#include "data/models/subject_table.h"
#include "data/repositories/jee_repository.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <climits>

using JsonFields::Json;

// Only the low 31 bits of the seed count, and the state stays within 31 bits. A start at 0 is
// replaced by 1.
SeededRandom::SeededRandom(qint64 seed)
    : m_state((static_cast<quint64>(seed) & 0x7FFFFFFFu) ^ 0x5EECE66Du)
{
    if (m_state == 0)
        m_state = 1;
}

// Steps the state and reduces it to 0..n-1, so `n` must be positive. From state 1 the next state
// is 1103527590, and nextInt(7) returns 4. Changing the formula would change every locally built
// exam.
int SeededRandom::nextInt(int n)
{
    m_state = (m_state * 1103515245u + 12345u) & 0x7FFFFFFFu;
    return int(m_state % quint64(n));
}

// Weak chapters come strictly first: the others are used only when the weak questions run out.
// With 3 weak and 10 other questions, a count of 5 gives all 3 weak ones and 2 others. A short
// pool gives fewer than asked, and a negative count gives none.
std::vector<Question> pickWeighted(
    const std::vector<Question>& pool, int count, const QSet<QString>& weakChapterIds, SeededRandom& random)
{
    if (pool.empty())
        return {};
    std::vector<Question> weak;
    std::vector<Question> rest;
    for (const Question& question : pool)
        (weakChapterIds.contains(question.chapterId) ? weak : rest).push_back(question);
    // Both groups draw from the same generator, so the order of these two shuffles is part of the
    // result for a given seed.
    shuffle(weak, random);
    shuffle(rest, random);
    std::vector<Question> picked;
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    for (auto* group : { &weak, &rest }) {
        for (Question& question : *group) {
            if (picked.size() == wanted)
                return picked;
            picked.push_back(std::move(question));
        }
    }
    return picked;
}

// A week belongs to the year its Thursday falls in. For Friday 2027-01-01 the Thursday is
// 2026-12-31, which is 364 days after 1 January, so the result is week 53 of 2026.
IsoWeek isoWeek(QDate date)
{
    const QDate thursday = date.addDays(4 - date.dayOfWeek());
    const int year = thursday.year();
    return { year, int(QDate(year, 1, 1).daysTo(thursday) / 7 + 1) };
}

// Converted to local time first, so that the day changes at the user's midnight whatever time zone
// the moment carries.
QDate dateOnly(const QDateTime& moment)
{
    return moment.toLocalTime().date();
}

namespace {

QLocale english()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

AutoExamService* standardService = nullptr;

// Runs while the application object is being destroyed. The pointer is cleared so that it does not
// outlive the service it named.
void releaseStandardService()
{
    delete standardService;
    standardService = nullptr;
}

} // namespace

AutoExamService::AutoExamService(
    JeeRepository& repository, const Clock& clock, const QString& serviceOrigin, std::chrono::milliseconds timeout)
    : m_repository(repository)
    , m_clock(clock)
    , m_http(serviceOrigin, timeout)
{
}

// Takes ownership and deletes the service it replaces, so references obtained from standard()
// before this call must no longer be used.
void AutoExamService::setStandard(std::unique_ptr<AutoExamService> service)
{
    if (!standardService)
        qAddPostRoutine(releaseStandardService);
    delete standardService;
    standardService = service.release();
}

// Makes the service on first use, unless setStandard() has already put one in place, as the
// self-test does to point it at another origin.
AutoExamService& AutoExamService::standard()
{
    if (!standardService) {
        standardService = new AutoExamService(
            ServiceLocator::jeeRepository(), Clock::system(), QString::fromUtf8(AppSettings::serviceOrigin));
        qAddPostRoutine(releaseStandardService);
    }
    return *standardService;
}

// Built once and kept until the program ends, so the reference stays valid. Its order is also the
// order of the sections in exams built here.
const std::vector<std::pair<QString, QString>>& AutoExamService::subjects()
{
    static const std::vector<std::pair<QString, QString>> table = [] {
        std::vector<std::pair<QString, QString>> made;
        for (const SubjectEntry& subject : SubjectTable::all)
            made.emplace_back(subject.idText(), subject.fullNameText());
        return made;
    }();
    return table;
}

// Distance in days from 1 January 2026, never negative: 2026-02-01 gives 31.
qint64 AutoExamService::dayIndex(QDate date)
{
    return std::abs(QDate(2026, 1, 1).daysTo(date));
}

// Whole weeks from Monday 5 January 2026, never negative: 2026-01-19 gives 2.
qint64 AutoExamService::weekIndex(QDate monday)
{
    return std::abs(QDate(2026, 1, 5).daysTo(monday) / 7);
}

QString AutoExamService::dateKey(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The week is padded to two digits, as in 2026-W03.
QString AutoExamService::weekKey(IsoWeek week)
{
    return QStringLiteral("%1-W%2").arg(week.year).arg(week.week, 2, 10, QLatin1Char('0'));
}

QString AutoExamService::dateLabel(QDate date)
{
    return english().toString(date, QStringLiteral("d MMM yyyy"));
}

// Shuffles each subject's pool once per cycle and cuts it into windows of k questions, one window
// per period, so no pool position repeats within a cycle. With 23 questions, k = 5 and period 9,
// there are 4 windows, and 9 falls in cycle 2, slot 1, which takes shuffled positions 5 to 9. The
// last 3 positions stay unused until the next cycle shuffles anew.
QCoro::Task<AutoPreparedExam> AutoExamService::buildLocalExam(LocalExam spec)
{
    const int k = std::max(spec.perSubject, 1);
    const qint64 period = std::max<qint64>(spec.periodIndex, 0);
    AutoPreparedExam exam { spec.id, spec.title, spec.examType, spec.scheduleLabel, spec.durationMinutes, {}, {} };
    for (const auto& [subjectId, subjectName] : subjects()) {
        const SharedList<Question> pool = co_await m_repository.getQuestions(subjectId);
        if (pool->empty())
            continue;
        // At least one window, so that the divisions below never divide by zero; a pool of 3 with
        // k = 5 is one window holding all 3.
        const qint64 windows = std::clamp<qint64>(qint64(pool->size()) / k, 1, 1000);
        const qint64 cycle = period / windows;
        const qint64 slot = period % windows;
        // The seed stays the same for a whole cycle, otherwise the windows would overlap. The
        // subject's hash must be the same in every run, or an exam would change after a restart.
        SeededRandom random(spec.seedBase + cycle * 9973 + qint64(stableTextHash(subjectId)));
        // A copy is shuffled, because the repository's list is shared.
        std::vector<Question> shuffled = *pool;
        shuffle(shuffled, random);

        TestSection section { subjectId, subjectName, {} };
        const auto first = static_cast<std::size_t>(k * slot);
        const auto end = std::min(shuffled.size(), first + static_cast<std::size_t>(k));
        for (std::size_t i = first; i < end; ++i) {
            // The id is taken before the question is moved away on the next line.
            section.questionIds.append(shuffled[i].id);
            exam.questions.push_back(std::move(shuffled[i]));
        }
        exam.sections.push_back(std::move(section));
    }
    co_return exam;
}

QCoro::Task<std::optional<AutoPreparedExam>> AutoExamService::fetchFromServer(QByteArray pathAndQuery, Defaults defaults)
{
    // Whatever goes wrong here, the caller falls back to the local exam; nothing is shown.
    try {
        // Awaited here instead of handing the task on, because only then do exceptions from
        // readServerExam() reach this catch.
        co_return co_await readServerExam(std::move(pathAndQuery), std::move(defaults));
    } catch (const std::exception& error) {
        qCDebug(lcService, "The exam service gave no usable exam: %s", error.what());
        co_return std::nullopt;
    }
}

// The reply supplies section ids and labels, while the questions come from the app's own
// repository. It counts as no exam unless the status is 200, the body is a JSON object with
// sections, and at least one question is found.
QCoro::Task<std::optional<AutoPreparedExam>> AutoExamService::readServerExam(QByteArray pathAndQuery, Defaults defaults)
{
    QCoro::Task<ServiceHttp::Reply> sending = m_http.send("GET", pathAndQuery);
    const ServiceHttp::Reply reply = co_await std::move(sending);
    if (!reply.completed || reply.status != 200)
        co_return std::nullopt;
    const auto text = reply.utf8Body();
    if (!text)
        co_return std::nullopt;
    // With exceptions switched off, malformed JSON gives a discarded value, which the next check
    // refuses.
    const Json body = Json::parse(text->cbegin(), text->cend(), nullptr, false);
    if (body.is_discarded() || !body.is_object())
        co_return std::nullopt;

    std::vector<TestSection> sections;
    if (const auto it = body.find("sections"); it != body.end() && !it->is_null())
        sections = TestSection::listFromJson(body);
    if (sections.empty())
        co_return std::nullopt;
    QStringList ids;
    for (const TestSection& section : sections)
        ids.append(section.questionIds);
    const SharedPicks<Question> found = co_await m_repository.getQuestionsByIds(ids);
    if (found.empty())
        co_return std::nullopt;

    AutoPreparedExam exam;
    exam.id = JsonFields::optionalText(body, "id", QStringLiteral("auto-server"));
    exam.title = JsonFields::optionalText(body, "title", defaults.title);
    exam.examType = JsonFields::optionalText(body, "examType", defaults.examType);
    exam.scheduleLabel = JsonFields::optionalText(body, "scheduleLabel", defaults.scheduleLabel);
    // A duration of zero or less is no duration; a huge one is kept within what seconds can hold.
    const qint64 minutes = JsonFields::optionalInteger(body, "durationMinutes", 0);
    // Without a usable duration, each question found counts two minutes: 15 questions give 30.
    exam.durationMinutes = minutes > 0 ? int(std::min<qint64>(minutes, INT_MAX / 60)) : 2 * int(found.size());
    exam.questions = found.copies();
    exam.sections = std::move(sections);
    co_return exam;
}

QCoro::Task<AutoPreparedExam> AutoExamService::getDailyExam(QDate date, bool preferServer)
{
    const QString key = dateKey(date);
    const QString label = dateLabel(date);
    const QString title = QCoreApplication::translate("AutoExamService", "Daily Auto Practice — %1").arg(label);
    const QString examType = QCoreApplication::translate("AutoExamService", "Daily Auto Practice");
    // Arguments are named before each wait: GCC 12 mishandles braced temporaries in co_await.
    if (preferServer) {
        QByteArray address = "/api/exams/daily?date=" + key.toLatin1();
        Defaults defaults { examType, title, label };
        std::optional<AutoPreparedExam> served = co_await fetchFromServer(std::move(address), std::move(defaults));
        // Only a missing answer leads on to the local exam; the key, title and labels are the same
        // for both ways.
        if (served)
            co_return std::move(*served);
    }
    LocalExam spec { 101, 5, dayIndex(date), 30, QStringLiteral("auto-daily-") + key, title, examType, label };
    co_return co_await buildLocalExam(std::move(spec));
}

// Lists today first and then the six days before it. Only today's exam is asked of the service, so
// the list costs at most one request. The date is read once, so passing midnight during the waits
// does not shift the days.
QCoro::Task<std::vector<AutoPreparedExam>> AutoExamService::getRecentDailyExams()
{
    const QDate today = dateOnly(m_clock.now());
    std::vector<AutoPreparedExam> exams;
    exams.reserve(7);
    for (int i = 0; i < 7; ++i)
        exams.push_back(co_await getDailyExam(today.addDays(-i), i == 0));
    co_return exams;
}

QCoro::Task<AutoPreparedExam> AutoExamService::getCurrentWeeklyExam()
{
    const QDate today = dateOnly(m_clock.now());
    // Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back 2 days and a Sunday 6.
    const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
    const QDate sunday = monday.addDays(6);
    // The year in the key is the week's ISO year, which can differ from the Monday's: Monday
    // 2025-12-29 gives 2026-W01.
    const IsoWeek week = isoWeek(monday);
    const QString key = weekKey(week);
    const QString label = QStringLiteral("%1 – %2").arg(
        english().toString(monday, QStringLiteral("d MMM")), english().toString(sunday, QStringLiteral("d MMM yyyy")));
    const QString title = QCoreApplication::translate("AutoExamService", "Weekly Auto Test — Week %1").arg(week.week);
    const QString examType = QCoreApplication::translate("AutoExamService", "JEE Main · Weekly Auto");
    QByteArray address = "/api/exams/weekly?week=" + key.toLatin1();
    Defaults defaults { examType, title, label };
    std::optional<AutoPreparedExam> served = co_await fetchFromServer(std::move(address), std::move(defaults));
    if (served)
        co_return std::move(*served);
    LocalExam spec { 409, 10, weekIndex(monday), 60, QStringLiteral("auto-weekly-") + key, title, examType, label };
    co_return co_await buildLocalExam(std::move(spec));
}

QCoro::Task<AutoPreparedExam> AutoExamService::generateCustomAutoExam(
    bool weakChaptersOnly, int questionCount, QString subject, QStringList errorLogQuestionIds)
{
    // The same reading of the clock seeds the choice and forms the exam's id, so later calls get
    // other questions and another id.
    const qint64 millis = m_clock.now().toMSecsSinceEpoch();
    SeededRandom random(millis);

    QSet<QString> weakChapterIds;
    // Questions from the error log only tell which chapters are weak. When none of them is found
    // the set stays empty, and the exam becomes ordinary practice, in its choice and in its title.
    if (weakChaptersOnly && !errorLogQuestionIds.isEmpty()) {
        const SharedPicks<Question> logged = co_await m_repository.getQuestionsByIds(errorLogQuestionIds);
        for (const Question& question : logged)
            weakChapterIds.insert(question.chapterId);
    }

    AutoPreparedExam exam;
    auto addPicked = [&exam](const QString& id, const QString& name, std::vector<Question> picked) {
        if (picked.empty()) // a subject without questions has no section
            return;
        TestSection section { id, name, {} };
        for (Question& question : picked) {
            section.questionIds.append(question.id);
            exam.questions.push_back(std::move(question));
        }
        exam.sections.push_back(std::move(section));
    };
    if (subject == QLatin1String("all")) {
        // A third of the count, rounded up: 10 asks for 4 questions from each subject, and zero or
        // less asks for none.
        const int perSubject = questionCount > 0 ? (questionCount + 2) / 3 : 0;
        for (const auto& [id, name] : subjects()) {
            const SharedList<Question> pool = co_await m_repository.getQuestions(id);
            addPicked(id, name, pickWeighted(*pool, perSubject, weakChapterIds, random));
        }
    } else {
        // A subject that is not in the table keeps its id as its name.
        QString name = subject;
        for (const auto& [id, subjectName] : subjects()) {
            if (id == subject)
                name = subjectName;
        }
        const SharedList<Question> pool = co_await m_repository.getQuestions(subject);
        addPicked(subject, name, pickWeighted(*pool, questionCount, weakChapterIds, random));
    }

    // Counted after picking, so title and duration follow what the exam really holds, which may
    // differ from the count asked for.
    const int n = exam.totalQuestions();
    const QString base = weakChapterIds.isEmpty()
        ? QCoreApplication::translate("AutoExamService", "Instant Auto Practice")
        : QCoreApplication::translate("AutoExamService", "Weak-Chapters Auto Quiz");
    exam.id = QStringLiteral("auto-custom-%1").arg(millis);
    exam.title = QStringLiteral("%1 (%2 Qs)").arg(base).arg(n);
    exam.examType = QCoreApplication::translate("AutoExamService", "Auto Practice");
    exam.scheduleLabel = QCoreApplication::translate("AutoExamService", "Prepared just now");
    // Two minutes a question, kept between 10 and 180: 3 questions give 10, 25 give 50, and 100
    // give 180.
    exam.durationMinutes = std::clamp(2 * n, 10, 180);
    co_return exam;
}
