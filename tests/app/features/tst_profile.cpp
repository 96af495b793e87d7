/*
 * Checks the profile model and then the profile page that shows it. The model cases each build a
 * FreshProgress with a ProfileModel on top, change the progress, and compare values and signal
 * counts. The cases whose names start with "page" click and type in a real window instead, and
 * they work on the shared UserProgressProvider and ThemeProvider that initTestCase prepares once.
 * init builds a new window for each page case and cleanup takes it down, but the shared providers
 * live on, so what one case leaves in them is what the next one finds.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/auth_provider.h"
#include "core/providers/theme_provider.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "features/profile/profile_model.h"
#include "loopback_http_server.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "student_session.h"
#include "test_support.h"

#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// A progress holder of its own over a new preferences file, loaded.
struct FreshProgress {
    // The members are built before this body runs; waiting for the load here means a case never
    // changes progress that is still being read.
    FreshProgress() { await(progress.load()); }

    QString file() const { return dir.path() + QStringLiteral("/prefs.json"); }
    // The name a later start would read from the file.
    QString storedName() const
    {
        // The write may still be pending when the provider's call returns, so the file is read
        // only after the store has finished. A second store on the same path makes the answer come
        // from the disk and not from the first store's memory.
        store->waitForWrites();
        LocalUserProgressRepository reread(std::make_shared<PreferencesStore>(file()));
        return await(reread.getDisplayName());
    }

    // The order of these members matters: the initialiser of store calls file(), which reads dir,
    // then repository is built from store and progress from repository. Destruction runs the other
    // way, so the directory goes last.
    QTemporaryDir dir;
    std::shared_ptr<PreferencesStore> store = std::make_shared<PreferencesStore>(file());
    LocalUserProgressRepository repository { store };
    UserProgressProvider progress { repository };
};

// The cases here look at how many results there are, so the date and the score of 40 out of 100
// stay the same and the id alone tells results apart.
TestResult result(const QString& id)
{
    TestResult made;
    made.id = id;
    made.testId = id;
    made.testTitle = id;
    made.dateTaken = { QDateTime(QDate(2026, 3, 7), QTime(10, 0)), 0 };
    made.score = 40;
    made.totalMarks = 100;
    return made;
}

// Clicks through the window, so the item must really be visible and within it. The point is in the
// item's own coordinates; a null point means the centre, so an item 200 by 40 is clicked at (100,
// 20). QPointF(0, 0) counts as null too and cannot be used to ask for the corner.
void clickAt(QQuickView& view, QQuickItem* item, QPointF at = {})
{
    // A failure here leaves this helper and not the calling case, which carries on to its next
    // line.
    QVERIFY(item);
    const QPointF local = at.isNull() ? QPointF(item->width() / 2, item->height() / 2) : at;
    QTest::mouseClick(&view, Qt::LeftButton, {}, item->mapToScene(local).toPoint());
}

// Sets the application version for one test and puts the previous one back after it.
class ApplicationVersion {
public:
    // The previous version is read in the initialiser list, before the body overwrites it.
    explicit ApplicationVersion(const QString& version)
        : m_previous(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(version);
    }
    // Being a destructor, this also runs when a failed comparison returns early from the case.
    ~ApplicationVersion() { QCoreApplication::setApplicationVersion(m_previous); }

private:
    QString m_previous;
};

} // namespace

// The Profile tab: its model over a real progress store per case, then the page in a real scene
// with the app's page stack.
class ProfileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made in initTestCase, because it needs the path of the preferences file inside m_dir.
    std::unique_ptr<StudentSession> m_student;
    std::unique_ptr<QQuickView> m_view;
    // Not deleted by this class: cleanup drops the view and then clears the pointer so that it
    // cannot dangle.
    QQuickItem* m_stack = nullptr;

    QQuickItem* top() const { return m_stack->property("currentItem").value<QQuickItem*>(); }
    // Looked up afresh at each call, so the pointer cannot be left over from an earlier case's
    // window.
    QQuickItem* profilePage() const { return findInScene<QQuickItem>(m_stack, "profileScreen"); }
    // The default type suits visual items. A dialog is a QObject but not a QQuickItem, so the
    // dialogs have to be asked for as QObject.
    template <typename T = QQuickItem>
    T* onPage(const char* name) const
    {
        return findInScene<T>(profilePage(), QLatin1String(name));
    }
    QObject* nameDialog() const { return onPage<QObject>("editNameDialog"); }
    QQuickItem* nameField() const { return onPage("nameField"); }
    // The page's own dialogs live in the overlay's visual tree, not under the page's items.
    QQuickItem* inDialog(const char* name) const { return findInScene<QQuickItem>(nameDialog(), QLatin1String(name)); }

    void openNameDialog()
    {
        clickAt(*m_view, onPage("editNameButton"));
        // "opened" turns true when the opening transition has ended, later than "visible", so the
        // keys and clicks that follow meet a dialog at rest.
        QTRY_VERIFY(nameDialog()->property("opened").toBool());
    }

    // Writes straight to the shared provider, which gives a case a known starting name whatever an
    // earlier one saved.
    void setName(const QString& name) { await(UserProgressProvider::instance()->setDisplayName(name)); }

private slots:
    // Runs once, before the first case. The assets are copied before the service locator is given
    // their directory, the locator and the student session get the same preferences path, and the
    // sign-in comes before the two loads. Both loads are waited for, so that page cases start from
    // settled values.
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        AppStartup::initialisePlatform();
        const QString preferences = m_dir.path() + QStringLiteral("/prefs.json");
        ServiceLocator::init({ m_dir.path(), preferences });
        m_student = std::make_unique<StudentSession>(preferences);
        m_student->signIn();
        await(UserProgressProvider::instance()->load());
        await(ThemeProvider::instance()->load());
    }

    void theAvatarShowsTheNamesFirstCharacterInCapitals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("lower-case r") << "ravi"
                                      << "R";
        // With no character to show, the avatar falls back to "A"; a name of spaces does the same.
        QTest::newRow("empty") << ""
                               << "A";
        QTest::newRow("two words, one letter") << "ravi kumar"
                                               << "R";
        QTest::newRow("space before") << "  meera"
                                      << "M";
        QTest::newRow("only spaces") << "   "
                                     << "A";
        // This first character takes two UTF-16 units. Taking one QChar would give half of a
        // surrogate pair; the whole character is expected, unchanged.
        QTest::newRow("outside the basic plane")
            << QString::fromUtf8("\xF0\x9D\x91\xA5yz") << QString::fromUtf8("\xF0\x9D\x91\xA5");
    }
    void theAvatarShowsTheNamesFirstCharacterInCapitals()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        FreshProgress fresh;
        ProfileModel profile(fresh.progress);
        // The spies are attached before the name is written, so they hear that one change.
        QSignalSpy initialChanges(&profile, &ProfileModel::avatarInitialChanged);
        QSignalSpy nameChanges(&profile, &ProfileModel::displayNameChanged);
        await(fresh.progress.setDisplayName(name));
        // The provider keeps the name as given, "  meera" with its spaces; skipping them is part
        // of working out the initial, and trimming belongs to saveName.
        QCOMPARE(profile.displayName(), name);
        QCOMPARE(profile.avatarInitial(), initial);
        // One write must give one signal of each kind, also in the rows that fall back to "A".
        QCOMPARE(initialChanges.count(), 1);
        QCOMPARE(nameChanges.count(), 1);
    }

    void savingTrimsTheNameAndIgnoresABlankOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaces around") << "  Asha  "
                                       << "Asha";
        QTest::newRow("tabs and a line break") << "\tAsha Rao\n"
                                               << "Asha Rao";
        // "Ravi" is the name set before saving, so expecting it means that nothing was saved.
        QTest::newRow("only spaces") << "   "
                                     << "Ravi";
        QTest::newRow("empty") << ""
                               << "Ravi";
    }
    void savingTrimsTheNameAndIgnoresABlankOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        FreshProgress fresh;
        // Set before the model and its spy exist, so the count below covers saveName alone.
        await(fresh.progress.setDisplayName(QStringLiteral("Ravi")));
        ProfileModel profile(fresh.progress);
        QSignalSpy nameChanges(&profile, &ProfileModel::displayNameChanged);
        await(profile.saveName(typed));
        QCOMPARE(profile.displayName(), expected);
        // Read back from the file, which shows that the trimmed name is also what a restart would
        // find.
        QCOMPARE(fresh.storedName(), expected);
        // "  Asha  " changes the name once and gives one signal; a blank entry leaves "Ravi" and
        // must stay silent.
        QCOMPARE(nameChanges.count(), expected == QLatin1String("Ravi") ? 0 : 1);
    }

    void theFiguresFollowTheProgress_data()
    {
        QTest::addColumn<QList<int>>("doneDays");
        QTest::addColumn<int>("results");
        QTest::addColumn<QStringList>("bookmarks");
        QTest::addColumn<QString>("streak");
        QTest::addColumn<QString>("attempts");
        QTest::newRow("nothing yet") << QList<int>() << 0 << QStringList() << "0 days"
                                     << "0 attempts";
        // The word after the number is fixed, so a single day reads "1 days".
        QTest::newRow("one of each") << QList<int> { 3 } << 1 << QStringList { "p1" } << "1 days"
                                     << "1 attempts";
        // Days 1, 2 and 7 are not adjacent and still give 3: the figure counts the days done, not
        // an unbroken run.
        QTest::newRow("several") << QList<int> { 1, 2, 7 } << 2 << QStringList { "p1", "c4" } << "3 days"
                                 << "2 attempts";
    }
    void theFiguresFollowTheProgress()
    {
        QFETCH(QList<int>, doneDays);
        QFETCH(int, results);
        QFETCH(QStringList, bookmarks);
        QFETCH(QString, streak);
        QFETCH(QString, attempts);
        FreshProgress fresh;
        ProfileModel profile(fresh.progress);
        QSignalSpy streakChanges(&profile, &ProfileModel::streakValueChanged);
        QSignalSpy attemptChanges(&profile, &ProfileModel::attemptsValueChanged);
        QSignalSpy bookmarkChanges(&profile, &ProfileModel::bookmarkCountChanged);
        // The days in a row differ, so each toggle marks a day as done and none is taken back.
        for (int day : doneDays)
            await(fresh.progress.toggleCrashCourseDay(day));
        for (int i = 0; i < results; ++i)
            await(fresh.progress.addTestResult(result(QStringLiteral("t%1").arg(i))));
        for (const QString& id : bookmarks)
            await(fresh.progress.toggleBookmark(id));

        QCOMPARE(profile.streakValue(), streak);
        QCOMPARE(profile.attemptsValue(), attempts);
        QCOMPARE(profile.bookmarkCount(), bookmarks.size());
        // Each change announces its own figure and no other: the row "several" expects exactly 3,
        // 2 and 2 signals, so a bookmark that also announced the streak would fail here.
        QCOMPARE(streakChanges.count(), doneDays.size());
        QCOMPARE(attemptChanges.count(), results);
        QCOMPARE(bookmarkChanges.count(), bookmarks.size());
    }

    void theVersionLineReadsTheApplicationsVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("line");
        QTest::newRow("not yet known") << "" << QString::fromUtf8("Version \xE2\x80\xA6");
        // What follows the plus sign goes in brackets, so 1.0.18+19 reads "Version 1.0.18 (19)";
        // without a plus there are no brackets.
        QTest::newRow("with a build number") << "1.0.18+19"
                                             << "Version 1.0.18 (19)";
        QTest::newRow("without a build number") << "1.0.18"
                                                << "Version 1.0.18";
    }
    void theVersionLineReadsTheApplicationsVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, line);
        FreshProgress fresh;
        ProfileModel profile(fresh.progress);
        QSignalSpy changes(&profile, &ProfileModel::versionLineChanged);
        // From something else, so that every case is a change the page hears of.
        ApplicationVersion set(QStringLiteral("9.9.9+1"));
        QCOMPARE(profile.versionLine(), "Version 9.9.9 (1)");
        // Needs no undoing of its own, since the guard above puts back the version from before the
        // case.
        QCoreApplication::setApplicationVersion(version);
        QCOMPARE(profile.versionLine(), line);
        // One signal for the step to 9.9.9+1 and one for the step to the row's version.
        QCOMPARE(changes.count(), 2);
    }

    // Runs before each row of each case. The window is built only for functions whose names start
    // with "page", so a new case that needs the scene must be named that way.
    void init()
    {
        if (!QByteArray(QTest::currentTestFunction()).startsWith("page"))
            return;
        m_view = std::make_unique<QQuickView>();
        m_stack = showPageStack(*m_view, QStringLiteral("ProfileScreen"), { 800, 720 });
        // Qt Test does not run the case itself when a check in init fails, so page cases can rely
        // on both pointers.
        QVERIFY(m_stack);
        QVERIFY(profilePage());
    }
    // Runs after model cases too, where there is no view and the reset does nothing.
    void cleanup()
    {
        m_view.reset();
        m_stack = nullptr;
    }

    void pageCardsAndBookmarksOpenTheirPages_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("opened");
        QTest::newRow("crash course") << "crashCourseStatCard"
                                      << "crashCourseScreen";
        QTest::newRow("test history") << "testHistoryStatCard"
                                      << "testHistoryScreen";
        QTest::newRow("bookmarks") << "bookmarksRow"
                                   << "bookmarkedQuestionsScreen";
    }
    void pageCardsAndBookmarksOpenTheirPages()
    {
        QFETCH(QString, control);
        QFETCH(QString, opened);
        clickAt(*m_view, onPage(control.toLatin1()));
        QTRY_COMPARE(top()->objectName(), opened);
        // Depth 2 shows that the page was pushed over the profile and did not replace it.
        QCOMPARE(m_stack->property("depth").toInt(), 2);
        Navigation::instance()->back();
        QTRY_COMPARE(m_stack->property("depth").toInt(), 1);
    }

    void pageShowsTheFiguresAndFollowsThem()
    {
        // This run's progress starts empty.
        UserProgressProvider& progress = *UserProgressProvider::instance();
        QQuickItem* bookmarksRow = onPage("bookmarksRow");
        // Searched for inside this one card, so a value in another card cannot be taken for it.
        QQuickItem* streak = findInScene<QQuickItem>(onPage("crashCourseStatCard"), "statValue");
        QCOMPARE(bookmarksRow->property("detail").toString(), QStringLiteral("0"));
        QCOMPARE(streak->property("text").toString(), QStringLiteral("0 days"));

        // The changes go through the provider and not the page, to show that the page follows
        // progress made elsewhere. The comparisons do not wait, so the page must be up to date
        // when await returns.
        await(progress.toggleBookmark(QStringLiteral("q1")));
        await(progress.toggleCrashCourseDay(12));
        QCOMPARE(bookmarksRow->property("detail").toString(), QStringLiteral("1"));
        QCOMPARE(streak->property("text").toString(), QStringLiteral("1 days"));

        // The second toggle takes each mark back, which also leaves the shared progress empty
        // again.
        await(progress.toggleBookmark(QStringLiteral("q1")));
        await(progress.toggleCrashCourseDay(12));
        QCOMPARE(bookmarksRow->property("detail").toString(), QStringLiteral("0"));
    }

    void pageDarkModeSwitchFlipsTheTheme()
    {
        ThemeProvider& theme = *ThemeProvider::instance();
        // The steps below alternate from light, so the case depends on the theme not having been
        // left dark.
        QVERIFY(!theme.isDark());
        auto* toggle = onPage("darkModeSwitch");
        QSignalSpy flips(&theme, &ThemeProvider::darkChanged);
        clickAt(*m_view, toggle);
        QVERIFY(theme.isDark());
        QVERIFY(toggle->property("checked").toBool());
        // The row around the switch flips it too, and the switch follows.
        clickAt(*m_view, onPage("darkModeRow"), QPointF(40, 20));
        QVERIFY(!theme.isDark());
        QVERIFY(!toggle->property("checked").toBool());
        clickAt(*m_view, toggle);
        QVERIFY(theme.isDark());
        QVERIFY(toggle->property("checked").toBool());
        // Three clicks, three flips: a click on the switch that was also handled by the row would
        // flip twice.
        QCOMPARE(flips.count(), 3);
        // A fourth click brings the shared theme back to light for whatever runs next.
        clickAt(*m_view, toggle);
        QVERIFY(!theme.isDark());
    }

    void pageNameDialogSavesTheNameTrimmed()
    {
        setName(QStringLiteral("Ravi"));
        openNameDialog();
        QQuickItem* field = nameField();
        QCOMPARE(field->property("text").toString(), QStringLiteral("Ravi"));
        QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Enter your name"));
        // Key events go to the item with focus, so typing has to wait until the field has it.
        QTRY_VERIFY(field->hasActiveFocus());

        // Selects the name already in the field, so that the typed text replaces it instead of
        // being added to it.
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : QByteArrayLiteral("  asha  "))
            QTest::keyClick(m_view.get(), key);
        // The field keeps the spaces as typed; they go when the name is saved.
        QCOMPARE(field->property("text").toString(), QStringLiteral("  asha  "));
        // Enter neither saves nor closes.
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QTest::keyClick(m_view.get(), Qt::Key_Enter);
        // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
        // wrong save or close time to show.
        QTest::qWait(50);
        QVERIFY(nameDialog()->property("opened").toBool());
        QCOMPARE(UserProgressProvider::instance()->displayName(), QStringLiteral("Ravi"));

        clickAt(*m_view, inDialog("editNameSave"));
        // "visible" turns false only after the closing transition, hence the wait.
        QTRY_VERIFY(!nameDialog()->property("visible").toBool());
        QCOMPARE(UserProgressProvider::instance()->displayName(), QStringLiteral("asha"));
        QCOMPARE(onPage("profileName")->property("text").toString(), QStringLiteral("asha"));
        QCOMPARE(onPage("avatarInitial")->property("text").toString(), QStringLiteral("A"));

        // The next opening starts from the saved name.
        openNameDialog();
        QCOMPARE(nameField()->property("text").toString(), QStringLiteral("asha"));
    }

    void pageNameDialogClosesWithoutAResult_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("tap outside") << "outside";
        QTest::newRow("save blank") << "blank";
    }
    // Each way out starts from "Ravi" and must leave it both in the provider and on the page.
    void pageNameDialogClosesWithoutAResult()
    {
        QFETCH(QString, way);
        setName(QStringLiteral("Ravi"));
        openNameDialog();
        // "Meera" would show up if cancelling or tapping outside saved the field. The blank text
        // goes with the save button, which must close the dialog and keep the old name.
        nameField()->setProperty("text", way == QLatin1String("blank") ? QStringLiteral("   ") : QStringLiteral("Meera"));
        // The tap outside lands 5 pixels from the left and bottom edges, at (5, 715) in a window
        // 720 high.
        if (way == QLatin1String("cancel"))
            clickAt(*m_view, inDialog("editNameCancel"));
        else if (way == QLatin1String("outside"))
            QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, m_view->height() - 5));
        else
            clickAt(*m_view, inDialog("editNameSave"));
        QTRY_VERIFY(!nameDialog()->property("visible").toBool());
        QCOMPARE(UserProgressProvider::instance()->displayName(), QStringLiteral("Ravi"));
        QCOMPARE(onPage("profileName")->property("text").toString(), QStringLiteral("Ravi"));
    }

    void pageChangePasswordRowOpensItsDialog()
    {
        clickAt(*m_view, onPage("changePasswordButton"));
        QTRY_VERIFY(onPage<QObject>("changePasswordDialog")->property("opened").toBool());
    }
};

// The class is defined in a .cpp file, so the moc output for its Q_OBJECT is included below it.
QTEST_MAIN(ProfileTest)
#include "tst_profile.moc"
