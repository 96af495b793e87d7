/*
 * Turns an unfinished quiz attempt into JSON and back, and sets up a fresh one. Reading goes in
 * dependency order: the version first, then the questions, whose count bounds the answers, the
 * current index and the per-question lists. A failed check throws FormatError, so the caller gets
 * a complete attempt or none. Both ways of making an attempt leave its per-question lists as long
 * as the question list, which lets them share one index.
 */
#include "features/quizengine/models/running_attempt.h"

using namespace JsonFields;

namespace {

void require(bool holds, const QString& what)
{
    if (!holds)
        throw FormatError(what);
}

// A list under `key` with one element per question, each read by `read`; none when the key is
// missing, as in attempts kept before it was written.
template <typename Element, typename Read>
std::optional<std::vector<Element>> perQuestion(const Json& json, const char* key, std::size_t questions, Read read)
{
    const auto list = json.find(key);
    // An explicit null counts as missing, so the caller's fallback applies to both.
    if (list == json.end() || list->is_null())
        return std::nullopt;
    // The length must match exactly, because entries are tied to questions by position alone: a
    // list one short would shift or lose values.
    require(list->is_array() && list->size() == questions,
        QStringLiteral("\"%1\": expected one entry per question").arg(QLatin1String(key)));
    std::vector<Element> elements;
    for (const Json& element : *list)
        elements.push_back(read(element, key));
    return elements;
}

bool flag(const Json& value, const char* key)
{
    // Numbers such as 0 and 1 are refused, not converted. Checking first also makes a wrong type
    // surface as FormatError and not as the JSON library's own exception.
    require(value.is_boolean(), QStringLiteral("\"%1\": expected true or false").arg(QLatin1String(key)));
    return value.get<bool>();
}

qint64 millis(const Json& value, const char* key)
{
    const qint64 spent = Detail::integerIn(value, key);
    require(spent >= 0, QStringLiteral("\"%1\": a time below zero").arg(QLatin1String(key)));
    return spent;
}

Json toJsonList(const auto& values)
{
    // Created as an array because a default Json is null, so an empty list would otherwise be
    // written as null.
    Json list = Json::array();
    for (const auto value : values)
        list.push_back(value);
    return list;
}

} // namespace

RunningAttempt RunningAttempt::begin(QuizConfig config)
{
    RunningAttempt attempt;
    const std::size_t questions = config.questions.size();
    attempt.answers.resize(questions);
    attempt.visited.resize(questions);
    // A config without questions has no first element, and front() on an empty vector is
    // undefined.
    if (questions > 0)
        attempt.visited.front() = true;
    attempt.markedForReview.resize(questions);
    attempt.questionMillis.resize(questions);
    attempt.remainingSeconds = config.durationSeconds;
    // Moved last, since the question count and the duration above are read from it.
    attempt.config = std::move(config);
    return attempt;
}

