/*
 * Loads the shipped data through LocalJeeRepository and checks counts, value ranges and the
 * references between records. initTestCase() indexes chapters and questions by id once, and the
 * later tests resolve references against those two maps while fetching the other lists themselves.
 * The maps keep one record per id, so comparing their size with the length of the lists exposes
 * duplicate ids. Loops mostly use QVERIFY2 with the record's id as message, so a failure names the
 * entry to correct.
 */
#include "core/utils/math_markup.h"
#include "data/datasources/local/local_jee_repository.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <map>

using namespace TestSupport;

// The data files the app ships, read through the app's own decoders, and the rules that tie
// them together. A broken file must fail here, not in a student's session.
class ShippedDataTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalJeeRepository> m_repository;
    // Filled once in initTestCase() and only read afterwards. A repeated id overwrites the earlier
    // record, which the size checks in questions() and chaptersAndTheirQuestionCounts() rely on.
    QHash<QString, Question> m_questions;
    QHash<QString, Chapter> m_chapters;

    // The order matters: subjects() compares the repository's list with it position by position.
    static const QStringList& subjectIds()
    {
        static const QStringList ids { QStringLiteral("physics"), QStringLiteral("chemistry"), QStringLiteral("maths") };
        return ids;
    }

    // Expects one section list per test: three sections, each of a known subject, with questions
    // that exist and belong to that subject. A perSubject of 0 leaves the section length
    // unchecked. A failed check returns from this helper alone; the calling loop goes on, but the
    // test is already marked as failed.
    void checkSections(const QString& testId, const std::vector<TestSection>& sections, int perSubject)
    {
        QCOMPARE(int(sections.size()), 3);
        for (const TestSection& section : sections) {
            QVERIFY2(subjectIds().contains(section.subjectId), qPrintable(testId));
            if (perSubject > 0)
                QVERIFY2(section.questionIds.size() == perSubject,
                    qPrintable(testId + QLatin1Char(' ') + section.subjectId));
            for (const QString& id : section.questionIds) {
                // Checked before the subject, because value() on an unknown id would return a
                // default Question and the next message would mislead.
                QVERIFY2(m_questions.contains(id), qPrintable(testId + QStringLiteral(": unknown question ") + id));
                QVERIFY2(m_questions.value(id).subjectId == section.subjectId,
                    qPrintable(testId + QStringLiteral(": ") + id));
            }
        }
    }

