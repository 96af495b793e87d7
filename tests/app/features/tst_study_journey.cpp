/*
 * Drives the application's real root scene against a running service, with a freshly registered
 * student signed in. The slots share one scene, one service and one temporary folder and run in
 * declared order. Both scene journeys need the home shell on top when they begin, which is why the
 * chemistry journey walks all the way back at its end. The progress check between them reads what
 * that journey wrote, so it depends on running after it.
 */
#include "account_files.h"
#include "app_against_service.h"
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "root_scene.h"
#include "service_harness.h"
#include "test_support.h"

#include <QAbstractItemModel>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

const QString studentEmail = QStringLiteral("meera@example.in");
const QString studentPassword = QStringLiteral("meera-pass-1");
const QString chapterId = QStringLiteral("chem-atomic-structure");

// The content the product ships, in place of the small fixtures.
void useShippedContent(const QString& root)
{
    const QDir shipped(sourceDir() + QStringLiteral("/assets/data"));
    // QFile::copy refuses to overwrite, so a file of the same name is removed first. Files in the
    // target folder without a shipped namesake stay as they are.
    for (const QString& name : shipped.entryList(QDir::Files)) {
        const QString target = root + QStringLiteral("/assets/data/") + name;
        QFile::remove(target);
        QVERIFY(QFile::copy(shipped.filePath(name), target));
    }
}

} // namespace

// A signed-in student through the real root over the shipped content: study material to a
// chapter's notes and its practice quiz, a revised mark that outlives the run, and the rank
// predictor's estimate carried into the college predictor.
class StudyJourneyTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order: the scene goes first, then the service, and the
    // folder declared above them last.
    ServiceHarness m_service;
    RootScene m_scene;

    void openFromSidebar(const QString& entry, const QString& page)
    {
        // The search starts at the sidebar, so an item of the same name elsewhere in the scene
        // cannot be picked.
        QQuickItem* item = findInScene<QQuickItem>(m_scene.find("permanentSidebar"), "sidebarItem_" + entry);
        QVERIFY2(item, qPrintable(entry));
        QMetaObject::invokeMethod(item, "clicked");
        QTRY_COMPARE(m_scene.topName(), page);
    }

    void backTo(const QString& page)
    {
        m_scene.click("topBarBackButton");
        QTRY_COMPARE(m_scene.topName(), page);
    }

