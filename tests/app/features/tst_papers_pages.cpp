/*
 * Checks the previous papers feature at two levels, first its view models alone and then the page
 * inside a real QML scene. Small JSON builders produce papers, official documents, chapters and
 * subjects with known quirks, and these overwrite the copied fixture assets in a temporary folder.
 * Model cases build a repository over that folder, await a load and compare roles, signals and
 * rows. Scene cases push the page on a stack and send clicked signals to items found by object
 * name. The clock, the signed-in student and the link opener are shared by the cases, so the
 * opener is reset before each run and cases that damage a file use a folder of their own.
 */
#include "app_settings.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/utils/external_links.h"
#include "data/datasources/local/local_jee_repository.h"
#include "features/mocktest/components/test_instructions_model.h"
#include "features/papers/official_rows.h"
#include "features/papers/previous_papers_model.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "settable_clock.h"
#include "student_session.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QCoroTimer>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// Builds one paper object whose question ids are numbered from 0: "p23b" with 1 question holds
// only "p23b-q0". The ids serve for counting and need no matching question in the bank.
QByteArray paperJson(
    const QString& id, const QString& exam, int year, const QString& shift, int questions, int minutes = 180)
{
    QStringList ids;
    for (int n = 0; n < questions; ++n)
        ids.append(QStringLiteral("\"%1-q%2\"").arg(id).arg(n));
    // Without questions the paper gets an empty section list, not a section with no ids. That is
    // how p24 covers a paper with no sections, which must still show as "0 Qs".
    const QString sections = questions == 0
        ? QStringLiteral("[]")
        : QStringLiteral(R"([{"subjectId":"physics","subjectName":"Physics","questionIds":[%1]}])").arg(ids.join(','));
    // The arg() call with several strings fills the places in one pass, so a percent sign inside a
    // value would not be taken for another place. %1 is used twice, which makes the title follow
    // from the id: "p24" gives "p24 title".
    return QStringLiteral(R"({"id":"%1","exam":"%2","year":%3,"shift":"%4","title":"%1 title","durationMinutes":%5,)"
                          R"("sections":%6})")
        .arg(id, exam, QString::number(year), shift, QString::number(minutes), sections)
        .toUtf8();
}

// Papers of 2022, 2024 and 2023 in that order, and a second one of 2023 after the first.
const QByteArray papersFile = "[" + paperJson("p22", "JEE Main", 2022, "Shift 2", 2) + ","
    + paperJson("p24", "JEE Advanced", 2024, "Paper 1", 0) + "," + paperJson("p23", "JEE Main", 2023, "", 90) + ","
    + paperJson("p23b", "JEE Main", 2023, "Shift 1", 1, 60) + "]";

// Builds one official document. The label doubles as the id, so labels must stay distinct if the
// ids are to be.
QByteArray documentJson(
    const QString& exam, const QString& session, const QString& label, const QString& docType, const QString& fileName)
{
    return QStringLiteral(R"({"id":"%3","exam":"%1","session":"%2","label":"%3","docType":"%4","fileName":"%5"})")
        .arg(exam, session, label, docType, fileName)
        .toUtf8();
}

// Two sessions of one exam stored alternately, with another exam's document among them.
const QByteArray officialFile = "["
    + documentJson("JEE Main", "January", "Shift 1 paper", "Question Paper", "main-jan-s1.pdf") + ","
    + documentJson("JEE Main", "April", "Final key", "Answer Key", "main-apr-key.pdf") + ","
    + documentJson("JEE Advanced", "2024", "Paper 1", "Solutions", "adv 2024 p1.pdf") + ","
    + documentJson("JEE Main", "January", "Shift 1 key", "Answer Key", "main-jan-key.pdf") + ","
    + documentJson("JEE Main", "April", "Shift 2 paper", "Question Paper", "main-apr-s2.pdf") + "]";

// The bank's chapters, one physics chapter without questions, and a chapter of a fourth subject.
const QByteArray chaptersFile = R"([
    {"id": "phy-kin", "subjectId": "physics", "name": "Kinematics", "questionCount": 3, "difficulty": "Easy"},
    {"id": "bio-cell", "subjectId": "biology", "name": "Cell", "questionCount": 4},
    {"id": "chem-mole", "subjectId": "chemistry", "name": "Mole Concept", "questionCount": 2},
    {"id": "math-lim", "subjectId": "maths", "name": "Limits"},
    {"id": "phy-opt", "subjectId": "physics", "name": "Optics", "difficulty": "Hard"}
])";

