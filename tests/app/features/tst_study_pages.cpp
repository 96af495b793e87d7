/*
 * Tests the study pages at two levels: first the models directly, awaiting their loads and reading
 * their roles, then the same features through pages pushed onto a stack in a real view. Content
 * comes from JSON files written into a temporary folder, while revised marks live in the one
 * shared progress provider. Because that provider outlasts each slot, tests that depend on the
 * marks set them explicitly before they start. Storage is checked by opening the progress file
 * again with a separate store.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/study/chapter_notes_model.h"
#include "features/study/study_home_model.h"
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

UserProgressProvider& progress()
{
    return *UserProgressProvider::instance();
}

// Brings the shared provider to exactly the given set: the marks left by earlier tests are cleared
// first, then the wanted ones are set. Each change is awaited, so the state is settled on return.
void setRevised(const QStringList& chapterIds)
{
    for (const QString& id : progress().revisedChapterIds())
        await(progress().setChapterRevised(id, false));
    for (const QString& id : chapterIds)
        await(progress().setChapterRevised(id, true));
}

// Fills just the three fields these tests need; the others keep the defaults of Chapter.
Chapter chapter(const QString& id, const QString& subjectId, const QString& name)
{
    Chapter made;
    made.id = id;
    made.subjectId = subjectId;
    made.name = name;
    return made;
}

// The revised chapters as a fresh start would read them from the student's progress file.
QStringList storedRevisedChapterIds(const QString& preferencesFile)
{
    // Waiting for writes comes first, since the separate store below sees nothing but what is
    // already in the file.
    PreferencesStore::forFile(preferencesFile)->waitForWrites();
    LocalUserProgressRepository stored(std::make_shared<PreferencesStore>(preferencesFile));
    return await(stored.getRevisedChapterIds());
}

} // namespace

// The study home and the chapter notes page: their models over real files in a temporary folder
// and the real progress holder, then the pages in a real scene.
class StudyPagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created in initTestCase, because it needs the preferences path and has to come after the
    // service locator is set up. Declared after the folder, it is destroyed before the folder is
    // removed.
    std::unique_ptr<StudentSession> m_student;

    QString data(const char* name) const
    {
        return m_dir.path() + QStringLiteral("/assets/data/") + QLatin1String(name);
    }
    QString preferencesFile() const { return m_dir.path() + QStringLiteral("/prefs.json"); }

    // Opens the study home and waits for its tiles.
    QQuickItem* openStudyHome(QQuickView& view)
    {
        // Failures are reported as a null pointer, since QVERIFY contains a plain return and
        // cannot be used in a function that returns a value. Callers check the result themselves.
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        if (!stack)
            return nullptr;
        // The page lands on top of the stack's plain base item, which makes the depth 2 with the
        // study home open, 3 with a chapter's notes and 4 with a quiz.
        Navigation::instance()->push(Navigation::StudyHome);
        if (!QTest::qWaitFor([&] { return findInScene(stack, QStringLiteral("chapterTile_phy-kin")) != nullptr; }))
            return nullptr;
        return stack;
    }

    static QQuickItem* currentPage(QQuickItem* stack) { return stack->property("currentItem").value<QQuickItem*>(); }

    // Emits the clicked signal directly, without a pointer event, so position and hit testing play
    // no part. A null control is recorded as a failure at this point.
    static void click(QObject* control)
    {
        QVERIFY(control);
        QMetaObject::invokeMethod(control, "clicked");
    }

private slots:
    void initTestCase()
    {
        // The fixtures go in first and two of the files are then overwritten. The question banks
        // remain those of the fixtures, so the questionCount values below feed the tile texts but
        // not the length of a practice quiz: Mole Concept is listed with 2 MCQs, yet its quiz has
        // 3 questions.
        copyFixtureAssets(m_dir.path());
        // Waves has neither notes nor questions; a chemistry note borrows Kinematics' chapter id.
        writeAll(data("chapters.json"), R"([
            {"id":"phy-kin","subjectId":"physics","name":"Kinematics","questionCount":3,"difficulty":"Easy"},
            {"id":"phy-waves","subjectId":"physics","name":"Waves"},
            {"id":"chem-mole","subjectId":"chemistry","name":"Mole Concept","questionCount":2},
            {"id":"math-lim","subjectId":"maths","name":"Limits","difficulty":"Hard"}])");
        // Each variation here is used by a test: n1 has key points and is marked as not available
        // offline, while n2 leaves out both keys to exercise their defaults, which are no key
        // points and available offline.
        writeAll(data("notes.json"), R"([
            {"id":"n1","subjectId":"physics","chapterId":"phy-kin","title":"Equations of motion",
             "keyPoints":["v = u + at","s = ut + ½at²"],"content":"Motion in one dimension.","availableOffline":false},
            {"id":"stray","subjectId":"chemistry","chapterId":"phy-kin","title":"Not this chapter"},
            {"id":"n2","subjectId":"physics","chapterId":"phy-kin","title":"Graphs","content":"Slopes and areas."},
            {"id":"n3","subjectId":"maths","chapterId":"math-lim","title":"Limits notes"}])");
        // The locator needs the files and paths in place, and the student signs in before the
        // progress is loaded because the progress file belongs to the signed-in student.
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), preferencesFile() });
        m_student = std::make_unique<StudentSession>(preferencesFile());
        m_student->signIn();
        await(progress().load());
    }

    void theChosenSubjectsChaptersAreListed_data()
    {
        QTest::addColumn<QString>("subjectId");
        QTest::addColumn<QStringList>("tiles");
        // An empty subjectId leaves the model's own first selection alone, which has to be
        // physics. Waves has no count and no difficulty in its JSON, so its tile shows the
        // defaults 0 and Moderate.
        QTest::newRow("physics first") << ""
                                       << QStringList { "Kinematics|3 MCQs · Easy · Offline notes",
                                              "Waves|0 MCQs · Moderate · Offline notes" };
        QTest::newRow("chemistry") << "chemistry" << QStringList { "Mole Concept|2 MCQs · Moderate · Offline notes" };
        QTest::newRow("maths") << "maths" << QStringList { "Limits|0 MCQs · Hard · Offline notes" };
        // An id that no chapter uses must give an empty list and leave the load state Ready, since
        // the state is checked before the switch and nothing is reloaded after it.
        QTest::newRow("a subject without chapters") << "biology" << QStringList {};
    }
    void theChosenSubjectsChaptersAreListed()
    {
        QFETCH(QString, subjectId);
        QFETCH(QStringList, tiles);
        StudyHomeModel model(ServiceLocator::jeeRepository(), progress());
        // In Fatal mode the tester aborts on a broken model contract, such as a row change
        // announced wrongly while the subject is switched.
        QAbstractItemModelTester tester(model.chapters(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(model.load());
        QCOMPARE(model.loadState()->status(), LoadState::Ready);
        QCOMPARE(column(*model.subjects(), PracticeSubjectsModel::NameRole),
            (QStringList { "Physics", "Chemistry", "Mathematics" }));
        if (!subjectId.isEmpty())
            model.setSelectedSubjectId(subjectId);

        // Each tile becomes one "name|detail" string, so a single comparison of lists covers the
        // number of rows, their order and their texts.
        QStringList shown;
        const StudyChaptersModel& chapters = *model.chapters();
        for (int row = 0; row < chapters.rowCount(); ++row) {
            const QModelIndex tile = chapters.index(row);
            shown.append(tile.data(StudyChaptersModel::NameRole).toString() + QLatin1Char('|')
                + tile.data(StudyChaptersModel::DetailRole).toString());
            // The tile hands the notes page the chapter it shows.
            const Chapter handed = tile.data(StudyChaptersModel::ChapterRole).value<Chapter>();
            QCOMPARE(handed.id, tile.data(StudyChaptersModel::ChapterIdRole).toString());
            QCOMPARE(handed.name, tile.data(StudyChaptersModel::NameRole).toString());
        }
        QCOMPARE(shown, tiles);
    }

    void theRevisedMarkFollowsTheHolderRowByRow()
    {
        // Kinematics is row 0 and Waves row 1 of the physics list, so the expected marks start as
        // true, false.
        setRevised({ "phy-kin" });
        StudyHomeModel model(ServiceLocator::jeeRepository(), progress());
        await(model.load());
        StudyChaptersModel& chapters = *model.chapters();
        QAbstractItemModelTester tester(&chapters, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QCOMPARE(column(chapters, StudyChaptersModel::RevisedRole), (QStringList { "true", "false" }));
        // The spy is attached after the load, so the counts below include nothing but the changes
        // made by the marks.
        QSignalSpy changes(&chapters, &QAbstractItemModel::dataChanged);

        await(progress().setChapterRevised(QStringLiteral("phy-waves"), true));
        QCOMPARE(column(chapters, StudyChaptersModel::RevisedRole), (QStringList { "true", "true" }));
        // One mark must give one dataChanged whose first and last row are both 1 and which names
        // just the revised role. A wider signal would make the view refresh tiles and texts that
        // did not change.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changes.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int> { StudyChaptersModel::RevisedRole });

        // A chapter of another subject changes no row of this one.
        await(progress().setChapterRevised(QStringLiteral("chem-mole"), true));
        // Still 1: the chemistry mark is kept by the provider but matches no row of the physics
        // list. It becomes visible further down, once chemistry is selected.
        QCOMPARE(changes.count(), 1);

        await(progress().setChapterRevised(QStringLiteral("phy-kin"), false));
        QCOMPARE(column(chapters, StudyChaptersModel::RevisedRole), (QStringList { "false", "true" }));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.last().at(0).toModelIndex().row(), 0);

        // Another subject is read with its own marks.
        model.setSelectedSubjectId(QStringLiteral("chemistry"));
        QCOMPARE(column(chapters, StudyChaptersModel::RevisedRole), QStringList { "true" });
        // The provider is shared with the tests that follow, so the marks are taken back.
        setRevised({});
    }

    void theNotesAreThoseOfTheChapterAndItsSubject_data()
    {
        QTest::addColumn<Chapter>("chapter");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("keyPointCounts");
        QTest::addColumn<QStringList>("offline");
        QTest::newRow("kinematics") << chapter("phy-kin", "physics", "Kinematics")
                                    << QStringList { "Equations of motion", "Graphs" } << QStringList { "2", "0" }
                                    << QStringList { "false", "true" };
        // Waves exists as a chapter but no note refers to it, so the three expected lists are
        // empty.
        QTest::newRow("no notes") << chapter("phy-waves", "physics", "Waves") << QStringList {} << QStringList {}
                                  << QStringList {};
        QTest::newRow("same id, other subject")
            << chapter("phy-kin", "chemistry", "Kinematics") << QStringList { "Not this chapter" }
            << QStringList { "0" } << QStringList { "true" };
    }
    void theNotesAreThoseOfTheChapterAndItsSubject()
    {
        QFETCH(Chapter, chapter);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, keyPointCounts);
        QFETCH(QStringList, offline);
        ChapterNotesModel model(ServiceLocator::jeeRepository());
        QAbstractItemModelTester tester(model.notes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Watches from before the load, to tell a model that becomes empty from one that merely
        // starts out that way.
        QSignalSpy emptied(&model, &ChapterNotesModel::emptyChanged);
        // Passes the chapter wrapped in a QVariant, the form in which a tile's ChapterRole hands
        // it over; other tests use the typed setChapter().
        model.setChapterValue(QVariant::fromValue(chapter));
        // The name must be available before the notes are loaded, so that a title can be shown
        // meanwhile.
        QCOMPARE(model.chapterName(), chapter.name);
        await(model.load());

        QCOMPARE(model.loadState()->status(), LoadState::Ready);
        QCOMPARE(column(*model.notes(), StudyNotesModel::TitleRole), titles);
        // The counts are collected as text to compare them as one list: n1 has two key points and
        // n2 none, which gives "2", "0".
        QStringList counts;
        for (int row = 0; row < model.notes()->rowCount(); ++row)
            counts.append(
                QString::number(model.notes()->index(row).data(StudyNotesModel::KeyPointsRole).toStringList().size()));
        QCOMPARE(counts, keyPointCounts);
        QCOMPARE(column(*model.notes(), StudyNotesModel::AvailableOfflineRole), offline);
        QCOMPARE(model.empty(), titles.isEmpty());
        // The empty flag starts false and turns true at most once, when a load finds no notes. A
        // chapter with notes must never signal it, or the empty text would flash up while loading.
        QCOMPARE(emptied.count(), titles.isEmpty() ? 1 : 0);
    }

    // Where the notes once kept a spinner after a failure, the failure is told until the file is mended.
    void aBrokenNotesFileFailsTheLoadUntilMended()
    {
        // Uses a folder and a repository of its own, so the damaged file cannot disturb the tests
        // that share m_dir.
        QTemporaryDir dir;
        copyFixtureAssets(dir.path());
        const QString file = dir.path() + QStringLiteral("/assets/data/notes.json");
        const QByteArray good = readAll(file);
        // Cut off in the middle of an object, so the parser has to report an error and cannot take
        // it for an empty list.
        writeAll(file, "[{\"id\": ");
        LocalJeeRepository content(dir.path());
        ChapterNotesModel model(content);
        model.setChapter(chapter("phy-kin", "physics", "Kinematics"));
        await(model.load());
        QCOMPARE(model.loadState()->status(), LoadState::Failed);
        QVERIFY2(model.loadState()->errorText().contains(QStringLiteral("notes.json")),
            qPrintable(model.loadState()->errorText()));
        // A failed load is not an empty chapter: the page must not claim that notes are yet to
        // come when they could not be read.
        QVERIFY(!model.empty());

        writeAll(file, good);
        // The same model and repository load again, so neither may hold on to the earlier failure.
        await(model.load());
        QCOMPARE(model.loadState()->status(), LoadState::Ready);
        // This folder has the plain fixture notes, where n1 is the one note for the chapter, and
        // not the list written in initTestCase.
        QCOMPARE(column(*model.notes(), StudyNotesModel::NoteIdRole), QStringList { "n1" });
    }

    void practiceStartsTheChapterQuizOrSaysWhyNot_data()
    {
        QTest::addColumn<Chapter>("chapter");
        QTest::addColumn<QString>("quizTitle");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("message");
        // The 3 comes from the fixture question banks, not from the chapter's questionCount of 2.
        QTest::newRow("with questions") << chapter("chem-mole", "chemistry", "Mole Concept") << "Mole Concept Practice"
                                        << 3 << "";
        QTest::newRow("without questions")
            << chapter("phy-waves", "physics", "Waves") << "" << 0 << "No questions available for this chapter yet.";
    }
    void practiceStartsTheChapterQuizOrSaysWhyNot()
    {
        QFETCH(Chapter, chapter);
        QFETCH(QString, quizTitle);
        QFETCH(int, questions);
        QFETCH(QString, message);
        ChapterNotesModel model(ServiceLocator::jeeRepository());
        model.setChapter(chapter);
        QSignalSpy quizzes(&model, &ChapterNotesModel::quizReady);
        QSignalSpy messages(&model, &ChapterNotesModel::message);
        QSignalSpy busy(&model, &ChapterNotesModel::busyChanged);
        await(model.practice());
        // Two changes: busy goes on when practice starts and off when it ends, whether or not a
        // quiz was made.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!model.busy());
        if (quizTitle.isEmpty()) {
            QCOMPARE(quizzes.count(), 0);
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.first().first().toString(), message);
            return;
        }
        QCOMPARE(messages.count(), 0);
        QCOMPARE(quizzes.count(), 1);
        // The session arrives as a raw pointer in the signal and the receiver takes it over; here
        // the unique_ptr deletes it at the end of the test.
        std::unique_ptr<QuizSessionModel> session(quizzes.first().first().value<QuizSessionModel*>());
        QCOMPARE(session->config().testId, QStringLiteral("practice-") + chapter.id);
        QCOMPARE(session->title(), quizTitle);
        QCOMPARE(session->questionCount(), questions);
        // The time allowed is one minute per question, so 3 questions give 180 seconds.
        QCOMPARE(session->config().durationSeconds, qint64(60 * questions));
    }

    void theStudyHomeSwitchesSubjectAndStoresTheRevisedMark()
    {
        setRevised({});
        QQuickView view;
        QQuickItem* stack = openStudyHome(view);
        QVERIFY(stack);
        QQuickItem* page = currentPage(stack);
        QCOMPARE(page->objectName(), QStringLiteral("studyHomeScreen"));
        QCOMPARE(findInScene(page, QStringLiteral("topBarTitle"))->property("text").toString(),
            QStringLiteral("Study Material"));
        QVERIFY(findInScene(page, QStringLiteral("subjectChip_physics"))->property("selected").toBool());
        QVERIFY(!findInScene(page, QStringLiteral("chapterTile_chem-mole")));

        click(findInScene(page, QStringLiteral("subjectChip_chemistry")));
        QTRY_VERIFY(findInScene(page, QStringLiteral("chapterTile_chem-mole")));
        QVERIFY(!findInScene(page, QStringLiteral("chapterTile_phy-kin")));
        QVERIFY(findInScene(page, QStringLiteral("subjectChip_chemistry"))->property("selected").toBool());

        // Searched from inside the tile, because each tile has a control of this name.
        QObject* toggle
            = findInScene(findInScene(page, QStringLiteral("chapterTile_chem-mole")), QStringLiteral("revisedToggle"));
        QVERIFY(toggle);
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("radio_button_unchecked"));
        QCOMPARE(toggle->property("label").toString(), QStringLiteral("Mark as revised"));
        click(toggle);
        // Compared without waiting: the mark has to show as soon as the click returns, while the
        // write to the file is awaited separately below.
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("check_circle"));
        QCOMPARE(toggle->property("label").toString(), QStringLiteral("Mark as not revised"));
        QCOMPARE(stack->property("depth").toInt(), 2); // the toggle does not open the chapter
        // The expression is evaluated afresh on each try, so the file is reopened until the write
        // has arrived.
        QTRY_COMPARE(storedRevisedChapterIds(StudentSession::progressFile()), QStringList { "chem-mole" });

        click(toggle);
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("radio_button_unchecked"));
        QCOMPARE(toggle->property("label").toString(), QStringLiteral("Mark as revised"));
        QTRY_COMPARE(storedRevisedChapterIds(StudentSession::progressFile()), QStringList {});
    }

    void aChapterOpensItsNotes()
    {
        QQuickView view;
        QQuickItem* stack = openStudyHome(view);
        QVERIFY(stack);
        click(findInScene(currentPage(stack), QStringLiteral("chapterTile_phy-kin")));
        QTRY_COMPARE(stack->property("depth").toInt(), 3);
        QQuickItem* notes = currentPage(stack);
        QCOMPARE(notes->objectName(), QStringLiteral("chapterNotesScreen"));
        QCOMPARE(findInScene(notes, QStringLiteral("topBarTitle"))->property("text").toString(),
            QStringLiteral("Kinematics"));
        // Once n2 is there the list has been filled, so the absence of the stray card below means
        // it was filtered out and not just late.
        QTRY_VERIFY(findInScene(notes, QStringLiteral("noteCard_n2")));
        QVERIFY(!findInScene(notes, QStringLiteral("noteCard_stray")));
        QVERIFY(!findInScene<QQuickItem>(notes, QStringLiteral("notesEmpty"))->isVisible());

        auto* withPoints = findInScene<QQuickItem>(notes, QStringLiteral("noteCard_n1"));
        QVERIFY(!findInScene<QQuickItem>(withPoints, QStringLiteral("offlineBadge"))->isVisible());
        auto* dot = findInScene<QQuickItem>(withPoints, QStringLiteral("keyPointDot"));
        QVERIFY(dot);
        QCOMPARE(dot->width(), 6.0);
        // QColor built from an RGB number ignores the alpha bits and is opaque, so the dot must be
        // opaque as well.
        QCOMPARE(dot->property("color").value<QColor>(), QColor(0x2E6FE0));
        auto* withoutPoints = findInScene<QQuickItem>(notes, QStringLiteral("noteCard_n2"));
        QVERIFY(findInScene<QQuickItem>(withoutPoints, QStringLiteral("offlineBadge"))->isVisible());
        // A note without key points must create no dot at all, not a hidden one.
        QVERIFY(!findInScene(withoutPoints, QStringLiteral("keyPointDot")));
        QCOMPARE(findInScene(withoutPoints, QStringLiteral("noteContent"))->property("text").toString(),
            QStringLiteral("Slopes and areas."));
    }

    void aChapterWithoutNotesStillOffersItsPractice_data()
    {
        QTest::addColumn<QString>("subjectId");
        QTest::addColumn<QString>("chapterId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("quizTitle");
        QTest::newRow("with questions") << "chemistry"
                                        << "chem-mole"
                                        << "Mole Concept"
                                        << "Mole Concept Practice";
        QTest::newRow("without questions") << "physics"
                                           << "phy-waves"
                                           << "Waves"
                                           << "";
    }
    void aChapterWithoutNotesStillOffersItsPractice()
    {
        QFETCH(QString, subjectId);
        QFETCH(QString, chapterId);
        QFETCH(QString, title);
        QFETCH(QString, quizTitle);
        QQuickView view;
        QQuickItem* stack = openStudyHome(view);
        QVERIFY(stack);
        QQuickItem* home = currentPage(stack);
        // For physics this clicks the chip that is already selected, which has to leave its tiles
        // in place.
        click(findInScene(home, QStringLiteral("subjectChip_") + subjectId));
        QTRY_VERIFY(findInScene(home, QStringLiteral("chapterTile_") + chapterId));
        click(findInScene(home, QStringLiteral("chapterTile_") + chapterId));
        QTRY_COMPARE(stack->property("depth").toInt(), 3);
        QQuickItem* notes = currentPage(stack);
        QCOMPARE(findInScene(notes, QStringLiteral("topBarTitle"))->property("text").toString(), title);

        auto* empty = findInScene<QQuickItem>(notes, QStringLiteral("notesEmpty"));
        // Waits for visibility and not for existence: the item is there from the start and shows
        // once the load has found no notes.
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(), QStringLiteral("Notes coming soon for this chapter."));
        auto* practice = findInScene<QQuickItem>(notes, QStringLiteral("practiceChapterButton"));
        QVERIFY(practice->isVisible());
        QCOMPARE(practice->property("text").toString(), QStringLiteral("Practice this chapter"));
        click(practice);

        // Without questions the page stays where it is and shows a message, so the depth remains
        // 3; with questions the quiz is pushed as the fourth item.
        if (quizTitle.isEmpty()) {
            auto* toast = findInScene(notes, QStringLiteral("transientMessage"));
            QTRY_VERIFY(toast->property("visible").toBool());
            QCOMPARE(toast->property("text").toString(), QStringLiteral("No questions available for this chapter yet."));
            QCOMPARE(stack->property("depth").toInt(), 3);
            return;
        }
        QTRY_COMPARE(stack->property("depth").toInt(), 4);
        QQuickItem* quiz = currentPage(stack);
        QCOMPARE(quiz->objectName(), QStringLiteral("quizScreen"));
        auto* session = quiz->property("session").value<QuizSessionModel*>();
        QVERIFY(session);
        QCOMPARE(session->title(), quizTitle);
    }
};

QTEST_MAIN(StudyPagesTest)
#include "tst_study_pages.moc"
