/*
 * Keeps the learner's progress and settings as entries of a shared PreferencesStore. Each
 * operation first awaits openStore(), so a store that fails to open ends the task with an
 * exception before anything is read or changed. Id lists go through readSet() and writeSet(),
 * which treat a stored string list as an ordered set. Test results are a list of texts that may
 * repeat, and review cards share one JSON object handled by readSchedule() and writeSchedule().
 * Unreadable test results, cards and day entries are skipped on reading instead of failing the
 * whole call.
 */
#include "data/datasources/local/local_user_progress_repository.h"

#include "data/log_categories.h"

#include <QSet>
#include <algorithm>

namespace {

const QString testResultsKey = QStringLiteral("progress.test_results");
const QString bookmarksKey = QStringLiteral("progress.bookmarked_question_ids");
const QString favoritesKey = QStringLiteral("progress.favorite_formula_ids");
const QString errorLogKey = QStringLiteral("progress.error_log_question_ids");
const QString revisedKey = QStringLiteral("progress.revised_chapter_ids");
const QString crashCourseKey = QStringLiteral("progress.crash_course_done_days");
const QString displayNameKey = QStringLiteral("progress.display_name");
const QString darkModeKey = QStringLiteral("progress.dark_mode");
// One compact JSON object text: question id → review card.
const QString reviewScheduleKey = QStringLiteral("progress.review_schedule");
// Where a stored schedule that could not be read at all is kept instead of being overwritten.
const QString unreadableScheduleKey = QStringLiteral("progress.review_schedule_unreadable");

// The whole text must be a decimal number that fits an int, otherwise the result is empty.
// Different texts can give the same day: "7" and "07" both yield 7.
std::optional<int> parseDay(const QString& text)
{
    bool ok = false;
    const int day = text.toInt(&ok, 10);
    return ok ? std::optional<int>(day) : std::nullopt;
}

} // namespace

// The list is built on the first call from the constants above, so it must not be requested by
// another file's static initialisers, which may run before those constants exist. The dark-mode
// key and the key for a set-aside schedule are left out.
const QStringList& LocalUserProgressRepository::progressKeys()
{
    static const QStringList keys { testResultsKey, bookmarksKey, favoritesKey, errorLogKey, revisedKey, crashCourseKey,
        displayNameKey, reviewScheduleKey };
    return keys;
}

LocalUserProgressRepository::LocalUserProgressRepository(std::shared_ptr<PreferencesStore> store)
    : m_store(std::move(store))
{
}

// The returned pointer is not owned by the caller; it stays valid as long as m_store holds the
// store.
QCoro::Task<PreferencesStore*> LocalUserProgressRepository::openStore()
{
    co_await m_store->open();
    co_return m_store.get();
}

// A missing key reads as an empty set, while a value of another kind throws PreferencesError.
// Order is kept, so a stored a, b, a comes back as a, b. The store must already be open.
QStringList LocalUserProgressRepository::readSet(const QString& key) const
{
    const QStringList stored = m_store->getStringList(key).value_or(QStringList {});
    QStringList members;
    QSet<QString> seen;
    for (const QString& value : stored) {
        if (!seen.contains(value)) { // a repeat keeps only its first place
            seen.insert(value);
            members.append(value);
        }
    }
    return members;
}

// Replaces the whole list; an empty set is stored as an empty list, and the key is not removed.
void LocalUserProgressRepository::writeSet(const QString& key, const QStringList& members)
{
    m_store->setStringList(key, members);
}

QCoro::Task<void> LocalUserProgressRepository::saveTestResult(TestResult result)
{
    PreferencesStore* store = co_await openStore();
    // Older entries are copied back exactly as they were stored, readable or not.
    QStringList entries = store->getStringList(testResultsKey).value_or(QStringList {});
    // The raw list is used here instead of readSet(), because two results with identical text are
    // still two results.
    entries.append(result.toStoredText());
    store->setStringList(testResultsKey, entries);
}

QCoro::Task<std::vector<TestResult>> LocalUserProgressRepository::getTestResults()
{
    PreferencesStore* store = co_await openStore();
    const QStringList entries = store->getStringList(testResultsKey).value_or(QStringList {});
    std::vector<TestResult> results;
    results.reserve(static_cast<std::size_t>(entries.size()));
    for (const QString& entry : entries) {
        try {
            results.push_back(TestResult::fromStoredText(entry));
        } catch (const JsonFields::FormatError& error) {
            // One unreadable record must not hide the others; its text stays stored as it is.
            qCWarning(lcStore, "Skipping a stored test result that cannot be read: %s", error.what());
        }
    }
    // Newest first. The stable sort leaves results with equal times in the order they were saved.
    std::stable_sort(results.begin(), results.end(), [](const TestResult& a, const TestResult& b) {
        return a.dateTaken.microsecondsSinceEpoch() > b.dateTaken.microsecondsSinceEpoch();
    });
    co_return results;
}

