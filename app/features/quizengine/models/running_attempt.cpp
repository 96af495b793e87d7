#include "features/quizengine/models/running_attempt.h"

using namespace JsonFields;

namespace {

void require(bool holds, const QString& what)
{
    if (!holds)
        throw FormatError(what);
}

} // namespace

RunningAttempt RunningAttempt::begin(QuizConfig config)
{
    RunningAttempt attempt;
    attempt.answers.resize(config.questions.size());
    attempt.remainingSeconds = config.durationSeconds;
    attempt.config = std::move(config);
    return attempt;
}

RunningAttempt RunningAttempt::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("running attempt"));
    const qint64 version = requireInteger(json, "version");
    require(version == formatVersion, QStringLiteral("format version %1 is not %2").arg(version).arg(formatVersion));

    RunningAttempt attempt;
    QuizConfig& config = attempt.config;
    config.testId = requireText(json, "testId");
    config.title = requireText(json, "title");
    config.durationSeconds = requireInteger(json, "durationSeconds");
    config.showAdOnComplete = optionalBool(json, "showAdOnComplete", false);
    config.questions = decodeList<Question>(requireArray(json, "questions"));
    require(!config.questions.empty(), QStringLiteral("the attempt has no questions"));

    const Json& answers = requireArray(json, "answers");
    require(answers.size() == config.questions.size(), QStringLiteral("there is not one answer per question"));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i].is_null()) {
            attempt.answers.emplace_back();
            continue;
        }
        require(answers[i].is_number_integer(), QStringLiteral("answer %1 is not an option number").arg(i));
        const auto option = answers[i].get<std::int64_t>();
        require(option >= 0 && option < config.questions[i].options.size(),
            QStringLiteral("answer %1 names no option of its question").arg(i));
        attempt.answers.emplace_back(int(option));
    }

    const qint64 index = requireInteger(json, "currentIndex");
    require(
        index >= 0 && index < qint64(config.questions.size()), QStringLiteral("the current question is out of range"));
    attempt.currentIndex = int(index);
    attempt.remainingSeconds = requireInteger(json, "remainingSeconds");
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
    return { { "version", formatVersion }, { "testId", JsonFields::toJson(config.testId) },
        { "title", JsonFields::toJson(config.title) }, { "durationSeconds", config.durationSeconds },
        { "showAdOnComplete", config.showAdOnComplete }, { "questions", std::move(questions) },
        { "answers", std::move(chosen) }, { "currentIndex", currentIndex }, { "remainingSeconds", remainingSeconds },
        { "bookmarkChanges", std::move(bookmarks) } };
}