// Maths is called "Mathematics" here on purpose for the checks: the chapter view is expected to
// label its chip "Maths", so a label taken from this file would show up as a failure.
const QByteArray subjectsFile = R"([
    {"id": "physics", "name": "Physics"}, {"id": "chemistry", "name": "Chemistry"},
    {"id": "maths", "name": "Mathematics"}, {"id": "biology", "name": "Biology"}
])";

// The fixture assets with this page's papers, documents, chapters and subjects.
void writeContent(const QString& root)
{
    // The copy comes first so that the four files below end up with this test's content. Question
    // files are not written here, so the questions the practice cases expect come from the copied
    // fixtures.
    copyFixtureAssets(root);
    const QString data = root + QStringLiteral("/assets/data/");
    writeAll(data + QStringLiteral("previous_papers.json"), papersFile);
    writeAll(data + QStringLiteral("official_papers.json"), officialFile);
    writeAll(data + QStringLiteral("chapters.json"), chaptersFile);
    writeAll(data + QStringLiteral("subjects.json"), subjectsFile);
}

// A content folder of its own, for cases that break a file.
struct ContentFolder {
    // Members are initialised before this body runs, so the repository is constructed while the
    // folder is still empty. The cases depend on it reading the files later, when a view loads.
    ContentFolder() { writeContent(root.path()); }
    QString file(const QString& name) const { return root.path() + QStringLiteral("/assets/data/") + name; }
    // Must stay declared before `content`, whose initialiser uses its path. Destruction runs the
    // other way round, so the repository goes before the folder is deleted.
    QTemporaryDir root;
    LocalJeeRepository content { root.path() };
};

// Turns a row into one comparable string, for example "session:April" or "doc:Final key|Answer
// Key". A row of kind Document must carry a document, because it is dereferenced without a check.
QString describe(const OfficialRow& row)
{
    switch (row.kind) {
    case OfficialRowKind::ExamHeading:
        return QStringLiteral("exam:") + row.text;
    case OfficialRowKind::SessionHeading:
        return QStringLiteral("session:") + row.text;
    case OfficialRowKind::Document:
        return QStringLiteral("doc:") + row.text + QLatin1Char('|') + row.document->docType;
    }
    // Reached only by a value outside the three kinds, which is possible because describeRows
    // casts the kind from a plain int. The empty string then fails the comparison.
    return {};
}

// The rows as the view reads them; a document row's type comes from its own role.
QStringList describeRows(const OfficialRowsModel& rows)
{
    QStringList described;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QModelIndex index = rows.index(row);
        const auto kind = OfficialRowKind::Kind(index.data(OfficialRowsModel::KindRole).toInt());
        std::optional<OfficialPaper> document = rows.documentAt(row);
        // `document` is a local copy, so writing to it leaves the model alone. Replacing its type
        // with the role's value makes a wrong DocTypeRole visible in the described string, where
        // the stored type would hide it.
        if (document)
            document->docType = index.data(OfficialRowsModel::DocTypeRole).toString();
        described.append(describe({ kind, index.data(OfficialRowsModel::TextRole).toString(), document }));
    }
    return described;
}

// Stands in for the system: records each address and answers, after `delay`, with `accept`.
class AnsweringOpener final : public LinkOpener {
public:
    // Read when the answer is given, not when the address arrives, so a change made during the
    // delay still counts.
    bool accept = true;
    std::chrono::milliseconds delay { 0 };
    QList<QUrl> opened;

protected:
    // Takes the address by value, so the coroutine keeps its own copy while it is suspended.
    QCoro::Task<bool> handOver(QUrl url) override
    {
        // Recorded before the wait, which lets a case see that the address was handed over while
        // the answer is still pending.
        opened.append(url);
        // With a zero delay the coroutine does not suspend here and answers straight away.
        if (delay.count() > 0) {
            QCoro::Task<void> waiting = QCoro::sleepFor(delay);
            co_await std::move(waiting);
        }
        co_return accept;
    }
};

} // namespace

// The previous papers page: its three views' models over content written for these cases, then
// the page in a real scene over the same content.
class PapersPagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The fixed time ends up in the id of a practice quiz, as in "practice-phy-kin-1772877600123".
    // Its last three digits are not zero, so an id cut to whole seconds would be noticed.
    SettableClock m_clock { QDateTime::fromMSecsSinceEpoch(1772877600123) };
    // Created in initTestCase rather than here because it needs the preferences path and comes
    // after the service locator is set up.
    std::unique_ptr<StudentSession> m_student;
    // Shared with ExternalLinks, so changing its fields in a case changes how the application's
    // links are answered.
    std::shared_ptr<AnsweringOpener> m_opener = std::make_shared<AnsweringOpener>();

    // Shows a stack with a plain Item at the bottom and pushes the papers page over it. Failures
    // come back as nullptr because QVERIFY returns without a value and cannot be used in a
    // function that returns a pointer; callers therefore verify the result before using it.
    QQuickItem* pushPapersPage(QQuickView& view)
    {
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        if (!stack)
            return nullptr;
        Navigation::instance()->push(Navigation::PreviousPapers);
        // Depth 2 means the plain Item plus the papers page. The wait runs the event loop, so the
        // push need not take effect at once.
        if (!QTest::qWaitFor([&] { return stack->property("depth").toInt() == 2; }))
            return nullptr;
        return stack;
    }

