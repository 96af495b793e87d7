// A shipped content file of one kind: the first byte picks the kind ('A' the first), the rest
// is the file, read the way the content repository reads it.
#include "data/models/chapter.h"
#include "data/models/college_cutoff.h"
#include "data/models/crash_course_day.h"
#include "data/models/formula.h"
#include "data/models/leaderboard_entry.h"
#include "data/models/mock_test.h"
#include "data/models/news_article.h"
#include "data/models/official_paper.h"
#include "data/models/other_exam.h"
#include "data/models/previous_paper.h"
#include "data/models/question.h"
#include "data/models/rank_cutoff.h"
#include "data/models/study_note.h"
#include "data/models/subject.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

using JsonFields::Json;

namespace {

template <typename Record>
void decode(const Json& document)
{
    JsonFields::decodeList<Record>(document);
}

using Decoder = void (*)(const Json&);

// In the order of the seed files' first letters.
constexpr Decoder decoders[] = { &decode<Subject>, &decode<Chapter>, &decode<Question>, &decode<StudyNote>,
    &decode<Formula>, &decode<MockTest>, &decode<PreviousPaper>, &decode<OfficialPaper>, &decode<CrashCourseDay>,
    &decode<NewsArticle>, &decode<OtherExam>, &decode<LeaderboardEntry>, &decode<RankCutoff>,
    &decode<CollegeCutoff> };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Decoder decoder = decoders[static_cast<std::uint8_t>(data[0] - 'A') % std::size(decoders)];
    const Json document = Json::parse(data + 1, data + size, nullptr, false);
    if (document.is_discarded())
        return 0;
    try {
        decoder(document);
    } catch (const JsonFields::FormatError&) {
    }
    return 0;
}
