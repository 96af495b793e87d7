/*
 * Serves the shipped JSON files as shared, immutable lists, cached after the first successful
 * load. A getter names a file and a cache slot; loadList returns the cached list or lets
 * readAndDecode work on another thread and then fills the slot. Errors come back from the worker
 * as text in Decoded and are thrown as ContentError after the await. Lookups by question id use an
 * index over the lists of all subjects, also kept once built.
 */
#include "data/datasources/local/local_jee_repository.h"

#include "data/datasources/local/content_decoder.h"
#include "data/datasources/local/question_index.h"

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

// Outcome of one read: either a list and an empty error, or a null list and the reason.
template <typename Record>
struct Decoded {
    SharedList<Record> list;
    QString error;
};

// Runs on a worker thread: the interface thread never waits for the disk or the decoder.
template <typename Record>
Decoded<Record> readAndDecode(const QString& path, const QString& fileName)
{
    QFile file(path);
    // Captures the file by reference, so the error text is the one current when the lambda is
    // called.
    const auto cannotBeRead = [&] {
        return Decoded<Record> { nullptr, QStringLiteral("%1 cannot be read: %2").arg(fileName, file.errorString()) };
    };
    if (!file.open(QIODevice::ReadOnly))
        return cannotBeRead();
    // Read straight into a buffer with the padding the parser reads past the end.
    const qint64 size = file.size();
    simdjson::padded_string bytes(static_cast<std::size_t>(size));
    // Null data means the buffer could not be allocated. A short read, as from a file that shrank
    // after size() was taken, counts as unreadable too.
    if (!bytes.data() || file.read(bytes.data(), size) != size)
        return cannotBeRead();
    try {
        auto records = ContentDecoder::withSimdjson<Record>(fileName, bytes);
        // News alone is reordered, newest first; the stable sort keeps articles of the same moment
        // in file order.
        if constexpr (std::is_same_v<Record, NewsArticle>) {
            std::stable_sort(records.begin(), records.end(), [](const NewsArticle& a, const NewsArticle& b) {
                return a.date.microsecondsSinceEpoch() > b.date.microsecondsSinceEpoch();
            });
        }
        return { std::make_shared<const std::vector<Record>>(std::move(records)), {} };
    } catch (const ContentError& error) {
        return { nullptr, QString::fromUtf8(error.what()) };
    }
}

// Copies the matching records in their original order, leaving the cached list untouched. With no
// match the result is an empty list, never null.
template <typename Record, typename Predicate>
SharedList<Record> filtered(const std::vector<Record>& records, Predicate keep)
{
    auto result = std::make_shared<std::vector<Record>>();
    std::copy_if(records.begin(), records.end(), std::back_inserter(*result), keep);
    return result;
}

} // namespace

LocalJeeRepository::LocalJeeRepository(QString assetRoot)
    : m_assetRoot(std::move(assetRoot))
{
}

// With the root "/opt/app", "news.json" becomes "/opt/app/assets/data/news.json".
QString LocalJeeRepository::dataFilePath(const QString& fileName) const
{
    return m_assetRoot + QStringLiteral("/assets/data/") + fileName;
}

// `slot` points to a member, so the repository must outlive the returned task. A failed load
// leaves the slot null, and the next call tries again. Calls made before the first load ends each
// read the file; a list replaced in the slot stays alive for those who hold it.
template <typename Record>
QCoro::Task<SharedList<Record>> LocalJeeRepository::loadList(SharedList<Record>* slot, QString fileName)
{
    // QCoro's return_value moves from any non-const lvalue, so the cached list goes out as a copy.
    if (*slot)
        co_return SharedList<Record>(*slot);
    // The future is made in its own statement: GCC 12 destroys temporaries of a co_await
    // expression twice.
    QFuture<Decoded<Record>> reading = QtConcurrent::run(&readAndDecode<Record>, dataFilePath(fileName), fileName);
    // The worker gets only copies of the path and the name; the slot is filled here, after the
    // await.
    Decoded<Record> decoded = co_await reading;
    if (!decoded.list)
        throw ContentError(decoded.error);
    *slot = decoded.list;
    // The slot has its own reference by now, so this one can be moved out.
    co_return std::move(decoded.list);
}

QCoro::Task<SharedList<Subject>> LocalJeeRepository::getSubjects()
{
    return loadList(&m_subjects, QStringLiteral("subjects.json"));
}

QCoro::Task<SharedList<Chapter>> LocalJeeRepository::getChapters()
{
    return loadList(&m_chapters, QStringLiteral("chapters.json"));
}

// Not a coroutine itself: it reads subjectId before returning, so a temporary id will do. The
// subject's index in SubjectTable is also its place in m_questions.
QCoro::Task<SharedList<Question>> LocalJeeRepository::allQuestionsFor(const QString& subjectId)
{
    // The file decides the subject; ids are compared exactly, letter case included.
    const int index = SubjectTable::indexOf(subjectId);
    if (index >= 0) {
        const SubjectEntry& subject = SubjectTable::all[std::size_t(index)];
        return loadList(&m_questions[std::size_t(index)], QString::fromLatin1(subject.questionFile));
    }
    // An unknown subject yields an empty list, not an error. The lambda captures nothing, so its
    // coroutine does not depend on the lambda object, which is gone after this statement.
    return []() -> QCoro::Task<SharedList<Question>> { co_return std::make_shared<const std::vector<Question>>(); }();
}