private slots:
    void initTestCase()
    {
        m_repository = std::make_unique<LocalJeeRepository>(sourceDir());
        // Each result is held in a local: a range-for over *await(...) would outlive the list it reads.
        const auto chapters = await(m_repository->getChapters());
        for (const Chapter& chapter : *chapters)
            m_chapters.insert(chapter.id, chapter);
        // Questions are fetched subject by subject, so the index joins three lists and an id used
        // in two of them collapses into one entry.
        for (const QString& subject : subjectIds()) {
            const auto questions = await(m_repository->getQuestions(subject));
            for (const Question& question : *questions)
                m_questions.insert(question.id, question);
        }
    }

    void subjects()
    {
        const auto subjects = await(m_repository->getSubjects());
        // Settled first, since the loop below reads positions 0 to 2.
        QCOMPARE(int(subjects->size()), 3);
        const QStringList names { "Physics", "Chemistry", "Mathematics" };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(subjects->at(i).id, subjectIds().at(i));
            QCOMPARE(subjects->at(i).name, names.at(i));
            QVERIFY(!subjects->at(i).description.isEmpty());
        }
    }

    void chaptersAndTheirQuestionCounts()
    {
        const auto chapters = await(m_repository->getChapters());
        QCOMPARE(int(m_chapters.size()), int(chapters->size())); // ids unique across subjects
        std::map<QString, int> perSubject;
        QHash<QString, int> questionsPerChapter;
        // Counted from the questions themselves, so the questionCount stored with each chapter is
        // tested against an independent figure.
        for (const Question& question : std::as_const(m_questions))
            ++questionsPerChapter[question.chapterId];
        for (const Chapter& chapter : *chapters) {
            ++perSubject[chapter.subjectId];
            QVERIFY2(subjectIds().contains(chapter.subjectId), qPrintable(chapter.id));
            // A chapter that no question refers to counts as 0 here, and the minimum of 8 below
            // then rejects it even if its own count also says 0.
            QVERIFY2(chapter.questionCount == questionsPerChapter.value(chapter.id), qPrintable(chapter.id));
            QVERIFY2(chapter.questionCount >= 8, qPrintable(chapter.id));
            QVERIFY2(QStringList({ "Easy", "Moderate", "Hard" }).contains(chapter.difficulty), qPrintable(chapter.id));
        }
        // operator[] adds a subject without chapters as 0, which falls outside 25 to 35 and so
        // fails.
        for (const QString& subject : subjectIds())
            QVERIFY2(perSubject[subject] >= 25 && perSubject[subject] <= 35, qPrintable(subject));
    }

    void questions()
    {
        int total = 0;
        for (const QString& subject : subjectIds()) {
            const auto list = await(m_repository->getQuestions(subject));
            QVERIFY2(list->size() >= 320, qPrintable(subject));
            total += int(list->size());
            for (const Question& q : *list) {
                QVERIFY2(q.subjectId == subject, qPrintable(q.id)); // the file decides, so they must agree
                // An unknown chapterId yields a default Chapter, so this catches a question
                // pointing at no chapter as well as one filed under the wrong subject.
                QVERIFY2(m_chapters.value(q.chapterId).subjectId == subject, qPrintable(q.id));
                QVERIFY2(q.options.size() == 4, qPrintable(q.id));
                // A set drops equal entries, so a size of 4 means that no two options have the
                // same text.
                QVERIFY2(QSet<QString>(q.options.begin(), q.options.end()).size() == 4, qPrintable(q.id));
                QVERIFY2(q.correctIndex >= 0 && q.correctIndex < 4, qPrintable(q.id));
                // Exact comparison of doubles is fine here, as 4.0 and 1.0 are both represented
                // exactly.
                QVERIFY2(q.marks == 4.0 && q.negativeMarks == 1.0, qPrintable(q.id));
                QVERIFY2(QStringList({ "Easy", "Moderate", "Hard" }).contains(q.difficulty), qPrintable(q.id));
                QVERIFY2(!q.text.trimmed().isEmpty() && q.explanation.size() > 40, qPrintable(q.id));
            }
        }
        // The total adds up the three lists, while the map holds distinct ids. An id shared by two
        // questions makes the map smaller by one.
        QCOMPARE(int(m_questions.size()), total); // ids unique across the three files
    }

    void mockWeeklyAndPracticeTests()
    {
        const auto mocks = await(m_repository->getMockTests());
        QCOMPARE(int(mocks->size()), 13);
        int main = 0, advanced = 0;
        for (const MockTest& test : *mocks) {
            QCOMPARE(test.durationMinutes, qint64(180));
            const bool isMain = test.examType == QLatin1String("JEE Main");
            QVERIFY2(isMain || test.examType == QLatin1String("JEE Advanced"), qPrintable(test.id));
            (isMain ? main : advanced)++;
            // With three sections this makes 75 questions for a "JEE Main" test and 54 for a "JEE
            // Advanced" one.
            checkSections(test.id, test.sections, isMain ? 25 : 18);
        }
        QCOMPARE(main, 10);
        QCOMPARE(advanced, 3);

        const auto weekly = await(m_repository->getWeeklyTests());
        QCOMPARE(int(weekly->size()), 24);
        for (const MockTest& test : *weekly) {
            QCOMPARE(test.durationMinutes, qint64(60));
            checkSections(test.id, test.sections, 10);
        }

        const auto papers = await(m_repository->getPreviousPapers());
        QVERIFY(papers->size() >= 12);
        for (const PreviousPaper& paper : *papers) {
            QVERIFY2(paper.year >= 2022 && paper.year <= 2026, qPrintable(paper.id));
            QVERIFY2(paper.title.contains(QLatin1String("Practice")), qPrintable(paper.id));
            // Papers may differ in length, so the section size is left open and the next line asks
            // only that the paper is not empty.
            checkSections(paper.id, paper.sections, 0);
            QVERIFY(paper.totalQuestions() > 0);
        }
    }

    void studyMaterial()
    {
        for (const Chapter& chapter : std::as_const(m_chapters)) {
            const auto notes = await(m_repository->getNotes(chapter.id, chapter.subjectId));
            // Must hold before front() is called on the list.
            QVERIFY2(notes->size() == 1, qPrintable(chapter.id));
            QVERIFY2(
                notes->front().keyPoints.size() >= 5 && notes->front().keyPoints.size() <= 10, qPrintable(chapter.id));
            QVERIFY2(!notes->front().content.isEmpty(), qPrintable(chapter.id));
        }

        // Formulas refer to a chapter by subject and name, not by id, so the lookup uses
        // "subject/name" pairs. The subject keeps equal chapter names in two subjects apart.
        QSet<QString> chapterNames;
        for (const Chapter& chapter : std::as_const(m_chapters))
            chapterNames.insert(chapter.subjectId + QLatin1Char('/') + chapter.name);
        const auto formulas = await(m_repository->getFormulas());
        QVERIFY(formulas->size() >= 200);
        QSet<QString> formulaIds;
        for (const Formula& formula : *formulas) {
            QVERIFY2(chapterNames.contains(formula.subjectId + QLatin1Char('/') + formula.chapterName),
                qPrintable(formula.id));
            formulaIds.insert(formula.id);
        }
        QCOMPARE(int(formulaIds.size()), int(formulas->size()));

        const auto days = await(m_repository->getCrashCourse());
        QCOMPARE(int(days->size()), 40);
        for (int i = 0; i < 40; ++i) {
            // Days count from 1 while the index starts at 0: entry 0 is day 1 and entry 39 is day
            // 40, with no gap or swap.
            QCOMPARE(days->at(i).day, qint64(i + 1));
            QVERIFY2(days->at(i).tasks.size() >= 3 && days->at(i).tasks.size() <= 6, qPrintable(days->at(i).title));
        }
    }

    // Texts drawn with sub/superscripts: a brace left open would show as stray characters.
    void mathMarkupIsWellFormed()
    {
        // Faulty texts are collected and reported together at the end, so one run lists them all
        // instead of stopping at the first.
        QStringList broken;
        auto check = [&](const QString& id, const QStringList& texts) {
            for (const QString& text : texts) {
                if (!MathMarkup::isWellFormed(text))
                    broken.append(id + QStringLiteral(": ") + text);
            }
        };
        for (const Question& q : std::as_const(m_questions))
            check(q.id, QStringList { q.text, q.explanation } + q.options);
        for (const Chapter& chapter : std::as_const(m_chapters)) {
            const auto notes = await(m_repository->getNotes(chapter.id, chapter.subjectId));
            for (const StudyNote& note : *notes)
                check(note.id, QStringList { note.content } + note.keyPoints);
        }
        const auto formulas = await(m_repository->getFormulas());
        for (const Formula& formula : *formulas)
            check(formula.id, { formula.title, formula.expression, formula.description });
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
    }

    void rankTableRisesAndFallsOneWay()
    {
        const auto rows = await(m_repository->getRankCutoffs());
        // The newest year comes from the data, so adding a later year moves the check along. That
        // year and the one before it must then both be complete for the five categories.
        qint64 latest = 0;
        for (const RankCutoff& row : *rows)
            latest = std::max(latest, row.year);
        for (const char* category : { "General", "EWS", "OBC-NCL", "SC", "ST" }) {
            for (qint64 year : { latest, latest - 1 }) {
                std::vector<RankCutoff> points;
                for (const RankCutoff& row : *rows) {
                    if (row.category == QLatin1String(category) && row.year == year)
                        points.push_back(row);
                }
                const QString what = QStringLiteral("%1 %2").arg(QLatin1String(category)).arg(year);
                // Also guards front() and back() below against an empty list.
                QVERIFY2(points.size() >= 12, qPrintable(what));
                // The rows may stand in any order in the file, while the comparisons need
                // neighbours by marks.
                std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.marks < b.marks; });
                // With end points at 0 and 300, each mark in that range lies on a row or between
                // two rows.
                QVERIFY2(points.front().marks == 0 && points.back().marks == 300, qPrintable(what));
                // Each row is compared with the one before it: more marks must mean a higher
                // percentile and a smaller rank number. Equal values fail too, so two rows with
                // the same marks are rejected.
                for (std::size_t i = 1; i < points.size(); ++i) {
                    QVERIFY2(points[i].marks > points[i - 1].marks, qPrintable(what));
                    QVERIFY2(points[i].percentile > points[i - 1].percentile, qPrintable(what));
                    QVERIFY2(points[i].approxRank < points[i - 1].approxRank, qPrintable(what));
                }
            }
        }
    }

    void referenceLists()
    {
        const auto colleges = await(m_repository->getCollegeCutoffs());
        QVERIFY(colleges->size() >= 250);
        QVERIFY(std::any_of(colleges->begin(), colleges->end(),
            [](const CollegeCutoff& c) { return c.instituteType == QLatin1String("IIT"); }));

        // Lower-case letters, digits, dots, underscores and hyphens, starting with a letter or
        // digit: "main-2024.pdf" passes, "Main 2024.pdf" fails on the capital and the space.
        static const QRegularExpression urlSafe(QStringLiteral("^[a-z0-9][a-z0-9._-]*\\.pdf$"));
        const auto papers = await(m_repository->getOfficialPapers());
        for (const OfficialPaper& paper : *papers)
            QVERIFY2(urlSafe.match(paper.fileName).hasMatch(), qPrintable(paper.fileName));

        QVERIFY(await(m_repository->getNews())->size() >= 12);
        QVERIFY(await(m_repository->getOtherExams())->size() >= 10);
        const auto leaderboard = await(m_repository->getLeaderboard());
        QCOMPARE(int(leaderboard->size()), 15);
        // The shipped entries are other people; none may already be marked as the person using the
        // app.
        QVERIFY(std::none_of(
            leaderboard->begin(), leaderboard->end(), [](const LeaderboardEntry& e) { return e.isCurrentUser; }));
    }

    void dashboardPictures()
    {
        // A JPEG file starts with the bytes FF D8, so a missing, empty or differently encoded
        // picture fails here under its own name.
        for (const char* name : { "daily_auto_card.jpg", "papers_card.jpg", "predictors_card.jpg", "hero_banner.jpg" })
            QVERIFY2(
                readAll(sourceDir() + QStringLiteral("/assets/images/") + QLatin1String(name)).startsWith("\xFF\xD8"),
                name);
    }
};

QTEST_GUILESS_MAIN(ShippedDataTest)
#include "tst_shipped_data.moc"
