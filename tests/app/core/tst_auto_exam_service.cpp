/*
 * Checks that AutoExamService prepares the same daily, weekly and instant exams from the same
 * bank, date and clock, and that it falls back to a local exam when the remote service gives no
 * usable answer. Each test writes or reuses a generated question bank on disk, wires a repository,
 * a settable clock and an origin into a service, then compares the exam with values worked out in
 * the test. The text hash, the random generator and the shuffle are pinned first, because the
 * daily test rebuilds its expected order from them. The daily bank is written once before the
 * tests and shared by those that need no special bank. The program also has a second mode that
 * prints one daily exam, which a test uses to compare separate processes.
 */
#include "core/services/auto_exam_service.h"
#include "core/utils/stable_text_hash.h"
#include "data/datasources/local/local_jee_repository.h"
#include "loopback_http_server.h"
#include "settable_clock.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

using namespace TestSupport;
using JsonFields::Json;

namespace {

// Recipe for one subject's question file. A count of 0 still produces a file, holding an empty
// JSON array, so a subject can be present without having questions.
struct SubjectBank {
    QString subjectId;
    QString prefix;
    int count = 0;
    int weakCount = 0; // the first questions belong to the chapter "{prefix}-weak"
};

// A question bank of generated questions: ids "{prefix}01", "{prefix}02", …
void writeBank(const QString& root, const QList<SubjectBank>& subjects)
{
    // The folder has to exist before writeAll puts the files in it; mkpath creates the missing
    // parents too and accepts a path that is already there.
    QDir().mkpath(root + QStringLiteral("/assets/data"));
    for (const SubjectBank& subject : subjects) {
        Json questions = Json::array();
        for (int i = 1; i <= subject.count; ++i) {
            // The number is padded to at least two digits, not cut to two: 7 gives "p07" and 110
            // gives "p110". Expected ids elsewhere in the tests are built with the same padding
            // and must stay in step.
            const QString id = subject.prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            // The parentheses make the prefix apply to both outcomes. With prefix "p" and
            // weakCount 2, questions 1 and 2 get "p-weak", question 3 gets "p-ch3" and question 4
            // gets "p-ch0", so the remaining questions spread over four ordinary chapters.
            const QString chapter = subject.prefix
                + (i <= subject.weakCount ? QStringLiteral("-weak") : QStringLiteral("-ch%1").arg(i % 4));
            questions.push_back({ { "id", id.toStdString() }, { "subjectId", subject.subjectId.toStdString() },
                { "chapterId", chapter.toStdString() }, { "text", "Question" }, { "options", { "A", "B", "C", "D" } },
                { "correctIndex", 0 } });
        }
        writeAll(root + QStringLiteral("/assets/data/questions_%1.json").arg(subject.subjectId),
            QByteArray::fromStdString(questions.dump()));
    }
}

// Reduces questions to their ids in exam order, so comparing two lists checks both the choice of
// questions and their order.
QStringList idsOf(const std::vector<Question>& questions)
{
    QStringList ids;
    for (const Question& question : questions)
        ids.append(question.id);
    return ids;
}

// Finds the section by subject id rather than by position, because a subject without questions has
// no section and would shift the ones after it. An absent subject gives an empty list.
QStringList sectionIds(const AutoPreparedExam& exam, const QString& subjectId)
{
    for (const TestSection& section : exam.sections) {
        if (section.subjectId == subjectId)
            return section.questionIds;
    }
    return {};
}

// The exam as one line: its id, then each section's subject and question ids.
QString describe(const AutoPreparedExam& exam)
{
    QStringList parts { exam.id };
    for (const TestSection& section : exam.sections)
        parts.append(section.subjectId + QLatin1Char(':') + section.questionIds.join(QLatin1Char(',')));
    // Sections are joined by spaces, ids by commas, and the generated ids contain neither, so two
    // different exams from these banks can't collapse into the same line.
    return parts.join(QLatin1Char(' '));
}

// The sizes are chosen against 5 questions a day and 10 a week: 23 physics questions give several
// full windows with some left over, 3 chemistry questions can't fill even one, and 12 maths
// questions fill two daily windows or one weekly window.
const QList<SubjectBank> dailyBank {
    { QStringLiteral("physics"), QStringLiteral("p"), 23, 0 },
    { QStringLiteral("chemistry"), QStringLiteral("c"), 3, 0 },
    { QStringLiteral("maths"), QStringLiteral("m"), 12, 0 },
};

// Prints the local daily exam of a date from a bank; the test runs itself so to compare runs.
int printDailyExam(const QString& root, const QString& date)
{
    LocalJeeRepository repository(root);
    // The clock is left unset because the date is passed in; the printed exam must depend on the
    // bank and that date alone.
    SettableClock clock;
    AutoExamService service(repository, clock, unreachableOrigin());
    // The false argument asks for the local exam without consulting the service, so the output
    // can't vary with the network.
    const AutoPreparedExam exam = QCoro::waitFor(service.getDailyExam(QDate::fromString(date, Qt::ISODate), false));
    // This line is the whole protocol between the child process and the test that starts it.
    // Further output on stdout would end up in the compared text; the closing newline is trimmed
    // by the reader.
    std::fputs(qPrintable(describe(exam) + QLatin1Char('\n')), stdout);
    return 0;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot named with the
// suffix _data first to supply the rows for the slot of the same name. Q_OBJECT in a .cpp file is
// why the generated .moc file is included at the end.
class AutoExamServiceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Root of the bank written from dailyBank. It is empty until initTestCase has run, and the
    // tests that share it only read from it.
    QString m_dailyRoot;

    // Keeps the service together with the repository and clock it was given by reference. Members
    // are destroyed in reverse order, so the service goes before the two objects it depends on;
    // keep it declared last.
    struct Setup {
        std::unique_ptr<LocalJeeRepository> repository;
        SettableClock clock;
        std::unique_ptr<AutoExamService> service;
    };

    // Builds a fresh service on the heap, so the clock keeps one address for the life of the setup
    // and a test can move it after the service exists. The default timeout of 2000 ms leaves room
    // for a loopback reply; the test of late replies passes a shorter one.
    std::unique_ptr<Setup> make(const QString& root, const QString& origin, int timeoutMs = 2000)
    {
        auto setup = std::make_unique<Setup>();
        setup->repository = std::make_unique<LocalJeeRepository>(root);
        setup->service = std::make_unique<AutoExamService>(
            *setup->repository, setup->clock, origin, std::chrono::milliseconds(timeoutMs));
        return setup;
    }

private slots:
    void initTestCase()
    {
        // Qt Test calls this slot once, before the first test. The bank goes into a folder of its
        // own under the temporary directory, which leaves room beside it for the special banks of
        // other tests.
        m_dailyRoot = m_dir.path() + QStringLiteral("/daily");
        writeBank(m_dailyRoot, dailyBank);
    }

    void theTextHashIsFnv1aOverUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("hash");
        // Published FNV-1a 32-bit test vectors.
        QTest::newRow("empty") << QString() << quint32(0x811c9dc5u);
        QTest::newRow("a") << QStringLiteral("a") << quint32(0xe40c292cu);
        QTest::newRow("foobar") << QStringLiteral("foobar") << quint32(0xbf9cf968u);
    }

