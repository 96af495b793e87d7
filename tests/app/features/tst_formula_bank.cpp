/*
 * Tests the formula bank in three layers: the grouping function on lists built in memory, the
 * page's model over JSON files in a temporary folder, and the page itself in a QML scene. The
 * model cases read through a repository of their own, while the page reads through the app's,
 * which stays unread until the first page case breaks a file. Favourites sit in one shared
 * progress holder and carry over between cases, so those that depend on them set them first. Model
 * rows are turned into short text lines, which lets a case compare order, counts, open state and
 * shown formulas in one step.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "features/formulas/formula_bank_model.h"
#include "features/formulas/formula_groups.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "student_session.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

using Rows = FormulaSectionsModel;

UserProgressProvider& progress()
{
    return *UserProgressProvider::instance();
}

// Clears the stored favourites by toggling each one off, then toggles the wanted ones on. An id
// given twice would end up off again, so the list must hold distinct ids.
void setFavourites(const QStringList& formulaIds)
{
    for (const QString& id : progress().favoriteFormulaIds())
        await(progress().toggleFavoriteFormula(id));
    for (const QString& id : formulaIds)
        await(progress().toggleFavoriteFormula(id));
}

// Each row as a line: "Kinematics (2 formulas) open" for a section, "  p1" for a formula.
QStringList linesOf(const QAbstractItemModel& rows)
{
    QStringList lines;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QModelIndex index = rows.index(row, 0);
        // Sections and formulas share one flat list, and the kind role tells which of the two a
        // row is. A formula's line is indented, so it reads as belonging to the section above it.
        if (index.data(Rows::KindRole).toInt() == Rows::FormulaRow) {
            lines.append(QStringLiteral("  ") + index.data(Rows::FormulaIdRole).toString());
            continue;
        }
        lines.append(QStringLiteral("%1 (%2) %3")
                         .arg(index.data(Rows::ChapterNameRole).toString(), index.data(Rows::CountTextRole).toString(),
                             index.data(Rows::ExpandedRole).toBool() ? "open" : "closed"));
    }
    return lines;
}

// Gives the row at the time of the call, or -1 if the chapter is not on show. Opening, closing or
// filtering moves the rows, so the result should be used at once and not kept.
int rowOfSection(const QAbstractItemModel& rows, const QString& chapterName)
{
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QModelIndex index = rows.index(row, 0);
        // The kind is checked as well as the name, so a formula row can never be taken for its
        // section.
        if (index.data(Rows::KindRole).toInt() == Rows::SectionRow
            && index.data(Rows::ChapterNameRole).toString() == chapterName)
            return row;
    }
    return -1;
}

} // namespace

// The formula bank: the grouping rule on its own, then the page's model over real files in a
// temporary folder with the real progress holder, then the page in a real scene.
class FormulaBankTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<StudentSession> m_student;
    // The model cases read through this repository and leave the app's own one alone. If they
    // shared it, the formulas would already have been read when the first page case breaks the
    // file.
    std::unique_ptr<LocalJeeRepository> m_content;

    // Points into the shared folder, so a file changed through this path is changed for the model
    // and page cases alike and has to be put back.
    QString data(const char* name) const
    {
        return m_dir.path() + QStringLiteral("/assets/data/") + QLatin1String(name);
    }

    // Returns after the load has finished, so the sections can be read straight away. The
    // favourites are those of the shared holder at that moment, not a fresh set.
    std::unique_ptr<FormulaBankModel> loadedBank()
    {
        auto bank = std::make_unique<FormulaBankModel>(*m_content, progress());
        await(bank->load());
        return bank;
    }

    // Opens the page by navigation from a bare start page. It returns a pointer, so QVERIFY, which
    // leaves with a plain return, cannot be used inside; a missing stack or a push that never
    // reaches depth 2 comes back as null for the caller to check.
    QQuickItem* openFormulaBank(QQuickView& view)
    {
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        if (!stack)
            return nullptr;
        Navigation::instance()->push(Navigation::FormulaBank);
        if (!QTest::qWaitFor([&] { return stack->property("depth").toInt() == 2; }))
            return nullptr;
        return stack->property("currentItem").value<QQuickItem*>();
    }

    // Emits the control's clicked signal by name, so no position or visibility is needed, unlike
    // with a real mouse click. A null control fails the test but returns only from this helper.
    static void click(QObject* control)
    {
        QVERIFY(control);
        QMetaObject::invokeMethod(control, "clicked");
    }

private slots:
    void initTestCase()
    {
        // The fixture comes first, since the two files written below replace its chapters and
        // formulas.
        copyFixtureAssets(m_dir.path());
        // The file lists the formulas out of syllabus order; a chemistry chapter shares a name.
        writeAll(data("chapters.json"), R"([
            {"id":"phy-kin","subjectId":"physics","name":"Kinematics"},
            {"id":"chem-opt","subjectId":"chemistry","name":"Optics"},
            {"id":"phy-rot","subjectId":"physics","name":"Rotational Motion"},
            {"id":"phy-opt","subjectId":"physics","name":"Optics"},
            {"id":"math-lim","subjectId":"maths","name":"Limits"}])");
        // Physics formulas come in the order p2, p1, p4, p3, while the chapter file puts
        // Kinematics before Rotational Motion and Optics. Sections must therefore follow the
        // chapters, and p1 stays ahead of p3 within Kinematics because the file has it so. No
        // formula belongs to chemistry, which gives the cases an empty subject.
        writeAll(data("formulas.json"), R"([
            {"id":"p2","subjectId":"physics","chapterName":"Rotational Motion","title":"Torque","expression":"τ_{z} = xF_{y} − yF_{x}"},
            {"id":"p1","subjectId":"physics","chapterName":"Kinematics","title":"Velocity of Motion",
             "expression":"v = u + at","description":"Uniform acceleration"},
            {"id":"m1","subjectId":"maths","chapterName":"Limits","title":"Standard limit",
             "expression":"lim x→0 sin x / x = 1"},
            {"id":"p4","subjectId":"physics","chapterName":"Optics","title":"Lens formula","expression":"1/f = 1/v − 1/u"},
            {"id":"p3","subjectId":"physics","chapterName":"Kinematics","title":"Displacement",
             "expression":"s = ut + ½at²","description":"Free fall under gravity"}])");
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), m_dir.path() + QStringLiteral("/prefs.json") });
        m_student = std::make_unique<StudentSession>(m_dir.path() + QStringLiteral("/prefs.json"));
        m_student->signIn();
        m_content = std::make_unique<LocalJeeRepository>(m_dir.path());
        // Loaded after the sign-in and awaited, so that the favourites can be toggled from the
        // first case on.
        await(progress().load());
    }

    void groupsFollowTheSyllabusThenCharacterCodes_data()
    {
        QTest::addColumn<QStringList>("chapters");
        QTest::addColumn<QStringList>("formulaChapters"); // the chapter of formula f0, f1, …
        QTest::addColumn<QStringList>("groups");
        // Units, Kinematics, Optics is not alphabetical, so the order can only come from the
        // chapter list. Optics keeps f0 before f2, as they were given.
        QTest::newRow("syllabus order, formulas kept in order")
            << QStringList { "Units", "Kinematics", "Optics" }
            << QStringList { "Optics", "Units", "Optics", "Kinematics" }
            << QStringList { "Units: f1", "Kinematics: f3", "Optics: f0 f2" };
        // Optics is the only chapter with a rank and goes first. The rest are ordered by character
        // code, where "Z" (90) comes before "b" (98), so Zeta stands ahead of beta.
        QTest::newRow("unranked after ranked, upper case first")
            << QStringList { "Optics" } << QStringList { "zeta", "Optics", "beta", "Alpha", "Zeta" }
            << QStringList { "Optics: f1", "Alpha: f3", "Zeta: f4", "beta: f2", "zeta: f0" };
        // Waves stands at positions 0 and 2 and Optics at 1. The later position counts, so Optics
        // (1) comes before Waves (2).
        QTest::newRow("a repeated chapter name takes its later rank") << QStringList { "Waves", "Optics",
            "Waves" } << QStringList { "Waves", "Optics" } << QStringList { "Optics: f1", "Waves: f0" };
        // A trailing space or a different case makes another chapter, one without a rank. "Optics
        // " then precedes "optics" because "O" (79) is below "o" (111).
        QTest::newRow("names match exactly") << QStringList { "Optics" } << QStringList { "optics", "Optics ", "Optics" }
                                             << QStringList { "Optics: f2", "Optics : f1", "optics: f0" };
        // Without ranks the character order decides alone: a comes before b although b was given
        // first.
        QTest::newRow("no chapters") << QStringList {} << QStringList { "b", "a", "b" }
                                     << QStringList { "a: f1", "b: f0 f2" };
        QTest::newRow("no formulas") << QStringList { "Optics" } << QStringList {} << QStringList {};
    }
    void groupsFollowTheSyllabusThenCharacterCodes()
    {
        QFETCH(QStringList, chapters);
        QFETCH(QStringList, formulaChapters);
        QFETCH(QStringList, groups);
        std::vector<Chapter> subjectChapters;
        // The position in this list is what ranks a chapter; the lower-case id only fills the
        // field.
        for (const QString& name : chapters)
            subjectChapters.push_back({ name.toLower(), QStringLiteral("physics"), name });
        std::vector<Formula> formulas;
        // Ids follow the position, so f2 in an expected group means the third entry of
        // formulaChapters.
        for (int i = 0; i < formulaChapters.size(); ++i)
            formulas.push_back({ QStringLiteral("f%1").arg(i), QStringLiteral("physics"), formulaChapters[i] });
        std::vector<const Formula*> shown;
        // The pointers lead into the formulas vector, so they are taken only after it is complete;
        // a later push_back could move its elements and leave them dangling.
        for (const Formula& formula : formulas)
            shown.push_back(&formula);

        QStringList made;
        for (const FormulaGroup& group : groupByChapter(shown, subjectChapters)) {
            QStringList ids;
            for (const Formula* formula : group.formulas)
                ids.append(formula->id);
            // A group becomes one line such as "Optics: f0 f2", so a single comparison covers the
            // order of the groups and of the formulas within them.
            made.append(group.chapterName + QStringLiteral(": ") + ids.join(QLatin1Char(' ')));
        }
        QCOMPARE(made, groups);
    }

    void theSearchFindsTitlesChaptersAndExpressions_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("empty");
        // Physics is the subject selected at the start, so the maths formula m1 is not listed
        // here.
        const QStringList everything { "Kinematics (2 formulas) closed", "Rotational Motion (1 formula) closed",
            "Optics (1 formula) closed" };
        QTest::newRow("no search") << "" << everything << false;
        QTest::newRow("only spaces") << "   " << everything << false;
        // p1 matches by its title "Velocity of Motion" and p2 by its chapter "Rotational Motion".
        // p3 is also in Kinematics but matches neither way, so that section counts one formula.
        QTest::newRow("a title capitalised, a chapter name")
            << "motion"
            << QStringList { "Kinematics (1 formula) open", "  p1", "Rotational Motion (1 formula) open", "  p2" }
            << false;
        QTest::newRow("upper case, surrounded by spaces")
            << "  LENS " << QStringList { "Optics (1 formula) open", "  p4" } << false;
        QTest::newRow("an expression") << "v = u" << QStringList { "Kinematics (1 formula) open", "  p1" } << false;
        // The file holds "xF_{y} − yF_{x}" with braces. The query has none and still matches, so
        // the search has to compare the form without braces, "xF_y − yF_x".
        QTest::newRow("an expression with subscripts, as read")
            << "F_y − y" << QStringList { "Rotational Motion (1 formula) open", "  p2" } << false;
        // The chapter name matches, which brings in both of its formulas, p1 and p3.
        QTest::newRow("both of a chapter")
            << "kinem" << QStringList { "Kinematics (2 formulas) open", "  p1", "  p3" } << false;
        // The word stands only in the description of p3, which the search leaves out, so the bank
        // counts as empty.
        QTest::newRow("only in a description") << "gravity" << QStringList {} << true;
    }
    void theSearchFindsTitlesChaptersAndExpressions()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, rows);
        QFETCH(bool, empty);
        setFavourites({});
        FormulaBankModel bank(*m_content, progress());
        QAbstractItemModelTester tester(bank.sections(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The query is set before the load, so the sections are first made during a search and
        // come up open. Set afterwards, it would find closed sections on show and leave them
        // closed.
        bank.setQuery(query);
        await(bank.load());
        QCOMPARE(bank.loadState()->status(), LoadState::Ready);
        QCOMPARE(linesOf(*bank.sections()), rows);
        QCOMPARE(bank.empty(), empty);
    }

    void subjectsAreTheFixedThree()
    {
        auto bank = loadedBank();
        QStringList subjects;
        for (int row = 0; row < bank->subjects()->rowCount(); ++row)
            subjects.append(bank->subjects()->index(row).data(PracticeSubjectsModel::SubjectIdRole).toString()
                + QLatin1Char('|') + bank->subjects()->index(row).data(PracticeSubjectsModel::NameRole).toString());
        // Chemistry is offered although it has no formulas, so the list does not depend on what
        // the formula file holds.
        QCOMPARE(subjects, (QStringList { "physics|Physics", "chemistry|Chemistry", "maths|Maths" }));
        QCOMPARE(bank->selectedSubjectId(), QStringLiteral("physics"));
        bank->setSelectedSubjectId(QStringLiteral("maths"));
        QCOMPARE(linesOf(*bank->sections()), QStringList { "Limits (1 formula) closed" });
        // The chemistry chapter named Optics has no formulas of its subject.
        bank->setSelectedSubjectId(QStringLiteral("chemistry"));
        // Optics exists as a chemistry chapter, but the only Optics formula belongs to physics;
        // matching by chapter name alone would show p4 here.
        QVERIFY(bank->empty());
        QCOMPARE(bank->sections()->rowCount(), 0);
    }

    void theSavedFilterFollowsTheStarAtOnce()
    {
        // m1 is a maths formula, saved so that a favourite of another subject is present while
        // physics is on show.
        setFavourites({ "p3", "m1" });
        auto bank = loadedBank();
        Rows& rows = *bank->sections();
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The sections are already on show and closed, and narrowing them would not open them.
        // Going to chemistry and back makes them anew during the search, and so open.
        bank->setQuery(QStringLiteral("kinem"));
        bank->setSelectedSubjectId(QStringLiteral("chemistry"));
        bank->setSelectedSubjectId(QStringLiteral("physics")); // made anew while searching: all open
        QCOMPARE(linesOf(rows), (QStringList { "Kinematics (2 formulas) open", "  p1", "  p3" }));
        // Row 0 is the section itself, so p1 is row 1 and p3 is row 2.
        QCOMPARE(rows.index(1).data(Rows::SavedRole).toBool(), false);
        QCOMPARE(rows.index(2).data(Rows::SavedRole).toBool(), true);

        // Starring changes that row's star and nothing else.
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        await(progress().toggleFavoriteFormula(QStringLiteral("p1")));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        // Only the saved role may be named, so the row's other contents need no redraw.
        QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int> { Rows::SavedRole });
        QVERIFY(rows.index(1).data(Rows::SavedRole).toBool());

        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        bank->setSavedOnly(true);
        // Both formulas are saved by now, so switching the filter on removes nothing.
        QCOMPARE(linesOf(rows), (QStringList { "Kinematics (2 formulas) open", "  p1", "  p3" }));
        await(progress().toggleFavoriteFormula(QStringLiteral("p1")));
        // The section's count falls along with its row, from two formulas to one.
        QCOMPARE(linesOf(rows), (QStringList { "Kinematics (1 formula) open", "  p3" }));
        await(progress().toggleFavoriteFormula(QStringLiteral("p3")));
        QCOMPARE(linesOf(rows), QStringList {});
        QVERIFY(bank->empty());
        // One removal for p1, and one for p3 together with its section, which had nothing left to
        // show.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(resets.count(), 0);

        // No favourite in the subject: nothing matches, even without a search.
        bank->setQuery(QString());
        // m1 is still saved, but it belongs to maths, so the saved filter leaves physics empty.
        QVERIFY(bank->empty());
        bank->setSavedOnly(false);
        QVERIFY(!bank->empty());
        // m1 is the favourite left over by now; it is removed so that it does not stay in the
        // shared holder.
        setFavourites({});
    }

    void aSectionKeepsItsStateUnderItsKey()
    {
        setFavourites({});
        auto bank = loadedBank();
        Rows& rows = *bank->sections();
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);

        // Opened by the learner, not by a search, and this is the kind of state that has to last
        // through everything below.
        rows.toggleSection(rowOfSection(rows, QStringLiteral("Kinematics")));
        QCOMPARE(linesOf(rows),
            (QStringList { "Kinematics (2 formulas) open", "  p1", "  p3", "Rotational Motion (1 formula) closed",
                "Optics (1 formula) closed" }));
        // Both formula rows arrive in one insertion.
        QCOMPARE(inserted.count(), 1);

        // Sections on show keep their state; the search narrows them.
        bank->setQuery(QStringLiteral("motion"));
        // p3 does not match "motion", so the count drops to one while the section stays open.
        QCOMPARE(linesOf(rows),
            (QStringList { "Kinematics (1 formula) open", "  p1", "Rotational Motion (1 formula) closed" }));
        // Optics comes back while searching, so it opens; Kinematics leaves.
        bank->setQuery(QStringLiteral("r"));
        // The letter r occurs in "Rotational Motion" and in "Lens formula", but in no title,
        // expression or chapter name of Kinematics.
        QCOMPARE(
            linesOf(rows), (QStringList { "Rotational Motion (1 formula) closed", "Optics (1 formula) open", "  p4" }));
        // Kinematics comes back as the learner left it; Optics stays open while on show.
        bank->setQuery(QString());
        QCOMPARE(linesOf(rows),
            (QStringList { "Kinematics (2 formulas) open", "  p1", "  p3", "Rotational Motion (1 formula) closed",
                "Optics (1 formula) open", "  p4" }));
        // Changes of the query insert, remove and update rows; a reset would make a view lose its
        // place in the list.
        QCOMPARE(resets.count(), 0);

        // Another subject and back: only the learner's choice outlasts it.
        rows.toggleSection(rowOfSection(rows, QStringLiteral("Rotational Motion")));
        // Toggled twice, the section is closed again, this time by the learner's choice, and it
        // must come back closed.
        rows.toggleSection(rowOfSection(rows, QStringLiteral("Rotational Motion")));
        bank->setSelectedSubjectId(QStringLiteral("maths"));
        bank->setSelectedSubjectId(QStringLiteral("physics"));
        // Kinematics returns open because the learner opened it. Optics had been opened only by
        // the search, so it returns closed.
        QCOMPARE(linesOf(rows),
            (QStringList { "Kinematics (2 formulas) open", "  p1", "  p3", "Rotational Motion (1 formula) closed",
                "Optics (1 formula) closed" }));
        // One reset for each change of subject: to maths and back.
        QCOMPARE(resets.count(), 2);
    }

    void aBrokenFileFailsTheLoad_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("formulas") << "formulas.json";
        QTest::newRow("chapters") << "chapters.json";
    }
    void aBrokenFileFailsTheLoad()
    {
        QFETCH(QString, file);
        // A folder of its own for each row, so the broken file cannot disturb the shared one.
        QTemporaryDir dir;
        copyFixtureAssets(dir.path());
        writeAll(dir.path() + QStringLiteral("/assets/data/") + file, "[{");
        LocalJeeRepository content(dir.path());
        FormulaBankModel bank(content, progress());
        await(bank.load());
        QCOMPARE(bank.loadState()->status(), LoadState::Failed);
        // The message has to name the file that failed, since the page shows this text to the
        // learner.
        QVERIFY2(bank.loadState()->errorText().contains(file), qPrintable(bank.loadState()->errorText()));
        // A failed load is not an empty result; otherwise the page could claim that nothing
        // matched the search.
        QVERIFY(!bank.empty());
        QCOMPARE(bank.sections()->rowCount(), 0);
    }

    // The first page test: the app's repository has read no formulas yet, so the broken file is read.
    void aFailedLoadOffersTryAgain()
    {
        // Kept in memory because the same file has to be restored further down, both for the retry
        // and for the next case.
        const QByteArray good = readAll(data("formulas.json"));
        writeAll(data("formulas.json"), "[{");
        QQuickView view;
        QQuickItem* page = openFormulaBank(view);
        QVERIFY(page);
        auto* failure = findInScene<QQuickItem>(page, QStringLiteral("loadFailure"));
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(
            findInScene(page, QStringLiteral("loadErrorText"))->property("text").toString().contains("formulas.json"));
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("loadingIndicator"))->isVisible());

        // Written back before the button is pressed, as the retry reads the file again; a failed
        // read must not be remembered.
        writeAll(data("formulas.json"), good);
        click(findInScene(page, QStringLiteral("tryAgainButton")));
        // A section's name is made of the subject id and the chapter name, which tells the Optics
        // of physics from that of chemistry.
        QTRY_VERIFY(findInScene(page, QStringLiteral("formulaSection_physics-Kinematics")));
        QVERIFY(!failure->isVisible());
    }

    void thePageSearchesStarsAndFilters()
    {
        setFavourites({});
        QQuickView view;
        QQuickItem* page = openFormulaBank(view);
        QVERIFY(page);
        QTRY_VERIFY(findInScene(page, QStringLiteral("formulaSection_physics-Optics")));
        QCOMPARE(findInScene(page, QStringLiteral("topBarTitle"))->property("text").toString(),
            QStringLiteral("Formula Bank"));
        QObject* search = findInScene(page, QStringLiteral("formulaSearchField"));
        QCOMPARE(search->property("placeholderText").toString(), QStringLiteral("Search formulas…"));
        // Sections start closed without a search, so no formula card exists yet.
        QVERIFY(!findInScene(page, QStringLiteral("formulaCard_p1")));

        // Sections on show stay closed while the search narrows them.
        search->setProperty("text", QStringLiteral("Motion"));
        // No Optics formula matches, so its section leaves the scene; the change may take a few
        // events, hence the retry.
        QTRY_VERIFY(!findInScene(page, QStringLiteral("formulaSection_physics-Optics")));
        QObject* kinematics = findInScene(page, QStringLiteral("formulaSection_physics-Kinematics"));
        QVERIFY(kinematics);
        QCOMPARE(findInScene(kinematics, QStringLiteral("sectionCount"))->property("text").toString(),
            QStringLiteral("1 formula"));
        QVERIFY(!findInScene(page, QStringLiteral("formulaCard_p1")));
        click(kinematics);
        QTRY_VERIFY(findInScene(page, QStringLiteral("formulaCard_p1")));
        // p2 matches too, but its section was not opened.
        QVERIFY(!findInScene(page, QStringLiteral("formulaCard_p2")));

        // Looked up inside its own card, since the other cards may hold a star of the same name.
        QObject* star = findInScene(findInScene(page, QStringLiteral("formulaCard_p1")), QStringLiteral("formulaStar"));
        QCOMPARE(star->property("text").toString(), QStringLiteral("star_border"));
        QCOMPARE(star->property("label").toString(), QStringLiteral("Save formula"));
        click(star);
        QCOMPARE(progress().favoriteFormulaIds(), QStringList { "p1" });
        // The same object is read again after the click: the card is updated in place and not
        // rebuilt.
        QCOMPARE(star->property("text").toString(), QStringLiteral("star"));
        QCOMPARE(star->property("label").toString(), QStringLiteral("Remove from saved"));

        QObject* saved = findInScene(page, QStringLiteral("savedFilterChip"));
        QCOMPARE(saved->property("text").toString(), QStringLiteral("Save"));
        click(saved);
        QCOMPARE(saved->property("text").toString(), QStringLiteral("Saved"));
        // p2 is not saved, so its section goes, while p1 was starred a moment ago and stays.
        QTRY_VERIFY(!findInScene(page, QStringLiteral("formulaSection_physics-Rotational Motion")));
        QVERIFY(findInScene(page, QStringLiteral("formulaCard_p1")));

        // Un-starring with "Saved" on takes the formula away at once.
        click(star);
        // p1 was the last row that passed both the search and the filter, so its section goes too
        // and the empty message takes over. The star belonged to that card and must not be used
        // from here on.
        QTRY_VERIFY(!findInScene(page, QStringLiteral("formulaCard_p1")));
        auto* empty = findInScene<QQuickItem>(page, QStringLiteral("formulasEmpty"));
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(), QStringLiteral("No formulas match your search."));

        // Back to everything: Kinematics is open as the learner left it, Optics comes back closed.
        click(saved);
        search->setProperty("text", QString());
        QTRY_VERIFY(findInScene(page, QStringLiteral("formulaCard_p3")));
        QVERIFY(!empty->isVisible());
        QVERIFY(findInScene(page, QStringLiteral("formulaSection_physics-Optics")));
        // Optics returns when no search is active, so it is closed; coming back during a search
        // would have opened it.
        QVERIFY(!findInScene(page, QStringLiteral("formulaCard_p4")));
        // With the search and the filter both off, the count covers p1 and p3 again.
        QCOMPARE(findInScene(findInScene(page, QStringLiteral("formulaSection_physics-Kinematics")),
                     QStringLiteral("sectionCount"))
                     ->property("text")
                     .toString(),
            QStringLiteral("2 formulas"));
    }
};

QTEST_MAIN(FormulaBankTest)
#include "tst_formula_bank.moc"