// Key and member are taken by value because the coroutine may suspend before it uses them.
// readSet() has already dropped repeats, so one removeOne() takes the member out completely.
// Toggling a in the set a, b gives b; toggling it again gives b, a, since a returning member goes
// to the end.
QCoro::Task<void> LocalUserProgressRepository::toggleMember(QString key, QString member)
{
    co_await openStore();
    QStringList members = readSet(key);
    if (!members.removeOne(member))
        members.append(member);
    writeSet(key, members);
}

QCoro::Task<QStringList> LocalUserProgressRepository::getBookmarkedQuestionIds()
{
    co_await openStore();
    co_return readSet(bookmarksKey);
}

// Not a coroutine itself: it passes on the task of toggleMember(), which owns its copies of both
// strings.
QCoro::Task<void> LocalUserProgressRepository::toggleBookmark(QString questionId)
{
    return toggleMember(bookmarksKey, std::move(questionId));
}

QCoro::Task<QStringList> LocalUserProgressRepository::getFavoriteFormulaIds()
{
    co_await openStore();
    co_return readSet(favoritesKey);
}

QCoro::Task<void> LocalUserProgressRepository::toggleFavoriteFormula(QString formulaId)
{
    return toggleMember(favoritesKey, std::move(formulaId));
}

QCoro::Task<QStringList> LocalUserProgressRepository::getErrorLogQuestionIds()
{
    co_await openStore();
    co_return readSet(errorLogKey);
}

QCoro::Task<void> LocalUserProgressRepository::addErrorLogQuestions(QStringList questionIds)
{
    if (questionIds.isEmpty())
        co_return; // not even a read
    co_await openStore();
    QStringList members = readSet(errorLogKey);
    // Checking against the growing list also drops repeats within the input: adding b, b, a to a
    // stored a gives a, b.
    for (const QString& id : questionIds) {
        if (!members.contains(id))
            members.append(id);
    }
    writeSet(errorLogKey, members);
}

// Takes the question out of the error log and drops its review card too, so the two entries stay
// in step.
QCoro::Task<void> LocalUserProgressRepository::removeErrorLogQuestion(QString questionId)
{
    co_await openStore();
    QStringList members = readSet(errorLogKey);
    members.removeOne(questionId);
    writeSet(errorLogKey, members);
    JsonFields::Json schedule = readSchedule();
    // erase() returns the number of cards removed. Writing only when there was one leaves an
    // unreadable schedule untouched, since that reads as an empty object.
    if (schedule.erase(questionId.toStdString()) > 0)
        writeSchedule(schedule);
}

JsonFields::Json LocalUserProgressRepository::readSchedule() const
{
    std::optional<QString> text;
    try {
        // getString() throws when the key holds another kind of value, such as a list; that case
        // is treated like damaged text.
        text = m_store->getString(reviewScheduleKey);
    } catch (const PreferencesError& error) {
        qCWarning(lcStore, "Ignoring a stored review schedule of the wrong kind: %s", error.what());
        return JsonFields::Json::object();
    }
    if (!text)
        return JsonFields::Json::object();
    // With exceptions switched off, malformed text gives a discarded value instead of a throw. The
    // object check also turns away valid JSON of another shape, such as an array.
    JsonFields::Json schedule = JsonFields::Json::parse(text->toStdString(), nullptr, false);
    if (schedule.is_discarded() || !schedule.is_object()) {
        qCWarning(lcStore, "Ignoring a stored review schedule that is not a JSON object");
        return JsonFields::Json::object();
    }
    return schedule;
}

// Applies the same tests as readSchedule(), so the two must change together: a value that one
// ignores and the other accepts would be overwritten without a copy. A missing key is not
// unreadable, as there is nothing to lose.
bool LocalUserProgressRepository::holdsUnreadableSchedule() const
{
    if (!m_store->value(reviewScheduleKey))
        return false;
    try {
        const JsonFields::Json schedule
            = JsonFields::Json::parse(m_store->getString(reviewScheduleKey)->toStdString(), nullptr, false);
        return schedule.is_discarded() || !schedule.is_object();
    } catch (const PreferencesError&) {
        return true;
    }
}