private slots:
    // Runs once before the cases. Content is written before the locator receives the folder, and
    // the locator and the student session are given the same preferences file.
    void initTestCase()
    {
        writeContent(m_dir.path());
        AppStartup::initialisePlatform();
        const QString preferences = m_dir.path() + QStringLiteral("/prefs.json");
        ServiceLocator::init({ m_dir.path(), preferences });
        m_student = std::make_unique<StudentSession>(preferences);
        // ExternalLinks is a single shared instance, so from here on the models and the page alike
        // hand addresses to the recorder instead of the desktop.
        ExternalLinks::instance()->setOpener(m_opener);
    }

    // Qt Test calls this before every case and again for every data row. Without it a refusal or a
    // 200 ms delay set by one case would carry over, and the checks for exactly one opened address
    // would count older ones.
    void init()
    {
        m_opener->accept = true;
        m_opener->delay = std::chrono::milliseconds(0);
        m_opener->opened.clear();
    }

    // The file holds p22, p24, p23, p23b. Sorting by year, newest first, gives p24, p23, p23b,
    // p22, and the two papers of 2023 must keep their file order.
    void papersAreNewestFirstForTheChosenExam_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("all") << "All" << QStringList { "p24", "p23", "p23b", "p22" };
        QTest::newRow("one exam") << "JEE Main" << QStringList { "p23", "p23b", "p22" };
        QTest::newRow("the other exam") << "JEE Advanced" << QStringList { "p24" };
    }
    void papersAreNewestFirstForTheChosenExam()
    {
        QFETCH(QString, exam);
        QFETCH(QStringList, ids);
        LocalJeeRepository content(m_dir.path());
        PreviousPapersModel model(content, m_clock, *ExternalLinks::instance());
        PapersView& papers = *model.papers();
        // Attached before loading, so the model's change signals during the load and the later
        // filtering are checked too. Fatal mode aborts the run at the first broken model rule.
        QAbstractItemModelTester tester(papers.cards(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(papers.load());
        QVERIFY(papers.loadState()->ready());
        // The chips do not follow the sorted cards: JEE Advanced owns the newest paper yet comes
        // after JEE Main.
        QCOMPARE(papers.examChips(), (QStringList { "All", "JEE Main", "JEE Advanced" }));
        QCOMPARE(papers.examFilter(), QStringLiteral("All"));

        // "All" is already selected after loading, so setting it again must stay silent; another
        // exam must signal exactly once.
        QSignalSpy filters(&papers, &PapersView::examFilterChanged);
        papers.setExamFilter(exam);
        QCOMPARE(filters.count(), exam == QLatin1String("All") ? 0 : 1);
        QCOMPARE(column(*papers.cards(), PaperCardsModel::PaperIdRole), ids);
        // Going back to "All" must bring back the four cards, which shows that filtering hides
        // papers without dropping them from the view.
        papers.setExamFilter(QStringLiteral("All"));
        QCOMPARE(papers.cards()->rowCount(), 4);
    }

    // Columns are compared in sorted order, so row 0 is p24 and row 3 is p22.
    void aPaperCardShowsItsYearExamShiftAndSize()
    {
        LocalJeeRepository content(m_dir.path());
        PapersView papers(content);
        await(papers.load());
        const PaperCardsModel& cards = *papers.cards();
        // The badge is the last two digits of the year: 2024 becomes "24".
        QCOMPARE(column(cards, PaperCardsModel::YearBadgeRole), (QStringList { "24", "23", "23", "22" }));
        // An empty shift keeps its separators, which gives "JEE Main ·  · 90 Qs" for p23. The
        // question count comes from the listed ids, so p24 without sections shows 0.
        QCOMPARE(column(cards, PaperCardsModel::DetailRole),
            (QStringList { "JEE Advanced · Paper 1 · 0 Qs · 180 min", "JEE Main ·  · 90 Qs · 180 min",
                "JEE Main · Shift 1 · 1 Qs · 60 min", "JEE Main · Shift 2 · 2 Qs · 180 min" }));
        QCOMPARE(column(cards, PaperCardsModel::TitleRole).first(), QStringLiteral("p24 title"));

        // Row 1 is p23. Its 90 ids must arrive in the single section, since the instructions sheet
        // works from this value and not from the card's texts.
        const auto content23 = cards.instructions(1).value<InstructionsContent>();
        QCOMPARE(content23.id, QStringLiteral("p23"));
        QCOMPARE(content23.title, QStringLiteral("p23 title"));
        QCOMPARE(content23.subtitle, QStringLiteral("JEE Main"));
        QCOMPARE(content23.durationMinutes, 180);
        QCOMPARE(content23.sections.size(), std::size_t(1));
        QCOMPARE(content23.sections[0].questionIds.size(), 90);
        QVERIFY(!content23.showAdOnComplete);
        // Four cards occupy rows 0 to 3, so 4 is the first row past the end and must give an
        // invalid QVariant rather than a default content.
        QVERIFY(!cards.instructions(4).isValid());
    }

    // Documents of one session are gathered under a single heading even when others stand between
    // them: January a, April b, January c, April d becomes a, c and then b, d. Exam headings are
    // not part of this function's result.
    void sessionsAreGroupedInTheOrderTheyFirstAppear()
    {
        const auto document = [](const QString& session, const QString& label) {
            return OfficialPaper { label, QStringLiteral("JEE Main"), session, label, QStringLiteral("Answer Key"),
                label + QStringLiteral(".pdf") };
        };
        // The last session has a trailing space. Names are compared exactly as they are, so
        // "January " must form a third group instead of joining "January".
        std::vector<OfficialRow> rows = groupBySession({ document("January", "a"), document("April", "b"),
            document("January", "c"), document("April", "d"), document("January ", "e") });
        QStringList described;
        for (const OfficialRow& row : rows)
            described.append(describe(row));
        QCOMPARE(described,
            (QStringList { "session:January", "doc:a|Answer Key", "doc:c|Answer Key", "session:April",
                "doc:b|Answer Key", "doc:d|Answer Key", "session:January ", "doc:e|Answer Key" }));
        // No documents means no rows at all, not a lone heading.
        QVERIFY(groupBySession({}).empty());
    }

    // The expected lists combine to 10 rows: 7 for JEE Main (one exam, two sessions, four
    // documents) and 3 for JEE Advanced. Other cases use these row numbers, so a change to the
    // documents must be carried through to them.
    void officialDocumentsFollowTheExamChip_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QStringList>("rows");
        const QString all
            = QStringLiteral("5 real officially-conducted exam PDF(s) — tap any file to open or download.");
        const QStringList main { "exam:JEE Main", "session:January", "doc:Shift 1 paper|Question Paper",
            "doc:Shift 1 key|Answer Key", "session:April", "doc:Final key|Answer Key",
            "doc:Shift 2 paper|Question Paper" };
        const QStringList advanced { "exam:JEE Advanced", "session:2024", "doc:Paper 1|Solutions" };
        QTest::newRow("all") << "All"
                             << "All" << all << main + advanced;
        // The banner counts the documents shown under the filter, here 1 of 5, and does not count
        // headings.
        QTest::newRow("one exam") << "JEE Advanced"
                                  << "JEE Advanced"
                                  << "1 real officially-conducted exam PDF(s) — tap any file to open or download."
                                  << advanced;
        // An exam without a chip falls back to showing everything instead of an empty list.
        QTest::newRow("not a chip") << "BITSAT"
                                    << "All" << all << main + advanced;
    }
    void officialDocumentsFollowTheExamChip()
    {
        QFETCH(QString, filter);
        QFETCH(QString, selected);
        QFETCH(QString, banner);
        QFETCH(QStringList, rows);
        LocalJeeRepository content(m_dir.path());
        OfficialDocumentsView official(content, *ExternalLinks::instance());
        QAbstractItemModelTester tester(official.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(official.load());
        QVERIFY(official.loadState()->ready());
        QCOMPARE(official.examChips(), (QStringList { "All", "JEE Main", "JEE Advanced" }));

        // Both spies follow the effective selection. "BITSAT" is stored as the filter but still
        // resolves to "All", so neither the selection nor the banner changes and neither signal
        // may be sent.
        QSignalSpy selections(&official, &OfficialDocumentsView::selectedExamChanged);
        QSignalSpy banners(&official, &OfficialDocumentsView::bannerChanged);
        official.setExamFilter(filter);
        // The filter is returned exactly as requested, even when the selected exam on the next
        // line differs from it.
        QCOMPARE(official.examFilter(), filter);
        QCOMPARE(official.selectedExam(), selected);
        QCOMPARE(selections.count(), selected == QLatin1String("All") ? 0 : 1);
        QCOMPARE(banners.count(), selected == QLatin1String("All") ? 0 : 1);
        QCOMPARE(official.banner(), banner);
        QCOMPARE(describeRows(*official.rows()), rows);
    }

    // Only the exact spellings "Answer Key" and "Solutions" have their own colour. Other types, a
    // different letter case and an empty type share the colour of a question paper.
    void badgeColours_data()
    {
        QTest::addColumn<QString>("docType");
        QTest::addColumn<QString>("colour");
        QTest::newRow("answer key") << "Answer Key"
                                    << "#f2b705";
        QTest::newRow("solutions") << "Solutions"
                                   << "#1fa35e";
        QTest::newRow("question paper") << "Question Paper"
                                        << "#1a3c8e";
        QTest::newRow("another type") << "question_paper"
                                      << "#1a3c8e";
        QTest::newRow("other letter case") << "answer key"
                                           << "#1a3c8e";
        QTest::newRow("none") << ""
                              << "#1a3c8e";
    }
    void badgeColours()
    {
        QFETCH(QString, docType);
        QFETCH(QString, colour);
        // name() gives the colour as lower-case #rrggbb, so the expected values must be written in
        // lower case.
        QCOMPARE(badgeColor(docType).name(), colour);
    }

    // Row numbers refer to the unfiltered list. Row 9 follows from 7 rows of JEE Main (0 to 6),
    // the JEE Advanced heading at 7 and its session at 8.
    void openingADocumentReportsOnlyARefusal_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("fileName"); // empty: nothing is handed over
        QTest::addColumn<int>("messages");
        // Rows: 0 exam, 1 session, 2 "Shift 1 paper", ..., 9 "Paper 1".
        QTest::newRow("accepted") << 2 << true << "main-jan-s1.pdf" << 0;
        // A refused document is still handed over once; the difference is the single message that
        // follows.
        QTest::newRow("refused") << 2 << false << "main-jan-s1.pdf" << 1;
        QTest::newRow("a space in the name") << 9 << true << "adv 2024 p1.pdf" << 0;
        QTest::newRow("a heading") << 1 << true << "" << 0;
    }
    void openingADocumentReportsOnlyARefusal()
    {
        QFETCH(int, row);
        QFETCH(bool, accept);
        QFETCH(QString, fileName);
        QFETCH(int, messages);
        m_opener->accept = accept;
        LocalJeeRepository content(m_dir.path());
        OfficialDocumentsView official(content, *ExternalLinks::instance());
        await(official.load());
        QSignalSpy said(&official, &OfficialDocumentsView::message);

        // Starts the opening without giving the test anything to await, hence the polling
        // comparisons below.
        official.runOpenOfficial(row);
        QTRY_COMPARE(m_opener->opened.size(), fileName.isEmpty() ? 0 : 1);
        QTRY_COMPARE(said.count(), messages);
        if (messages)
            QCOMPARE(said.first().first().toString(), QStringLiteral("Could not open this file."));
        if (!fileName.isEmpty()) {
            // QUrl encodes the space of "adv 2024 p1.pdf" when it parses this string, while path()
            // returns it decoded. Comparing both the address and the path shows that the name is
            // encoded once and not twice.
            const QUrl expected(
                QString::fromLatin1(AppSettings::serviceOrigin) + "/downloads/official-papers/" + fileName);
            QCOMPARE(m_opener->opened.first(), expected);
            QCOMPARE(m_opener->opened.first().path(), "/downloads/official-papers/" + fileName);
        }
    }

    // Biology has a chapter and an entry in the subjects file, yet it must get no chip. The
    // remaining chapters keep their file order within a subject.
    void byChapterListsOnlyTheBanksThreeSubjects()
    {
        LocalJeeRepository content(m_dir.path());
        ChapterPracticeView chapters(content, m_clock);
        QAbstractItemModelTester tester(chapters.chapters(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(chapters.load());
        QVERIFY(chapters.loadState()->ready());
        QStringList subjects;
        for (const QVariant& subject : chapters.subjects())
            subjects.append(
                subject.toMap().value("subjectId").toString() + '|' + subject.toMap().value("label").toString());
        QCOMPARE(subjects, (QStringList { "physics|Physics", "chemistry|Chemistry", "maths|Maths" }));

        // Physics is selected without any call to setSubjectId, so its chapters are listed as soon
        // as loading ends.
        QCOMPARE(chapters.subjectId(), QStringLiteral("physics"));
        QCOMPARE(
            column(*chapters.chapters(), PracticeChaptersModel::ChapterIdRole), (QStringList { "phy-kin", "phy-opt" }));
        QCOMPARE(column(*chapters.chapters(), PracticeChaptersModel::DetailRole),
            (QStringList { "Practice · Easy", "Practice · Hard" }));
        chapters.setSubjectId(QStringLiteral("chemistry"));
        QCOMPARE(column(*chapters.chapters(), PracticeChaptersModel::ChapterIdRole), QStringList { "chem-mole" });
        // This chapter has no difficulty in the file, and "Moderate" is what the card shows in
        // that case.
        QCOMPARE(column(*chapters.chapters(), PracticeChaptersModel::DetailRole), QStringList { "Practice · Moderate" });
        chapters.setSubjectId(QStringLiteral("maths"));
        // This chapter has no questionCount either and must still be listed.
        QCOMPARE(column(*chapters.chapters(), PracticeChaptersModel::ChapterIdRole), QStringList { "math-lim" });
    }

    void practisingAChapter_data()
    {
        QTest::addColumn<QString>("chapterId");
        QTest::addColumn<QStringList>("questionIds"); // empty: no quiz
        QTest::addColumn<QString>("title");
        // The chapter's questionCount says 3 but four questions are expected, so the quiz has to
        // come from the question file and not from that number.
        QTest::newRow("with questions") << "phy-kin" << QStringList { "a", "b", "c", "dup" } << "Practice · Kinematics";
        QTest::newRow("without questions") << "phy-opt" << QStringList() << "";
    }
    // Practising a chapter ends in exactly one of two signals: quizReady with a session, or
    // message when the chapter has no questions. The row without questions returns early because
    // it has no session to inspect.
    void practisingAChapter()
    {
        QFETCH(QString, chapterId);
        QFETCH(QStringList, questionIds);
        QFETCH(QString, title);
        LocalJeeRepository content(m_dir.path());
        ChapterPracticeView chapters(content, m_clock);
        await(chapters.load());
        QSignalSpy quizzes(&chapters, &ChapterPracticeView::quizReady);
        QSignalSpy said(&chapters, &ChapterPracticeView::message);

        await(chapters.practiceByChapter(chapterId));
        QVERIFY(!chapters.busy());
        if (questionIds.isEmpty()) {
            QCOMPARE(quizzes.count(), 0);
            QCOMPARE(said.count(), 1);
            QCOMPARE(said.first().first().toString(),
                QStringLiteral("No practice questions available for this chapter yet."));
            return;
        }
        QCOMPARE(said.count(), 0);
        QCOMPARE(quizzes.count(), 1);
        // The signal carries a raw pointer and the receiver takes ownership; here the unique_ptr
        // deletes the session at the end of the case.
        std::unique_ptr<QuizSessionModel> session(quizzes.first().first().value<QuizSessionModel*>());
        const QuizConfig& config = session->config();
        QCOMPARE(config.testId, "practice-" + chapterId + "-1772877600123");
        QCOMPARE(config.title, title);
        QStringList ids;
        for (const Question& question : config.questions)
            ids.append(question.id);
        QCOMPARE(ids, questionIds);
        // One minute is allowed for each question, so four questions give 240 seconds.
        QCOMPARE(config.durationSeconds, 60 * qint64(questionIds.size()));
        QVERIFY(!config.showAdOnComplete);
    }

    // A question file that cannot be parsed must differ from an empty chapter: it gives a logged
    // warning, but neither a quiz nor the message about missing questions.
    void aFailedQuestionReadEndsThePracticeQuietly()
    {
        ContentFolder folder;
        // The text stops in the middle of an object, so parsing fails. The shared folder is left
        // alone because later cases need its physics questions.
        writeAll(folder.file(QStringLiteral("questions_physics.json")), "[{\"id\": ");
        ChapterPracticeView chapters(folder.content, m_clock);
        await(chapters.load());
        // Has to be registered before the call that logs. It also makes the warning compulsory,
        // since Qt Test fails the case if an expected message does not arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("questions_physics.json is not valid JSON"));
        QSignalSpy quizzes(&chapters, &ChapterPracticeView::quizReady);
        QSignalSpy said(&chapters, &ChapterPracticeView::message);
        QSignalSpy busy(&chapters, &ChapterPracticeView::busyChanged);
        await(chapters.practiceByChapter(QStringLiteral("phy-kin")));
        QCOMPARE(quizzes.count(), 0);
        QCOMPARE(said.count(), 0);
        // Two changes, to busy and back, show that the flag is released on the failure path as
        // well. Checking the final value alone would not show that it was ever set.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!chapters.busy());
    }

    // Breaks only the official documents and expects the other two views to load normally, then
    // repairs the file and loads that one view again.
    void eachViewKeepsItsOwnLoadState()
    {
        ContentFolder folder;
        const QString file = folder.file(QStringLiteral("official_papers.json"));
        writeAll(file, "{");
        PreviousPapersModel model(folder.content, m_clock, *ExternalLinks::instance());
        // Starts the loading of the views without waiting for it, so their states are polled.
        model.runLoad();
        QTRY_VERIFY(model.official()->loadState()->status() == LoadState::Failed);
        QTRY_VERIFY(model.papers()->loadState()->ready());
        QTRY_VERIFY(model.byChapter()->loadState()->ready());
        QVERIFY2(model.official()->loadState()->errorText().contains("official_papers.json"),
            qPrintable(model.official()->loadState()->errorText()));
        QCOMPARE(model.official()->rows()->rowCount(), 0);

        // The same view and repository are used again, so a failed load must be neither remembered
        // nor final. Ten rows are the full list with its headings.
        writeAll(file, officialFile);
        await(model.official()->load());
        QVERIFY(model.official()->loadState()->ready());
        QCOMPARE(model.official()->rows()->rowCount(), 10);
    }

    // Follows one paper from its card to the instructions sheet, with the exam chip used on the
    // way. Clicks are made by invoking the clicked signal, so no mouse position or window focus is
    // involved.
    void aPaperCardOpensItsInstructionsSheet()
    {
        QQuickView view;
        QQuickItem* stack = pushPapersPage(view);
        QVERIFY(stack);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(page->objectName(), QStringLiteral("previousPapersScreen"));
        // Cards appear only after the page has loaded its content, so the first lookup is polled;
        // later ones can then rely on the list being filled.
        QTRY_VERIFY(findInScene(page, QStringLiteral("paperCard_p24")));
        QVERIFY(findInScene<QQuickItem>(page, QStringLiteral("papersPane"))->isVisible());
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("officialPane"))->isVisible());
        // The search for "tileDetail" starts inside the p23 card, because that name does not say
        // which card it belongs to.
        QCOMPARE(findInScene(findInScene(page, QStringLiteral("paperCard_p23")), QStringLiteral("tileDetail"))
                     ->property("text")
                     .toString(),
            QStringLiteral("JEE Main ·  · 90 Qs · 180 min"));

        // Looking inside "paperExamChips" first ties the chip to the papers view, as the official
        // documents offer chips for the same exams.
        QMetaObject::invokeMethod(
            findInScene(findInScene(page, QStringLiteral("paperExamChips")), QStringLiteral("examChip_JEE Advanced")),
            "clicked");
        // Waits for a JEE Main card to go, which proves that the filter reached the scene before
        // p24 is looked up and clicked.
        QTRY_VERIFY(!findInScene(page, QStringLiteral("paperCard_p22")));
        QVERIFY(findInScene(page, QStringLiteral("paperCard_p24")));

        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("paperCard_p24")), "clicked");
        QObject* sheet = findInScene(page, QStringLiteral("testInstructionsSheet"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(findInScene(sheet, QStringLiteral("instructionsTitle"))->property("text").toString(),
            QStringLiteral("p24 title"));
        auto* instructions = sheet->property("content").value<TestInstructionsModel*>();
        QCOMPARE(instructions->subtitle(), QStringLiteral("JEE Advanced"));
        QVERIFY(!instructions->content().showAdOnComplete);
    }

    // Walks through the chapter view in the scene: a chapter without questions leaves the page in
    // place with a toast, and one with questions opens the quiz page.
    void theSegmentsSwitchViewsAndAChapterOpensItsQuiz()
    {
        QQuickView view;
        QQuickItem* stack = pushPapersPage(view);
        QVERIFY(stack);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        QTRY_VERIFY(findInScene(page, QStringLiteral("viewSegment_1")));
        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("viewSegment_1")), "clicked");
        QTRY_VERIFY(findInScene<QQuickItem>(page, QStringLiteral("byChapterPane"))->isVisible());
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("papersPane"))->isVisible());

        for (const QString& subject : { "physics", "chemistry", "maths" })
            QVERIFY2(findInScene(page, "paperSubjectChip_" + subject), qPrintable(subject));
        // Checked after the three expected chips were found, so the absence is not just a list
        // that has yet to be built.
        QVERIFY(!findInScene(page, QStringLiteral("paperSubjectChip_biology")));
        QTRY_VERIFY(findInScene(page, QStringLiteral("paperChapterCard_phy-opt")));
        QVERIFY(!findInScene(page, QStringLiteral("paperChapterCard_bio-cell")));

        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("paperChapterCard_phy-opt")), "clicked");
        QObject* toast = findInScene(page, QStringLiteral("transientMessage"));
        QTRY_VERIFY(toast->property("opened").toBool());
        QCOMPARE(toast->property("text").toString(),
            QStringLiteral("No practice questions available for this chapter yet."));

        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("paperSubjectChip_chemistry")), "clicked");
        // The new subject's card is awaited before checking that the old one is gone.
        QTRY_VERIFY(findInScene(page, QStringLiteral("paperChapterCard_chem-mole")));
        QVERIFY(!findInScene(page, QStringLiteral("paperChapterCard_phy-opt")));
        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("paperChapterCard_chem-mole")), "clicked");
        // The stack now holds the plain Item, the papers page and the quiz, which makes 3.
        QTRY_COMPARE(stack->property("depth").toInt(), 3);
        QQuickItem* quiz = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(quiz->objectName(), QStringLiteral("quizScreen"));
        auto* session = quiz->property("session").value<QuizSessionModel*>();
        QCOMPARE(session->title(), QStringLiteral("Practice · Mole Concept"));
        // As with physics, the number comes from the question file: the chapter entry itself says
        // 2.
        QCOMPARE(session->questionCount(), 3);
    }

    // The refusal comes late in both rows; they differ in whether another page lies on top when it
    // arrives.
    void aRefusedDocumentIsReportedWhileThePageIsShown_data()
    {
        QTest::addColumn<bool>("covered");
        QTest::newRow("shown") << false;
        QTest::newRow("covered by another page meanwhile") << true;
    }
    void aRefusedDocumentIsReportedWhileThePageIsShown()
    {
        QFETCH(bool, covered);
        m_opener->accept = false;
        // Leaves time to push another page between the click and the refusal. It must stay below
        // the 400 ms waited in the covered row.
        m_opener->delay = std::chrono::milliseconds(200);
        QQuickView view;
        QQuickItem* stack = pushPapersPage(view);
        QVERIFY(stack);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        QTRY_VERIFY(findInScene(page, QStringLiteral("viewSegment_2")));
        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("viewSegment_2")), "clicked");
        QTRY_VERIFY(findInScene<QQuickItem>(page, QStringLiteral("officialPane"))->isVisible());
        // The number in the name is the row in the list with headings, so 2 is "Shift 1 paper",
        // the first document.
        QTRY_VERIFY(findInScene(page, QStringLiteral("officialDocument_2")));
        QCOMPARE(findInScene(page, QStringLiteral("officialBanner"))->property("text").toString(),
            QStringLiteral("5 real officially-conducted exam PDF(s) — tap any file to open or download."));

        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("officialDocument_2")), "clicked");
        // Pushed right after the click, while the opener is still waiting, so the refusal finds
        // the papers page covered.
        if (covered)
            Navigation::instance()->push(Navigation::OtherExams);
        // The opener records the address before its delay, so this can pass while the answer is
        // still outstanding.
        QTRY_COMPARE(m_opener->opened.size(), 1);
        QObject* toast = findInScene(page, QStringLiteral("transientMessage"));
        if (covered) {
            // That something does not happen cannot be polled for, so the case waits twice the
            // opener's delay and then looks.
            QTest::qWait(400);
            QVERIFY(!toast->property("opened").toBool());
            // The text must be empty too: the message is dropped, not kept to be shown on return.
            QVERIFY(toast->property("text").toString().isEmpty());
            return;
        }
        QTRY_VERIFY(toast->property("opened").toBool());
        QCOMPARE(toast->property("text").toString(), QStringLiteral("Could not open this file."));
    }

    // The gate reacts while the page is open: signing in with this feature in the list hides the
    // content and shows the notice, and signing out reverses it without a new push.
    void aSwitchedOffFeatureShowsTheGate()
    {
        QQuickView view;
        QQuickItem* stack = pushPapersPage(view);
        QVERIFY(stack);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        // The notice is part of the page from the start and only its visibility changes, so one
        // lookup serves the whole case.
        auto* notice = findInScene<QQuickItem>(page, QStringLiteral("featureGateNotice"));
        QVERIFY(!notice->isVisible());
        m_student->signIn({ "previous_papers" });
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("featureGateContent"))->isVisible());
        QCOMPARE(findInScene(notice, QStringLiteral("topBarTitle"))->property("text").toString(),
            QStringLiteral("Previous Papers"));
        // Also puts the shared student session back to signed out, the state the other scene cases
        // run in.
        m_student->signOut();
        QTRY_VERIFY(!notice->isVisible());
    }
};

// Supplies main() and runs the private slots as cases. The .moc include after it is needed because
// a Q_OBJECT class defined in a .cpp file has its generated code compiled in that same file, after
// the class.
QTEST_MAIN(PapersPagesTest)
#include "tst_papers_pages.moc"