    void theTextHashIsFnv1aOverUtf8()
    {
        QFETCH(QString, text);
        QFETCH(quint32, hash);
        // The seeds of the daily exams add this hash, so a changed hash would silently give every
        // subject a different question order. Fixed values catch that, where comparing two calls
        // in one run would not.
        QCOMPARE(stableTextHash(text), hash);
    }

    void seededRandomKeepsThirtyOneBitsWithoutOverflow()
    {
        // A seed that would give state 0 gives state 1.
        SeededRandom fromZero(0x5EECE66D);
        // The seed is mixed by XOR with 0x5EECE66D, so that same value cancels to 0 and is
        // replaced by 1.
        QCOMPARE(fromZero.state(), 1u);
        // One step from state 1 is 1 * 1103515245 + 12345 = 1103527590. That is below 2^31, so the
        // mask changes nothing, and the remainder by 1000 is 590.
        QCOMPARE(fromZero.nextInt(1000), 1103527590 % 1000);

        // Only the low 31 bits of the seed count, negative seeds included.
        const qint64 seeds[] = { 0, 1, 101, 0x7FFFFFFF, 1741338000123LL, -1, -1741338000123LL };
        for (const qint64 seed : seeds) {
            SeededRandom plain(seed);
            // Adding 2^31 leaves the low 31 bits alone and changes only bits above them, so this
            // generator must follow the same sequence as the plain one.
            SeededRandom high(seed + (qint64(1) << 31));
            // Flips bits from 41 upwards, far outside the low 31. Together with the generator
            // above, this shows that neither the bit just past the mask nor much higher ones leak
            // into the state.
            SeededRandom higher(seed ^ (qint64(0x5A5A) << 40));
            // The same sequence computed modulo 2^32 before the mask.
            quint32 reference = (quint32(seed) & 0x7FFFFFFFu) ^ 0x5EECE66Du;
            // Mirrors the generator's own replacement of a zero state. Without it the reference
            // would drift from the real sequence for a seed whose low bits equal the XOR constant.
            if (reference == 0)
                reference = 1;
            for (int i = 0; i < 500; ++i) {
                // Multiplication and remainder bind before the addition, so n runs from 1 to
                // 100000 and is never 0, which would make the remainder undefined. For i = 13 it
                // is 1 + 102947 % 100000 = 2948. The largest product, 499 * 7919, still fits an
                // int.
                const int n = 1 + i * 7919 % 100000;
                // Unsigned arithmetic wraps modulo 2^32 by definition. The low 31 bits of the
                // wrapped result equal those of the exact product, so masking afterwards gives the
                // right state without a wider type.
                reference = (reference * 1103515245u + 12345u) & 0x7FFFFFFFu;
                const int value = plain.nextInt(n);
                QCOMPARE(value, int(reference % quint32(n)));
                QVERIFY(plain.state() <= 0x7FFFFFFFu);
                // Each of the three generators draws exactly once per round with the same n. An
                // extra or missing draw would put them out of step for the rest of the loop.
                QCOMPARE(high.nextInt(n), value);
                QCOMPARE(higher.nextInt(n), value);
            }
        }
    }

    // Pins the exact swap order, not merely that the result is a permutation. Another valid
    // shuffle would also mix the items, but would change the exams that a given seed produces.
    void shuffleRunsFromTheEnd()
    {
        std::vector<int> items { 0, 1, 2, 3, 4, 5, 6, 7 };
        SeededRandom random(42);
        // The twin has the same seed and drives the expected result by hand, so both shuffles see
        // the same sequence of numbers.
        SeededRandom twin(42);
        std::vector<int> expected = items;
        // For eight items, i goes from 7 down to 1 and swaps with a position from 0 to i, itself
        // included. Index 0 is left out because it could only swap with itself, so there are seven
        // draws.
        for (int i = 7; i >= 1; --i)
            std::swap(expected[std::size_t(i)], expected[std::size_t(twin.nextInt(i + 1))]);
        shuffle(items, random);
        QCOMPARE(items, expected);
        // Equal states show that the shuffle drew as many numbers as the loop above. A surplus
        // draw would go unseen in the items but would alter whatever is shuffled next with the
        // same generator.
        QCOMPARE(random.state(), twin.state());

        // Nothing to swap: the generator does not move.
        std::vector<int> one { 9 };
        std::vector<int> none;
        // Taken after the eight-item shuffle, so the two calls below are measured from wherever
        // the generator stands now.
        const quint32 before = random.state();
        shuffle(one, random);
        shuffle(none, random);
        QCOMPARE(random.state(), before);
    }