// Replaces the whole schedule, so callers pass the object they got from readSchedule() with their
// changes made to it.
void LocalUserProgressRepository::writeSchedule(const JsonFields::Json& schedule)
{
    // The first unreadable value is kept aside, so a damaged schedule can still be looked at.
    if (holdsUnreadableSchedule() && !m_store->value(unreadableScheduleKey))
        m_store->setValue(unreadableScheduleKey, *m_store->value(reviewScheduleKey));
    // This must follow the copy above, because it replaces the value that the copy is taken from.
    m_store->setString(reviewScheduleKey, QString::fromStdString(schedule.dump()));
}

QCoro::Task<ReviewSchedule> LocalUserProgressRepository::getReviewSchedule()
{
    co_await openStore();
    ReviewSchedule cards;
    const JsonFields::Json schedule = readSchedule();
    for (auto it = schedule.begin(); it != schedule.end(); ++it) {
        const QString questionId = QString::fromStdString(it.key());
        try {
            cards.insert(questionId, ReviewCard::fromJson(it.value()));
        } catch (const JsonFields::FormatError& error) {
            // Its question counts as due, and the stored text stays until the question is answered.
            qCWarning(lcStore, "Skipping the review card of %s that cannot be read: %s", qPrintable(questionId),
                error.what());
        }
    }
    co_return cards;
}

// Merges the given cards into the stored ones: a card for the same question is replaced, and cards
// of other questions stay, including those that ReviewCard cannot read.
QCoro::Task<void> LocalUserProgressRepository::putReviewCards(ReviewSchedule cards)
{
    co_await openStore();
    JsonFields::Json schedule = readSchedule();
    for (auto it = cards.cbegin(); it != cards.cend(); ++it)
        schedule[it.key().toStdString()] = it.value().toJson();
    writeSchedule(schedule);
}

QCoro::Task<QStringList> LocalUserProgressRepository::getRevisedChapterIds()
{
    co_await openStore();
    co_return readSet(revisedKey);
}

QCoro::Task<void> LocalUserProgressRepository::setChapterRevised(QString chapterId, bool revised)
{
    co_await openStore();
    QStringList members = readSet(revisedKey);
    // Setting the state a chapter already has leaves the set as it was, so repeated calls do no
    // harm.
    if (revised && !members.contains(chapterId))
        members.append(chapterId);
    if (!revised)
        members.removeOne(chapterId);
    writeSet(revisedKey, members);
}

QCoro::Task<QList<int>> LocalUserProgressRepository::getCrashCourseDoneDays()
{
    co_await openStore();
    QList<int> days;
    for (const QString& text : readSet(crashCourseKey)) {
        const auto day = parseDay(text);
        if (!day) {
            qCWarning(lcStore, "Skipping a stored crash-course day that is not a number: %s", qPrintable(text));
            continue;
        }
        // readSet() removes repeats by text only, so "7" and "07" both get this far; comparing the
        // numbers keeps day 7 once.
        if (!days.contains(*day))
            days.append(*day);
    }
    co_return days;
}

// Rebuilds the list instead of editing it, so that every spelling of the day is caught. With 3,
// 03, x stored, marking day 3 as not done leaves x, and marking it done leaves 3, x.
QCoro::Task<void> LocalUserProgressRepository::setCrashCourseDayDone(int day, bool done)
{
    co_await openStore();
    // Entries that are not numbers stay as they were stored; numbers are written back in decimal.
    QStringList entries;
    // Holds the numbers already written to entries, to detect repeats and to tell below whether
    // the day is still to be added.
    QList<int> days;
    for (const QString& text : readSet(crashCourseKey)) {
        const auto parsed = parseDay(text);
        if (!parsed) {
            entries.append(text);
        } else if (!days.contains(*parsed) && !(*parsed == day && !done)) {
            days.append(*parsed);
            entries.append(QString::number(*parsed));
        }
    }
    if (done && !days.contains(day))
        entries.append(QString::number(day));
    writeSet(crashCourseKey, entries);
}

QCoro::Task<QString> LocalUserProgressRepository::getDisplayName()
{
    PreferencesStore* store = co_await openStore();
    // The default stands in only for a missing key; a stored empty name is returned as it is.
    co_return store->getString(displayNameKey).value_or(defaultDisplayName());
}

QCoro::Task<void> LocalUserProgressRepository::setDisplayName(QString name)
{
    PreferencesStore* store = co_await openStore();
    store->setString(displayNameKey, name);
}

QCoro::Task<bool> LocalUserProgressRepository::getDarkMode()
{
    PreferencesStore* store = co_await openStore();
    // Dark mode is off until a value has been stored.
    co_return store->getBool(darkModeKey).value_or(false);
}

QCoro::Task<void> LocalUserProgressRepository::setDarkMode(bool dark)
{
    PreferencesStore* store = co_await openStore();
    store->setBool(darkModeKey, dark);
}