RunningAttempt RunningAttempt::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("running attempt"));
    // Checked before any other field, so data laid out for another version is never interpreted by
    // the rules below.
    const qint64 version = requireInteger(json, "version");
    require(version == formatVersion, QStringLiteral("format version %1 is not %2").arg(version).arg(formatVersion));

    RunningAttempt attempt;
    QuizConfig& config = attempt.config;
    config.testId = requireText(json, "testId");
    config.title = requireText(json, "title");
    config.durationSeconds = requireInteger(json, "durationSeconds");
    config.showAdOnComplete = optionalBool(json, "showAdOnComplete", false);
    config.questions = decodeList<Question>(requireArray(json, "questions"));
    // With at least one question, a valid current index exists and marking it as visited further
    // down has an element to write to.
    require(!config.questions.empty(), QStringLiteral("the attempt has no questions"));

    const Json& answers = requireArray(json, "answers");
    require(answers.size() == config.questions.size(), QStringLiteral("there is not one answer per question"));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Null stands for a skipped question and still takes up its place, so later answers stay
        // aligned with their questions.
        if (answers[i].is_null()) {
            attempt.answers.emplace_back();
            continue;
        }
        require(answers[i].is_number_integer(), QStringLiteral("answer %1 is not an option number").arg(i));
        const auto option = answers[i].get<std::int64_t>();
        // With four options, 0 to 3 pass. The range is checked on the 64-bit value, before
        // narrowing to int could wrap a large number into a valid one.
        require(option >= 0 && option < config.questions[i].options.size(),
            QStringLiteral("answer %1 names no option of its question").arg(i));
        attempt.answers.emplace_back(int(option));
    }

    const qint64 index = requireInteger(json, "currentIndex");
    require(
        index >= 0 && index < qint64(config.questions.size()), QStringLiteral("the current question is out of range"));
    attempt.currentIndex = int(index);
    attempt.remainingSeconds = requireInteger(json, "remainingSeconds");
    // For a duration of 600, 0 to 600 pass. A negative duration fails here too, as no value can
    // satisfy both bounds.
    require(attempt.remainingSeconds >= 0 && attempt.remainingSeconds <= config.durationSeconds,
        QStringLiteral("the remaining time is out of range"));

    if (const auto bookmarks = json.find("bookmarkChanges"); bookmarks != json.end() && !bookmarks->is_null()) {
        require(bookmarks->is_object(), QStringLiteral("\"bookmarkChanges\": expected an object"));
        for (auto it = bookmarks->begin(); it != bookmarks->end(); ++it) {
            require(it->is_boolean(),
                QStringLiteral("the bookmark change of %1 is not true or false").arg(QString::fromStdString(it.key())));
            attempt.bookmarkChanges.insert(QString::fromStdString(it.key()), it->get<bool>());
        }
    }

    const std::size_t questions = config.questions.size();
    if (auto visited = perQuestion<bool>(json, "visited", questions, flag)) {
        attempt.visited = std::move(*visited);
    } else {
        // Rebuilds the visits from the answers when none were stored: answers 2, null, null with
        // current index 1 end up as true, true, false once the next step has run.
        for (const std::optional<int>& answer : attempt.answers)
            attempt.visited.push_back(answer.has_value());
    }
    // Applied to a stored list as well, so the question on screen counts as visited whatever the
    // list says.
    attempt.visited[std::size_t(attempt.currentIndex)] = true;
    attempt.markedForReview
        = perQuestion<bool>(json, "markedForReview", questions, flag).value_or(std::vector<bool>(questions, false));
    attempt.questionMillis
        = perQuestion<qint64>(json, "questionMillis", questions, millis).value_or(std::vector<qint64>(questions, 0));
    return attempt;
}

Json RunningAttempt::toJson() const
{
    Json questions = Json::array();
    for (const Question& question : config.questions)
        questions.push_back(question.toJson());
    Json chosen = Json::array();
    for (const std::optional<int>& answer : answers)
        chosen.push_back(answer ? Json(*answer) : Json(nullptr));
    Json bookmarks = Json::object();
    for (auto it = bookmarkChanges.cbegin(); it != bookmarkChanges.cend(); ++it)
        bookmarks[it.key().toStdString()] = it.value();
    // The keys must stay in step with those fromJson looks up. Renaming an optional one there or
    // here would raise no error, only bring back its default.
    return { { "version", formatVersion }, { "testId", JsonFields::toJson(config.testId) },
        { "title", JsonFields::toJson(config.title) }, { "durationSeconds", config.durationSeconds },
        { "showAdOnComplete", config.showAdOnComplete }, { "questions", std::move(questions) },
        { "answers", std::move(chosen) }, { "currentIndex", currentIndex }, { "remainingSeconds", remainingSeconds },
        { "bookmarkChanges", std::move(bookmarks) }, { "visited", toJsonList(visited) },
        { "markedForReview", toJsonList(markedForReview) }, { "questionMillis", toJsonList(questionMillis) } };
}