    // An ISO week belongs to the year that holds its Thursday, so a date near New Year can carry a
    // neighbouring year. Monday 29 Dec 2025 has its Thursday on 1 Jan 2026 and is in week 1 of
    // 2026; Friday 1 Jan 2021 has its Thursday on 31 Dec 2020 and is in week 53 of 2020.
    void isoWeeks_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("week");
        QTest::addColumn<QString>("key");
        QTest::newRow("Monday 29 Dec 2025") << QDate(2025, 12, 29) << 2026 << 1 << QStringLiteral("2026-W01");
        QTest::newRow("Monday 28 Dec 2026") << QDate(2026, 12, 28) << 2026 << 53 << QStringLiteral("2026-W53");
        QTest::newRow("Friday 1 Jan 2021") << QDate(2021, 1, 1) << 2020 << 53 << QStringLiteral("2020-W53");
        QTest::newRow("Monday 4 Jan 2021") << QDate(2021, 1, 4) << 2021 << 1 << QStringLiteral("2021-W01");
        QTest::newRow("Sunday 4 Jan 2026") << QDate(2026, 1, 4) << 2026 << 1 << QStringLiteral("2026-W01");
        QTest::newRow("Monday 16 Feb 2026") << QDate(2026, 2, 16) << 2026 << 8 << QStringLiteral("2026-W08");
    }

    void isoWeeks()
    {
        QFETCH(QDate, date);
        QFETCH(int, year);
        QFETCH(int, week);
        QFETCH(QString, key);
        // The extra parentheses are required: the preprocessor doesn't treat braces as grouping,
        // so the comma inside them would otherwise split the macro argument in two.
        QCOMPARE(isoWeek(date), (IsoWeek { year, week }));
        // The key pads the week to two digits, as in "2026-W08", and takes the ISO year rather
        // than the calendar year of the date.
        QCOMPARE(AutoExamService::weekKey(isoWeek(date)), key);
    }

    // Days are counted from 1 Jan 2026 and weeks from Monday 5 Jan 2026, both as distances without
    // a sign. So 31 Dec 2025 and 2 Jan 2026 both have day index 1, and the Mondays 29 Dec 2025 and
    // 12 Jan 2026 both have week index 1.
    void dayAndWeekIndexesCountFromTheirStart_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<qint64>("dayIndex");
        QTest::addColumn<qint64>("weekIndex"); // of the date as a Monday
        QTest::newRow("1 Jan 2026") << QDate(2026, 1, 1) << qint64(0) << qint64(0);
        QTest::newRow("31 Dec 2025") << QDate(2025, 12, 31) << qint64(1) << qint64(0);
        QTest::newRow("2 Jan 2026") << QDate(2026, 1, 2) << qint64(1) << qint64(0);
        QTest::newRow("Monday 5 Jan 2026") << QDate(2026, 1, 5) << qint64(4) << qint64(0);
        QTest::newRow("Monday 29 Dec 2025") << QDate(2025, 12, 29) << qint64(3) << qint64(1);
        QTest::newRow("Monday 12 Jan 2026") << QDate(2026, 1, 12) << qint64(11) << qint64(1);
        // January and February give 31 + 28 days and 30 March adds 29, so the day index is 88. The
        // 84 days since 5 January give week 12. An hour lost to daylight saving must not round
        // either of them down.
        QTest::newRow("Monday 30 Mar 2026, after the clocks change") << QDate(2026, 3, 30) << qint64(88) << qint64(12);
        // This date is a Monday too, so its week index is checked: 731 days before 1 January plus
        // 4 more to reach 5 January make 735, which is 105 weeks.
        QTest::newRow("1 Jan 2024") << QDate(2024, 1, 1) << qint64(731) << qint64(105);
    }

    void dayAndWeekIndexesCountFromTheirStart()
    {
        QFETCH(QDate, date);
        QFETCH(qint64, dayIndex);
        QFETCH(qint64, weekIndex);
        QCOMPARE(AutoExamService::dayIndex(date), dayIndex);
        // The week index is only defined here for Mondays. For other days the weekIndex column is
        // a filler and isn't compared.
        if (date.dayOfWeek() == 1)
            QCOMPARE(AutoExamService::weekIndex(date), weekIndex);
    }

    void localDailyExamsWalkThroughOneShuffleAWindowADay()
    {
        // The server has no route but does record requests, so a stray call would be seen. With an
        // unreachable origin it would fail unnoticed.
        LoopbackHttpServer server;
        auto setup = make(m_dailyRoot, server.origin());
        std::vector<AutoPreparedExam> days;
        // Five days reach one past the four full physics windows, which makes the last of them the
        // first day of a new cycle.
        for (int day = 0; day <= 4; ++day)
            days.push_back(await(setup->service->getDailyExam(QDate(2026, 1, 1).addDays(day), false)));
        QVERIFY(server.requests().isEmpty());

        const AutoPreparedExam& first = days[0];
        QCOMPARE(first.id, QStringLiteral("auto-daily-2026-01-01"));
        QCOMPARE(first.title, QStringLiteral("Daily Auto Practice — 1 Jan 2026"));
        QCOMPARE(first.examType, QStringLiteral("Daily Auto Practice"));
        QCOMPARE(first.scheduleLabel, QStringLiteral("1 Jan 2026"));
        QCOMPARE(first.durationMinutes, 30);
        QCOMPARE(first.sections.size(), std::size_t(3));
        QCOMPARE(first.sections[0].subjectName, QStringLiteral("Physics"));
        QCOMPARE(first.sections[1].subjectName, QStringLiteral("Chemistry"));
        QCOMPARE(first.sections[2].subjectName, QStringLiteral("Mathematics"));
        QStringList inSectionOrder;
        for (const TestSection& section : first.sections)
            inSectionOrder += section.questionIds;
        // The flat question list must be the sections' ids joined in section order, so a position
        // in the list can be traced back to its section.
        QCOMPARE(idsOf(first.questions), inSectionOrder);

        // 23 physics questions, 5 a day: 4 windows of one shuffled order, 3 questions left over.
        SeededRandom random(101 + 0 * 9973 + qint64(stableTextHash(QStringLiteral("physics"))));
        // The shuffle starts from the order of the bank file, p01 to p23. A different starting
        // order would give a different result even with the same seed.
        QStringList order;
        for (int i = 1; i <= 23; ++i)
            order.append(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')));
        std::vector<QString> shuffled(order.begin(), order.end());
        shuffle(shuffled, random);
        QSet<QString> used;
        for (int day = 0; day < 4; ++day) {
            const QStringList physics = sectionIds(days[std::size_t(day)], QStringLiteral("physics"));
            // Day 0 takes positions 0 to 4, day 1 takes 5 to 9, and so on up to 15 to 19 on day 3.
            // Order within a window counts as well, since lists are compared.
            QCOMPARE(physics, QStringList(shuffled.begin() + 5 * day, shuffled.begin() + 5 * day + 5));
            used += QSet<QString>(physics.begin(), physics.end());
        }
        // Four windows of five give 20 different ids only if no question comes back within a
        // cycle.
        QCOMPARE(used.size(), 20);
        // Day 4 starts the next cycle with a new seed.
        SeededRandom next(101 + 1 * 9973 + qint64(stableTextHash(QStringLiteral("physics"))));
        std::vector<QString> reshuffled(order.begin(), order.end());
        shuffle(reshuffled, next);
        QCOMPARE(sectionIds(days[4], QStringLiteral("physics")), QStringList(reshuffled.begin(), reshuffled.begin() + 5));
        // Day 4 reads the same positions as day 0, so only the new seed can make the two differ. A
        // cycle number missing from the seed would show up here.
        QVERIFY(sectionIds(days[4], QStringLiteral("physics")) != sectionIds(days[0], QStringLiteral("physics")));

        // 3 chemistry questions, 5 a day: all three every day, reshuffled daily.
        QSet<QString> orders;
        for (const AutoPreparedExam& day : days) {
            const QStringList chemistry = sectionIds(day, QStringLiteral("chemistry"));
            // Compared as sets, because only membership is fixed from day to day; the order is
            // looked at separately through the joined strings.
            QCOMPARE(QSet<QString>(chemistry.begin(), chemistry.end()),
                (QSet<QString> { QStringLiteral("c01"), QStringLiteral("c02"), QStringLiteral("c03") }));
            orders.insert(chemistry.join(QLatin1Char(',')));
        }
        // Asks for at least two orders over the five days rather than five, as three questions
        // have just 6 orders and repeats are legitimate.
        QVERIFY(orders.size() > 1);
    }

    // The day index has no sign, so dates equally far before and after 1 Jan 2026 pick the same
    // questions. The id and title still come from the real date, which keeps the two exams
    // distinct.
    void daysEitherSideOfTheStartShareTheirExam()
    {
        auto setup = make(m_dailyRoot, unreachableOrigin());
        const AutoPreparedExam before = await(setup->service->getDailyExam(QDate(2025, 12, 31), false));
        const AutoPreparedExam after = await(setup->service->getDailyExam(QDate(2026, 1, 2), false));
        QCOMPARE(idsOf(before.questions), idsOf(after.questions));
        QCOMPARE(before.id, QStringLiteral("auto-daily-2025-12-31"));
        QCOMPARE(after.title, QStringLiteral("Daily Auto Practice — 2 Jan 2026"));
    }

    void aSubjectWithoutQuestionsHasNoSection()
    {
        const QString root = m_dir.path() + QStringLiteral("/no-maths");
        writeBank(root,
            { { QStringLiteral("physics"), QStringLiteral("p"), 7, 0 },
                { QStringLiteral("chemistry"), QStringLiteral("c"), 0, 0 },
                { QStringLiteral("maths"), QStringLiteral("m"), 0, 0 } });
        auto setup = make(root, unreachableOrigin());
        const AutoPreparedExam exam = await(setup->service->getDailyExam(QDate(2026, 3, 7), false));
        QCOMPARE(exam.sections.size(), std::size_t(1));
        // The 7 physics questions give a daily window of 5, and the two empty subjects add nothing
        // and don't leave an empty section behind.
        QCOMPARE(exam.totalQuestions(), 5);

        const QString empty = m_dir.path() + QStringLiteral("/empty");
        writeBank(empty,
            { { QStringLiteral("physics"), QStringLiteral("p"), 0, 0 },
                { QStringLiteral("chemistry"), QStringLiteral("c"), 0, 0 },
                { QStringLiteral("maths"), QStringLiteral("m"), 0, 0 } });
        auto nothing = make(empty, unreachableOrigin());
        // With the origin out of reach and no question in any subject, the weekly exam still
        // completes, with no sections instead of an error.
        const AutoPreparedExam none = await(nothing->service->getCurrentWeeklyExam());
        QVERIFY(none.sections.empty());
        QCOMPARE(none.totalQuestions(), 0);
    }

    // Each row is one answer from the service. An id of "local" means the answer must be rejected
    // as a whole and replaced by the local exam; in those rows the questions column isn't
    // compared.
    void todaysExamComesFromTheServiceWhenItAnswersUsefully_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("id"); // "local" for the local exam
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QStringList>("questions");

        const QString defaultTitle = QStringLiteral("Daily Auto Practice — 7 Mar 2026");
        const QString local = QStringLiteral("local");
        // Shared by the rows whose outcome depends on something else. It names 13 ids, of which
        // "zz9" isn't in the bank, leaving 12 usable questions. "Maths" differs from the local
        // "Mathematics", so the test can tell whose name was kept.
        const QByteArray sections
            = R"("sections":[{"subjectId":"physics","subjectName":"Physics","questionIds":["p02","p01","zz9"]},
            {"subjectId":"maths","subjectName":"Maths","questionIds":["m01","m02","m03","m04","m05","m06","m07","m08","m09","m10"]}])";
        QStringList twelve { QStringLiteral("p02"), QStringLiteral("p01") };
        for (int i = 1; i <= 10; ++i)
            twelve.append(QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0')));

        // The missing duration becomes two minutes per known question: 12 * 2 = 24. The unknown
        // "zz9" doesn't count, or it would be 26.
        QTest::newRow("served, defaults filled in")
            << 200 << "{" + sections + "}" << 0 << QStringLiteral("auto-server") << defaultTitle << 24 << twelve;
        QTest::newRow("served with its own fields")
            << 200
            << R"({"id":"srv-7","title":"Server Set","examType":"Server","scheduleLabel":"Today","durationMinutes":45,)"
                + sections + "}"
            << 0 << QStringLiteral("srv-7") << QStringLiteral("Server Set") << 45 << twelve;
        QTest::newRow("null fields take the defaults")
            << 200 << R"({"id":null,"title":null,"durationMinutes":null,)" + sections + "}" << 0
            << QStringLiteral("auto-server") << defaultTitle << 24 << twelve;
        // Zero and negative durations are treated as absent, so the default of 24 applies and the
        // rest of the answer is still used.
        QTest::newRow("a duration of 0 is none") << 200 << R"({"durationMinutes":0,)" + sections + "}" << 0
                                                 << QStringLiteral("auto-server") << defaultTitle << 24 << twelve;
        QTest::newRow("a negative duration is none") << 200 << R"({"durationMinutes":-5,)" + sections + "}" << 0
                                                     << QStringLiteral("auto-server") << defaultTitle << 24 << twelve;
        // A duration with a fraction part is a wrong type, even though its value is whole. Unlike
        // 0 or -5 it discards the complete answer, which is why the duration here is the local 30.
        // A numeric id is handled the same way.
        QTest::newRow("a duration written 45.0") << 200 << R"({"durationMinutes":45.0,)" + sections + "}" << 0 << local
                                                 << defaultTitle << 30 << QStringList();
        QTest::newRow("an id that is a number")
            << 200 << R"({"id":7,)" + sections + "}" << 0 << local << defaultTitle << 30 << QStringList();
        // The sections are well formed, but none of their ids is in the bank, so the exam would
        // have no questions; that counts as no useful answer.
        QTest::newRow("only unknown ids")
            << 200
            << QByteArray(R"({"sections":[{"subjectId":"physics","subjectName":"Physics","questionIds":["x1","x2"]}]})")
            << 0 << local << defaultTitle << 30 << QStringList();
        QTest::newRow("no sections") << 200 << QByteArray(R"({"id":"srv"})") << 0 << local << defaultTitle << 30
                                     << QStringList();
        QTest::newRow("null sections") << 200 << QByteArray(R"({"sections":null})") << 0 << local << defaultTitle << 30
                                       << QStringList();
        QTest::newRow("empty sections") << 200 << QByteArray(R"({"sections":[]})") << 0 << local << defaultTitle << 30
                                        << QStringList();
        QTest::newRow("sections an object")
            << 200 << QByteArray(R"({"sections":{}})") << 0 << local << defaultTitle << 30 << QStringList();
        QTest::newRow("a section without ids")
            << 200 << QByteArray(R"({"sections":[{"subjectId":"physics","subjectName":"Physics"}]})") << 0 << local
            << defaultTitle << 30 << QStringList();
        // The body is the same usable one as in the served rows, so the status alone causes the
        // rejection: 201 isn't accepted in place of 200.
        QTest::newRow("status 201") << 201 << "{" + sections + "}" << 0 << local << defaultTitle << 30 << QStringList();
        QTest::newRow("status 500") << 500 << QByteArray(R"({"detail":"down"})") << 0 << local << defaultTitle << 30
                                    << QStringList();
        QTest::newRow("not JSON") << 200 << QByteArray("<html></html>") << 0 << local << defaultTitle << 30
                                  << QStringList();
        QTest::newRow("an array") << 200 << QByteArray("[]") << 0 << local << defaultTitle << 30 << QStringList();
        // The reply is held back for 800 ms while the service under test waits for 150 ms, so a
        // perfectly good body arrives after the local exam was chosen.
        QTest::newRow("too late") << 200 << "{" + sections + "}" << 800 << local << defaultTitle << 30 << QStringList();
    }

    void todaysExamComesFromTheServiceWhenItAnswersUsefully()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(int, duration);
        QFETCH(QStringList, questions);

        LoopbackHttpServer server;
        server.route("GET", "/api/exams/daily", CannedReply { status, body, "application/json", {}, delayMs });
        // The 150 ms limit applies to every row, so the immediate replies have to arrive within it
        // as well.
        auto setup = make(m_dailyRoot, server.origin(), 150);
        QElapsedTimer clock;
        clock.start();
        const AutoPreparedExam exam = await(setup->service->getDailyExam(QDate(2026, 3, 7), true));
        // The bound lies between the 150 ms timeout and the 800 ms delay. A service that waited
        // for the late reply would fail here even if it then returned the local exam.
        QVERIFY(clock.elapsed() < 700);

        // One request for every row: a failing status or an unusable body is not tried again.
        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest& request = server.requests().first();
        QCOMPARE(request.target, QByteArray("/api/exams/daily?date=2026-03-07"));
        // The daily exam is requested without credentials.
        QVERIFY(!request.hasHeader("Authorization"));
        QCOMPARE(exam.title, title);
        QCOMPARE(exam.durationMinutes, duration);
        QCOMPARE(
            exam.scheduleLabel, id == QLatin1String("srv-7") ? QStringLiteral("Today") : QStringLiteral("7 Mar 2026"));
        if (id == QLatin1String("local")) {
            QCOMPARE(exam.id, QStringLiteral("auto-daily-2026-03-07"));
            QCOMPARE(exam.examType, QStringLiteral("Daily Auto Practice"));
            // Chemistry contributes 3 instead of 5 because its bank holds no more, giving 13
            // questions. The local duration stays at 30 and isn't derived from that number.
            QCOMPARE(exam.totalQuestions(), 5 + 3 + 5);
            return;
        }
        QCOMPARE(exam.id, id);
        QCOMPARE(exam.examType,
            id == QLatin1String("srv-7") ? QStringLiteral("Server") : QStringLiteral("Daily Auto Practice"));
        // The order sent by the service is preserved, p02 before p01, and the unknown id is
        // dropped from the questions.
        QCOMPARE(idsOf(exam.questions), questions);
        // The sections are kept as the service sent them.
        QCOMPARE(exam.sections.size(), std::size_t(2));
        // The unknown id remains in the section even though no question stands behind it, so a
        // section can list more ids than the exam has questions.
        QCOMPARE(exam.sections[0].questionIds.last(), QStringLiteral("zz9"));
        QCOMPARE(exam.sections[1].subjectName, QStringLiteral("Maths"));
    }

    void aServiceOutOfReachGivesTheLocalExam()
    {
        auto setup = make(m_dailyRoot, unreachableOrigin());
        // Asks with the service allowed, then without. Equal questions show that the fallback is
        // the ordinary local exam of that date and not a separate one.
        const AutoPreparedExam served = await(setup->service->getDailyExam(QDate(2026, 3, 7), true));
        const AutoPreparedExam local = await(setup->service->getDailyExam(QDate(2026, 3, 7), false));
        QCOMPARE(served.id, QStringLiteral("auto-daily-2026-03-07"));
        QCOMPARE(idsOf(served.questions), idsOf(local.questions));
    }

    void recentDailyExamsAskTheServiceForTodayOnly()
    {
        LoopbackHttpServer server;
        server.route("GET", "/api/exams/daily",
            CannedReply::json(
                200, R"({"sections":[{"subjectId":"physics","subjectName":"Physics","questionIds":["p03"]}]})"));
        auto setup = make(m_dailyRoot, server.origin());
        // Half a minute before midnight, the date must still be taken from local time on 7 March.
        setup->clock.set(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 30)));
        const std::vector<AutoPreparedExam> exams = await(setup->service->getRecentDailyExams());

        QCOMPARE(exams.size(), std::size_t(7));
        // The served answer gives no id, so the default marks this exam as coming from the
        // service; the six older ones carry ids built from their dates.
        QCOMPARE(exams[0].id, QStringLiteral("auto-server"));
        // One served question at two minutes each.
        QCOMPARE(exams[0].durationMinutes, 2);
        QStringList labels;
        for (std::size_t i = 1; i < exams.size(); ++i) {
            // The index is cast to a signed type before it is negated, since i is unsigned. Index
            // 1 is yesterday, 6 March, and index 6 is 1 March.
            QCOMPARE(exams[i].id,
                QStringLiteral("auto-daily-") + AutoExamService::dateKey(QDate(2026, 3, 7).addDays(-qint64(i))));
            labels.append(exams[i].scheduleLabel);
        }
        QCOMPARE(labels,
            (QStringList { QStringLiteral("6 Mar 2026"), QStringLiteral("5 Mar 2026"), QStringLiteral("4 Mar 2026"),
                QStringLiteral("3 Mar 2026"), QStringLiteral("2 Mar 2026"), QStringLiteral("1 Mar 2026") }));
        // The six past days were built locally: a request for any of them would raise this count
        // above one.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().query, QByteArray("date=2026-03-07"));
    }

    void recentDaysAreCalendarDaysAcrossTheClockChange()
    {
        // This process runs in Europe/London, where 29 March 2026 has 23 hours.
        auto setup = make(m_dailyRoot, unreachableOrigin());
        // Half past midnight on the day after the short day. Going back 24 hours from here lands
        // on 28 March at 23:30 and skips 29 March, so the list comes out right only if whole
        // calendar days are subtracted.
        setup->clock.set(QDateTime(QDate(2026, 3, 30), QTime(0, 30)));
        const std::vector<AutoPreparedExam> exams = await(setup->service->getRecentDailyExams());
        QStringList labels;
        for (const AutoPreparedExam& exam : exams)
            labels.append(exam.scheduleLabel);
        QCOMPARE(labels,
            (QStringList { QStringLiteral("30 Mar 2026"), QStringLiteral("29 Mar 2026"), QStringLiteral("28 Mar 2026"),
                QStringLiteral("27 Mar 2026"), QStringLiteral("26 Mar 2026"), QStringLiteral("25 Mar 2026"),
                QStringLiteral("24 Mar 2026") }));
    }

    // The title, label and query all derive from the Monday of the week that holds the clock's
    // date. The label states the year once, that of the closing Sunday, so the week of 1 Jan 2026
    // reads "29 Dec – 4 Jan 2026".
    void theWeeklyExamBelongsToTheCurrentIsoWeek_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::newRow("a Wednesday") << QDateTime(QDate(2026, 2, 18), QTime(9, 0)) << QByteArray("week=2026-W08")
                                     << QStringLiteral("Weekly Auto Test — Week 8")
                                     << QStringLiteral("16 Feb – 22 Feb 2026");
        QTest::newRow("a Sunday night") << QDateTime(QDate(2026, 3, 8), QTime(23, 59)) << QByteArray("week=2026-W10")
                                        << QStringLiteral("Weekly Auto Test — Week 10")
                                        << QStringLiteral("2 Mar – 8 Mar 2026");
        QTest::newRow("the week across the new year")
            << QDateTime(QDate(2026, 1, 1), QTime(8, 0)) << QByteArray("week=2026-W01")
            << QStringLiteral("Weekly Auto Test — Week 1") << QStringLiteral("29 Dec – 4 Jan 2026");
        QTest::newRow("week 53") << QDateTime(QDate(2026, 12, 31), QTime(8, 0)) << QByteArray("week=2026-W53")
                                 << QStringLiteral("Weekly Auto Test — Week 53")
                                 << QStringLiteral("28 Dec – 3 Jan 2027");
        // At this moment it is still Sunday 29 March, 23:30, in UTC. The expected week 14 is
        // therefore reached only by using local time.
        QTest::newRow("a Monday after the clocks change")
            << QDateTime(QDate(2026, 3, 30), QTime(0, 30)) << QByteArray("week=2026-W14")
            << QStringLiteral("Weekly Auto Test — Week 14") << QStringLiteral("30 Mar – 5 Apr 2026");
    }

    void theWeeklyExamBelongsToTheCurrentIsoWeek()
    {
        QFETCH(QDateTime, now);
        QFETCH(QByteArray, query);
        QFETCH(QString, title);
        QFETCH(QString, label);

        LoopbackHttpServer server;
        // The 503 makes the service fall back, so one test covers both the request that was sent
        // and the local exam that replaces the answer.
        server.route("GET", "/api/exams/weekly", CannedReply::json(503, R"({"detail":"busy"})"));
        auto setup = make(m_dailyRoot, server.origin());
        setup->clock.set(now);
        const AutoPreparedExam exam = await(setup->service->getCurrentWeeklyExam());

        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path, QByteArray("/api/exams/weekly"));
        QCOMPARE(server.requests().first().query, query);
        // The first five characters of the query are "week=", so the rest, such as "2026-W08", is
        // the key that must also end the id.
        QCOMPARE(exam.id, QStringLiteral("auto-weekly-") + QString::fromLatin1(query.mid(5)));
        QCOMPARE(exam.title, title);
        QCOMPARE(exam.scheduleLabel, label);
        QCOMPARE(exam.examType, QStringLiteral("JEE Main · Weekly Auto"));
        QCOMPARE(exam.durationMinutes, 60);
        // Ten questions per subject where the bank allows it; chemistry again gives its whole bank
        // of 3. The 60 minutes are fixed and don't shrink with it.
        QCOMPARE(sectionIds(exam, QStringLiteral("physics")).size(), 10);
        QCOMPARE(sectionIds(exam, QStringLiteral("chemistry")).size(), 3);
        QCOMPARE(sectionIds(exam, QStringLiteral("maths")).size(), 10);
    }

    // The week index has no sign either. The Mondays behind these three dates are 29 December, 12
    // January and 5 January, with indexes 1, 1 and 0, so the first two share their questions and
    // the last doesn't.
    void weeksEitherSideOfTheStartShareTheirLocalExam()
    {
        auto setup = make(m_dailyRoot, unreachableOrigin());
        setup->clock.set(QDateTime(QDate(2025, 12, 31), QTime(12, 0)));
        const AutoPreparedExam before = await(setup->service->getCurrentWeeklyExam());
        // The same service is used after the clock moves, which works because it reads the clock
        // at each call and not once at construction.
        setup->clock.set(QDateTime(QDate(2026, 1, 14), QTime(12, 0)));
        const AutoPreparedExam after = await(setup->service->getCurrentWeeklyExam());
        setup->clock.set(QDateTime(QDate(2026, 1, 7), QTime(12, 0)));
        const AutoPreparedExam start = await(setup->service->getCurrentWeeklyExam());
        QCOMPARE(idsOf(before.questions), idsOf(after.questions));
        QVERIFY(idsOf(start.questions) != idsOf(after.questions));
    }

    void aServedWeeklyExamWithoutIdIsAutoServer()
    {
        LoopbackHttpServer server;
        server.route("GET", "/api/exams/weekly",
            CannedReply::json(200,
                R"({"sections":[{"subjectId":"maths","subjectName":"Mathematics","questionIds":["m05","m04"]}]})"));
        auto setup = make(m_dailyRoot, server.origin());
        setup->clock.set(QDateTime(QDate(2026, 2, 18), QTime(9, 0)));
        const AutoPreparedExam exam = await(setup->service->getCurrentWeeklyExam());
        QCOMPARE(exam.id, QStringLiteral("auto-server"));
        QCOMPARE(exam.title, QStringLiteral("Weekly Auto Test — Week 8"));
        QCOMPARE(exam.scheduleLabel, QStringLiteral("16 Feb – 22 Feb 2026"));
        QCOMPARE(exam.examType, QStringLiteral("JEE Main · Weekly Auto"));
        // A served weekly exam takes its duration from its questions, 2 * 2 = 4 minutes, and not
        // the fixed 60 of the local one.
        QCOMPARE(exam.durationMinutes, 4);
        QCOMPARE(idsOf(exam.questions), (QStringList { QStringLiteral("m05"), QStringLiteral("m04") }));
    }

    void instantExams_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("weakOnly");
        QTest::addColumn<QStringList>("errorLog");
        QTest::addColumn<QList<int>>("perSection");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("title");
        // A value of 0 skips the check, and -1 asks for a comparison with the pick made without
        // weighting.
        QTest::addColumn<int>("weakFirst"); // how many leading questions are of the weak chapter

        const QStringList weakLog { QStringLiteral("p01") }; // p01 and p02 are the weak chapter
        // For "all", the count is divided by three and rounded up: 20 gives 7 per subject and 21
        // in total. The title and the duration of 42 minutes follow the number picked, not the
        // number asked for.
        QTest::newRow("all, 20") << QStringLiteral("all") << 20 << false << QStringList() << QList<int> { 7, 7, 7 }
                                 << 42 << QStringLiteral("Instant Auto Practice (21 Qs)") << 0;
        QTest::newRow("all, 30") << QStringLiteral("all") << 30 << false << QStringList() << QList<int> { 10, 10, 10 }
                                 << 60 << QStringLiteral("Instant Auto Practice (30 Qs)") << 0;
        // Three questions would make 6 minutes, but the duration doesn't go below 10.
        QTest::newRow("one subject, 3") << QStringLiteral("physics") << 3 << false << QStringList() << QList<int> { 3 }
                                        << 10 << QStringLiteral("Instant Auto Practice (3 Qs)") << 0;
        // A hundred questions would make 200 minutes, and the duration is capped at 180. The bank
        // has 110 physics questions so that the pool doesn't limit this row.
        QTest::newRow("one subject, 100")
            << QStringLiteral("physics") << 100 << false << QStringList() << QList<int> { 100 } << 180
            << QStringLiteral("Instant Auto Practice (100 Qs)") << 0;
        // Asking for 50 from a pool of 40 returns the whole pool without repeating a question, and
        // the title and duration use 40.
        QTest::newRow("more than the pool")
            << QStringLiteral("chemistry") << 50 << false << QStringList() << QList<int> { 40 } << 80
            << QStringLiteral("Instant Auto Practice (40 Qs)") << 0;
        // A subject that isn't in the bank gives an exam without sections, with the minimum
        // duration, rather than a failure.
        QTest::newRow("an unknown subject") << QStringLiteral("biology") << 10 << false << QStringList() << QList<int> {}
                                            << 10 << QStringLiteral("Instant Auto Practice (0 Qs)") << 0;
        // The log holds only p01, but its whole chapter is favoured, so p02 comes to the front as
        // well. The other three places are filled from the remaining physics questions.
        QTest::newRow("weak chapters first") << QStringLiteral("physics") << 5 << true << weakLog << QList<int> { 5 }
                                             << 10 << QStringLiteral("Weak-Chapters Auto Quiz (5 Qs)") << 2;
        // Weak chapters were asked for but none can be derived, so both the pick and the title are
        // those of an ordinary instant exam. The next row gets there through a log whose ids
        // aren't in the bank.
        QTest::newRow("weak chapters with an empty log")
            << QStringLiteral("physics") << 5 << true << QStringList() << QList<int> { 5 } << 10
            << QStringLiteral("Instant Auto Practice (5 Qs)") << -1;
        QTest::newRow("a log of unknown ids")
            << QStringLiteral("physics") << 5 << true << QStringList { QStringLiteral("x1") } << QList<int> { 5 } << 10
            << QStringLiteral("Instant Auto Practice (5 Qs)") << -1;
        QTest::newRow("a log without weighting") << QStringLiteral("physics") << 5 << false << weakLog << QList<int> { 5 }
                                                 << 10 << QStringLiteral("Instant Auto Practice (5 Qs)") << -1;
        // Six over three subjects is two each, so the weak chapter takes up the entire physics
        // section, while the other subjects have no weak chapter to draw on.
        QTest::newRow("weak chapters across all")
            << QStringLiteral("all") << 6 << true << weakLog << QList<int> { 2, 2, 2 } << 12
            << QStringLiteral("Weak-Chapters Auto Quiz (6 Qs)") << 2;
    }

    void instantExams()
    {
        QFETCH(QString, subject);
        QFETCH(int, count);
        QFETCH(bool, weakOnly);
        QFETCH(QStringList, errorLog);
        QFETCH(QList<int>, perSection);
        QFETCH(int, duration);
        QFETCH(QString, title);
        QFETCH(int, weakFirst);

        const QString root = m_dir.path() + QStringLiteral("/instant");
        // The rows share one bank, which the first of them writes. Looking for the physics file is
        // enough, as writeBank writes the three files in one call.
        if (!QFile::exists(root + QStringLiteral("/assets/data/questions_physics.json"))) {
            writeBank(root,
                { { QStringLiteral("physics"), QStringLiteral("p"), 110, 2 },
                    { QStringLiteral("chemistry"), QStringLiteral("c"), 40, 0 },
                    { QStringLiteral("maths"), QStringLiteral("m"), 40, 0 } });
        }
        LoopbackHttpServer server;
        auto setup = make(root, server.origin());
        // The clock gives both the id and the seed, so a fixed instant makes the picks repeatable
        // from row to row.
        setup->clock.set(QDateTime::fromMSecsSinceEpoch(1772870400123LL));
        const AutoPreparedExam exam = await(setup->service->generateCustomAutoExam(weakOnly, count, subject, errorLog));

        // An instant exam is put together locally even though a server is within reach.
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(exam.id, QStringLiteral("auto-custom-1772870400123"));
        QCOMPARE(exam.examType, QStringLiteral("Auto Practice"));
        QCOMPARE(exam.scheduleLabel, QStringLiteral("Prepared just now"));
        QCOMPARE(exam.title, title);
        QCOMPARE(exam.durationMinutes, duration);
        QList<int> sizes;
        for (const TestSection& section : exam.sections)
            sizes.append(int(section.questionIds.size()));
        QCOMPARE(sizes, perSection);
        // The row with the unknown subject has no sections, and reading the first one would be out
        // of range.
        if (!exam.sections.empty()) {
            QCOMPARE(exam.sections[0].subjectName,
                subject == QLatin1String("all") || subject == QLatin1String("physics") ? QStringLiteral("Physics")
                                                                                       : QStringLiteral("Chemistry"));
        }
        QSet<QString> distinct;
        for (const Question& question : exam.questions)
            distinct.insert(question.id);
        // A set drops duplicates, so equal sizes mean that no question was picked twice.
        QCOMPARE(distinct.size(), exam.totalQuestions());

        const QStringList first = exam.sections.empty() ? QStringList() : exam.sections[0].questionIds;
        const QSet<QString> weak { QStringLiteral("p01"), QStringLiteral("p02") };
        if (weakFirst > 0) {
            // Compared as a set because p01 and p02 may come in either order; only their place
            // ahead of the other questions is fixed.
            QCOMPARE(QSet<QString>(first.begin(), first.begin() + weakFirst), weak);
        } else if (weakFirst < 0) {
            // Without weighting the weak chapter has no head start: the pick is the same as with
            // no error log at all.
            const AutoPreparedExam plain = await(setup->service->generateCustomAutoExam(false, count, subject, {}));
            QCOMPARE(idsOf(exam.questions), idsOf(plain.questions));
        }
    }

    // Two calls at the same millisecond give the same exam, so no state carries over from one call
    // to the next. A single millisecond more changes both the id and the questions.
    void instantExamsAreSeededByTheClock()
    {
        auto setup = make(m_dailyRoot, unreachableOrigin());
        setup->clock.set(QDateTime::fromMSecsSinceEpoch(1772870400123LL));
        const AutoPreparedExam one = await(setup->service->generateCustomAutoExam(false, 15, QStringLiteral("all"), {}));
        const AutoPreparedExam same = await(setup->service->generateCustomAutoExam(false, 15, QStringLiteral("all"), {}));
        setup->clock.set(QDateTime::fromMSecsSinceEpoch(1772870400124LL));
        const AutoPreparedExam other
            = await(setup->service->generateCustomAutoExam(false, 15, QStringLiteral("all"), {}));
        QCOMPARE(idsOf(one.questions), idsOf(same.questions));
        QVERIFY(idsOf(one.questions) != idsOf(other.questions));
        QCOMPARE(other.id, QStringLiteral("auto-custom-1772870400124"));
    }

    // Comparing processes finds what repeated calls in one process can't: Qt seeds its hash
    // containers differently in each process, so an exam that relied on their iteration order
    // would vary between runs.
    void aDailyExamIsTheSameInEveryRun()
    {
        // Together with the program's name these make the four arguments that main looks for. The
        // child reads the bank already written by this process, so both sides work from the same
        // files.
        const QStringList arguments { QStringLiteral("--print-daily-exam"), m_dailyRoot, QStringLiteral("2026-03-07") };
        QStringList outputs;
        for (int run = 0; run < 2; ++run) {
            QProcess process;
            // Starts this very test program, so the child runs the same build of the service.
            process.start(QCoreApplication::applicationFilePath(), arguments);
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitCode(), 0);
            // Trimming removes the newline added by the print mode, which describe itself doesn't
            // produce.
            outputs.append(QString::fromUtf8(process.readAllStandardOutput()).trimmed());
        }
        auto setup = make(m_dailyRoot, unreachableOrigin());
        const QString here = describe(await(setup->service->getDailyExam(QDate(2026, 3, 7), false)));
        // Guards against an empty agreement: without it, three exams without sections would also
        // compare as equal.
        QVERIFY(here.contains(QStringLiteral("physics:")));
        QCOMPARE(outputs[0], here);
        QCOMPARE(outputs[1], here);
    }
};

int main(int argc, char** argv)
{
    // Local time follows a zone with daylight saving, so calendar arithmetic is put to the test.
    qputenv("TZ", "Europe/London");
    // Created after the time zone is set, so the variable is in place before anything asks for
    // local time, and before the print mode, which needs an application object to wait on the
    // service.
    QCoreApplication app(argc, argv);
    // The switch is handled before Qt Test sees the arguments, as it would reject an option it
    // doesn't know. Anything other than exactly this form runs the tests as usual.
    if (argc == 4 && qstrcmp(argv[1], "--print-daily-exam") == 0)
        return printDailyExam(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    AutoExamServiceTest test;
    // The program has its own main because of the print mode, so this macro, normally supplied by
    // the ready-made Qt Test mains, has to be invoked by hand.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_auto_exam_service.moc"