// Without a chapter the caller shares the cached list itself; with one it gets a new list of the
// matches, empty for an unknown chapter.
QCoro::Task<SharedList<Question>> LocalJeeRepository::getQuestions(QString subjectId, std::optional<QString> chapterId)
{
    const SharedList<Question> questions = co_await allQuestionsFor(subjectId);
    if (!chapterId)
        co_return questions;
    co_return filtered(*questions, [&](const Question& q) { return q.chapterId == *chapterId; });
}

// The first call loads the questions of every subject and builds the index; later calls only look
// up. If a file fails, m_questionIndex stays null and the next call starts over, reusing the lists
// already cached.
QCoro::Task<SharedPicks<Question>> LocalJeeRepository::getQuestionsByIds(QStringList ids)
{
    if (!m_questionIndex) {
        // Loaded one after another, so a broken file fails the whole lookup.
        std::vector<SharedList<Question>> lists;
        for (const SubjectEntry& subject : SubjectTable::all) {
            SharedList<Question> list = co_await allQuestionsFor(subject.idText());
            lists.push_back(std::move(list));
        }
        // Hashing every id of a large bank takes milliseconds: a worker thread does it, once.
        QFuture<std::shared_ptr<const QuestionIndex>> building
            = QtConcurrent::run([lists] { return std::make_shared<const QuestionIndex>(lists); });
        m_questionIndex = co_await building;
    }
    // Results follow the order of `ids`, skipping unknown ones and repeating duplicates: for a, x,
    // a with x unknown, the result is two pointers to a.
    SharedPicks<Question>::Picks picks;
    picks.reserve(static_cast<std::size_t>(ids.size()));
    for (const QString& id : ids) {
        if (const Question* question = m_questionIndex->find(id))
            picks.push_back(question);
    }
    // The pointers came from the index, so a share of it is handed over along with them.
    co_return SharedPicks<Question>(m_questionIndex, std::move(picks));
}

// Both ids must match. The whole file is cached, while the filtered copy is made anew on each
// call.
QCoro::Task<SharedList<StudyNote>> LocalJeeRepository::getNotes(QString chapterId, QString subjectId)
{
    const SharedList<StudyNote> notes = co_await loadList(&m_notes, QStringLiteral("notes.json"));
    co_return filtered(
        *notes, [&](const StudyNote& note) { return note.chapterId == chapterId && note.subjectId == subjectId; });
}

QCoro::Task<SharedList<Formula>> LocalJeeRepository::getFormulas()
{
    return loadList(&m_formulas, QStringLiteral("formulas.json"));
}

QCoro::Task<SharedList<MockTest>> LocalJeeRepository::getMockTests()
{
    return loadList(&m_mockTests, QStringLiteral("mock_tests.json"));
}

// Shares the record type with getMockTests but has its own file and slot, so the two lists never
// mix.
QCoro::Task<SharedList<MockTest>> LocalJeeRepository::getWeeklyTests()
{
    return loadList(&m_weeklyTests, QStringLiteral("weekly_tests.json"));
}

QCoro::Task<SharedList<PreviousPaper>> LocalJeeRepository::getPreviousPapers()
{
    return loadList(&m_previousPapers, QStringLiteral("previous_papers.json"));
}

QCoro::Task<SharedList<OfficialPaper>> LocalJeeRepository::getOfficialPapers()
{
    return loadList(&m_officialPapers, QStringLiteral("official_papers.json"));
}

QCoro::Task<SharedList<CrashCourseDay>> LocalJeeRepository::getCrashCourse()
{
    return loadList(&m_crashCourse, QStringLiteral("crash_course.json"));
}

// Arrives newest first, because readAndDecode sorts this record type before the list is cached.
QCoro::Task<SharedList<NewsArticle>> LocalJeeRepository::getNews()
{
    return loadList(&m_news, QStringLiteral("news.json"));
}

QCoro::Task<SharedList<OtherExam>> LocalJeeRepository::getOtherExams()
{
    return loadList(&m_otherExams, QStringLiteral("other_exams.json"));
}

QCoro::Task<SharedList<LeaderboardEntry>> LocalJeeRepository::getLeaderboard()
{
    return loadList(&m_leaderboard, QStringLiteral("leaderboard.json"));
}

QCoro::Task<SharedList<RankCutoff>> LocalJeeRepository::getRankCutoffs()
{
    return loadList(&m_rankCutoffs, QStringLiteral("rank_cutoffs.json"));
}

// Fails on its own: a broken file throws when this task is awaited and leaves the other slots as
// they were.
QCoro::Task<SharedList<CollegeCutoff>> LocalJeeRepository::getCollegeCutoffs()
{
    return loadList(&m_collegeCutoffs, QStringLiteral("college_cutoffs.json"));
}