private slots:
    void initTestCase()
    {
        // The service has to be up before its port is passed on, the shipped files in place before
        // a page reads them, and the account registered before the login.
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
        prepareAppAgainstService(m_dir.path(), m_service.port());
        useShippedContent(m_dir.path());
        m_service.registerAndVerify(studentEmail, studentPassword, QStringLiteral("Meera Nair"));
        await(AuthProvider::instance()->login(studentEmail, studentPassword));

        QVERIFY(m_scene.show());
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("homeShell"), 8000);
    }

    void aChemistryChapterFromNotesToItsPractice()
    {
        openFromSidebar(QStringLiteral("Study Material"), QStringLiteral("studyHomeScreen"));
        QTRY_VERIFY(m_scene.find("subjectChip_chemistry"));
        // Checked before the chip is clicked, so that finding the tile afterwards proves the click
        // switched the subject.
        QVERIFY(!m_scene.find("chapterTile_" + chapterId));
        m_scene.click("subjectChip_chemistry");
        QTRY_VERIFY(m_scene.find("chapterTile_" + chapterId));
        QVERIFY(!m_scene.find(QStringLiteral("chapterTile_phy-kinematics")));

        // The same tile item is held across the toggle, so the new mark has to reach the existing
        // tile.
        QQuickItem* tile = m_scene.find("chapterTile_" + chapterId);
        QVERIFY(!tile->property("revised").toBool());
        QMetaObject::invokeMethod(findInScene<QQuickItem>(tile, QStringLiteral("revisedToggle")), "clicked");
        QTRY_VERIFY(tile->property("revised").toBool());
        QVERIFY(UserProgressProvider::instance()->revisedChapterIds().contains(chapterId));

        QMetaObject::invokeMethod(tile, "clicked");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("chapterNotesScreen"));
        QTRY_VERIFY(m_scene.find(QStringLiteral("noteCard_note-chem-atomic-structure")));

        m_scene.click("practiceChapterButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("quizScreen"));
        QObject* session = m_scene.top()->property("session").value<QObject*>();
        // The title and the count of 13 depend on the shipped content and may need updating when
        // that content changes.
        QCOMPARE(session->property("title").toString(), QStringLiteral("Atomic Structure Practice"));
        QCOMPARE(session->property("questionCount").toInt(), 13);

        // Going back from a quiz first asks for confirmation, so backTo(), which expects the new
        // page straight away, does not fit here.
        m_scene.click("topBarBackButton");
        QTRY_VERIFY(m_scene.find("leaveButton"));
        m_scene.click("leaveButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("chapterNotesScreen"));
        backTo(QStringLiteral("studyHomeScreen"));
        backTo(QStringLiteral("homeShell"));
    }

    // What the next start reads: the student's progress file, opened afresh.
    void theRevisedMarkOutlivesTheRun()
    {
        const QString file = progressFileOf(studentEmail);
        // Pending writes must reach the disk first, because the second store below reads the file
        // itself.
        PreferencesStore::forFile(file)->waitForWrites();
        LocalUserProgressRepository nextRun(std::make_shared<PreferencesStore>(file));
        QVERIFY(await(nextRun.getRevisedChapterIds()).contains(chapterId));
    }

    void aTopRankEstimateListsIitsFirst()
    {
        openFromSidebar(QStringLiteral("Rank Predictor"), QStringLiteral("rankPredictorScreen"));
        QQuickItem* slider = m_scene.find("marksSlider");
        // Setting the value from code does not count as a drag, so the moved signal is emitted by
        // hand.
        slider->setProperty("value", 300);
        QMetaObject::invokeMethod(slider, "moved");
        QCOMPARE(m_scene.textOf("marksValue"), QStringLiteral("300"));
        m_scene.click("predictButton");
        QTRY_VERIFY(m_scene.find("collegesButton")->isVisible());
        // Drops the one-character prefix and the thousands separators, so a shown 1,234 becomes
        // 1234, the form the rank field holds.
        const QString rank = m_scene.textOf("rankText").mid(1).remove(QLatin1Char(','));
        QVERIFY(rank.toInt() > 0);

        m_scene.click("collegesButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("collegePredictorScreen"));
        QTRY_VERIFY(m_scene.find("rankField"));
        QCOMPARE(m_scene.textOf("rankField"), rank);
        // The carried rank fills the field but does not start a prediction by itself.
        QVERIFY(!m_scene.find("collegeCountLine")->isVisible());

        m_scene.click("predictCollegesButton");
        QTRY_VERIFY(m_scene.find("collegeCountLine")->isVisible());
        const auto* matches = m_scene.find("collegeList")->property("model").value<QAbstractItemModel*>();
        // Also guards the reads of rows 0 and 1 below.
        QVERIFY(matches->rowCount() > 1);
        QCOMPARE(m_scene.textOf("collegeCountLine"), QStringLiteral("%1 possible options").arg(matches->rowCount()));
        // Roles are looked up by name because the list is known here only as a QAbstractItemModel.
        const int iitRole = matches->roleNames().key("iit");
        const int closingRole = matches->roleNames().key("closingRankText");
        QVERIFY(matches->index(0, 0).data(iitRole).toBool());
        QVERIFY(matches->index(1, 0).data(iitRole).toBool());
        // Best option first: closing ranks never fall down the list.
        for (int row = 1; row < matches->rowCount(); ++row) {
            // The prefix is cut before the numbers are compared; equal neighbours are allowed.
            const int before = matches->index(row - 1, 0).data(closingRole).toString().mid(1).toInt();
            QVERIFY(before <= matches->index(row, 0).data(closingRole).toString().mid(1).toInt());
        }
    }
};

QTEST_MAIN(StudyJourneyTest)
#include "tst_study_journey.moc"
