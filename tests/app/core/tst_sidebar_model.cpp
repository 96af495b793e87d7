/*
 * Checks the sidebar's entries, the bottom bar's tabs and the page each sidebar destination opens.
 * Both models only announce a choice through signals; selecting a tab is a separate setter call.
 * Navigation turns a destination into a push request, which the tests catch with a spy in place of
 * a real page stack. Signals are counted exactly, because a surplus one means needless redrawing
 * and a lacking one leaves the view stale.
 */
#include "core/components/app_sidebar_model.h"
#include "core/navigation/navigation.h"
#include "features/home/shell_tabs_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// The shell's lists and where a sidebar entry leads.
class SidebarModelTest : public QObject {
    Q_OBJECT

    static QStringList labels(const QAbstractItemModel& model, int role)
    {
        // Reads one role from every row in row order, so a position found in the result can be
        // used as a row number.
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.append(model.index(row, 0).data(role).toString());
        return result;
    }

    static QString labelAt(const AppSidebarModel& model, int row)
    {
        return model.index(row).data(AppSidebarModel::LabelRole).toString();
    }

private slots:
    void aTabChangeRedrawsOnlyTheTwoEntries_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("redrawn");
        QTest::addColumn<QString>("selectedAfter");
        // The Rank Predictor entry is highlighted while tab 3 is current, although choosing it
        // opens a page and does not switch the tab.
        QTest::newRow("dashboard to rank") << 0 << 3 << QStringList { "Dashboard", "Rank Predictor" } << "Rank Predictor";
        QTest::newRow("rank to profile") << 3 << 4 << QStringList { "Rank Predictor", "Profile" } << "Profile";
        // Tab 7 belongs to no entry, so only the entry losing its highlight is redrawn and nothing
        // stays selected.
        QTest::newRow("to a tab without an entry") << 1 << 7 << QStringList { "Practice" } << QString();
    }
    void aTabChangeRedrawsOnlyTheTwoEntries()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, redrawn);
        QFETCH(QString, selectedAfter);
        AppSidebarModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The starting tab is set before the spies exist, so only the change under test is
        // counted.
        model.setSelectedTab(from);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy tabChanges(&model, &AppSidebarModel::selectedTabChanged);
        model.setSelectedTab(to);
        model.setSelectedTab(to); // no change, no signal

        QStringList seen;
        for (const QList<QVariant>& change : changes) {
            const QModelIndex first = change.at(0).toModelIndex();
            // Each signal must cover a single row; one range from the old entry to the new would
            // redraw everything between them.
            QCOMPARE(change.at(1).toModelIndex(), first);
            // Only the selected role may be named, so a view need not fetch labels and icons
            // again.
            QCOMPARE(change.at(2).value<QList<int>>(), QList<int> { AppSidebarModel::SelectedRole });
            seen.append(labelAt(model, first.row()));
        }
        QCOMPARE(seen, redrawn);
        QCOMPARE(tabChanges.count(), 1);
        // The selection is read back from the data as well, since correct signals alone do not
        // prove that the right row is marked.
        QStringList selected;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row).data(AppSidebarModel::SelectedRole).toBool())
                selected.append(labelAt(model, row));
        }
        QCOMPARE(selected, selectedAfter.isEmpty() ? QStringList() : QStringList { selectedAfter });
    }

    void theAdminFlagInsertsAndRemovesTheAdminRows()
    {
        AppSidebarModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The row count without the flag is also the row where the admin part starts, since it is
        // appended at the end.
        const int common = model.rowCount();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        model.setIsAdmin(true);
        // Setting the same value again must do nothing; inserting twice would duplicate the admin
        // rows.
        model.setIsAdmin(true);
        QCOMPARE(inserted.count(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new row, both inclusive, so
        // these two lines state that exactly two rows arrive in one step.
        QCOMPARE(inserted.first().at(1).toInt(), common);
        QCOMPARE(inserted.first().at(2).toInt(), common + 1);
        QCOMPARE(labelAt(model, common), QStringLiteral("ADMIN"));
        QCOMPARE(model.index(common).data(AppSidebarModel::KindRole).toInt(), int(AppSidebarModel::Kind::Section));
        QCOMPARE(labelAt(model, common + 1), QStringLiteral("Registered Students"));
        QCOMPARE(model.index(common + 1).data(AppSidebarModel::DestinationRole).toInt(),
            int(SidebarDestination::RegisteredUsers));
        // The entry opens a page and has no tab, which is written as -1 because 0 is a real tab.
        QCOMPARE(model.index(common + 1).data(AppSidebarModel::TabRole).toInt(), -1);

        // A tab change with the admin rows in place still redraws the right rows.
        model.setSelectedTab(4);
        QCOMPARE(labelAt(model, common + 1), QStringLiteral("Registered Students"));

        model.setIsAdmin(false);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(1).toInt(), common);
        QCOMPARE(removed.first().at(2).toInt(), common + 1);
        QCOMPARE(model.rowCount(), common);
        // The rows must come and go by insertion and removal. A reset would make an attached view
        // rebuild all its entries.
        QCOMPARE(resets.count(), 0);
    }

    void entriesSayWhatTheyDo()
    {
        AppSidebarModel model;
        QCOMPARE(model.roleNames().value(AppSidebarModel::SelectedIconRole), QByteArray("selectedIcon"));
        const QStringList all = labels(model, AppSidebarModel::LabelRole);
        // Looks an entry up by its label, so these checks do not depend on the order of the
        // sidebar.
        const auto entry = [&](const QString& label) { return model.index(int(all.indexOf(label))); };
        QCOMPARE(entry("Dashboard").data(AppSidebarModel::TabRole).toInt(), 0);
        QCOMPARE(entry("Dashboard").data(AppSidebarModel::SelectedIconRole).toString(), QStringLiteral("dashboard"));
        QCOMPARE(entry("Practice").data(AppSidebarModel::SelectedIconRole).toString(), QStringLiteral("edit_note"));
        // An entry that switches a tab carries the None destination; an entry that opens a page
        // has tab -1 instead.
        QCOMPARE(entry("Dashboard").data(AppSidebarModel::DestinationRole).toInt(), int(SidebarDestination::None));
        QCOMPARE(entry("Rank Predictor").data(AppSidebarModel::TabRole).toInt(), -1);
        QCOMPARE(entry("Rank Predictor").data(AppSidebarModel::DestinationRole).toInt(),
            int(SidebarDestination::RankPredictor));
        QCOMPARE(entry("40-Day Crash Course").data(AppSidebarModel::DestinationRole).toInt(),
            int(SidebarDestination::CrashCourse));
        QCOMPARE(entry("REVISE").data(AppSidebarModel::KindRole).toInt(), int(AppSidebarModel::Kind::Section));
    }

    void initialsFollowTheNameOnlyWhenTheyChange()
    {
        AppSidebarModel model;
        QSignalSpy names(&model, &AppSidebarModel::displayNameChanged);
        QSignalSpy initials(&model, &AppSidebarModel::initialsChanged);
        // Without a name the initials are "S".
        QCOMPARE(model.initials(), QStringLiteral("S"));
        model.setDisplayName(QStringLiteral("Asha Kumar"));
        model.setDisplayName(QStringLiteral("Asha Kapoor"));
        QCOMPARE(model.initials(), QStringLiteral("AK"));
        // Both names are announced, but they share the initials AK, so those change just once,
        // from S to AK.
        QCOMPARE(names.count(), 2);
        QCOMPARE(initials.count(), 1);
    }

    void choosingAnEntrySaysWhatToDo_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tab");         // -1: no tab switch
        QTest::addColumn<int>("destination"); // -1: nothing opened
        QTest::newRow("a tab") << "Tests" << 2 << -1;
        QTest::newRow("selected with a tab, opened as a page")
            << "Rank Predictor" << -1 << int(SidebarDestination::RankPredictor);
        QTest::newRow("a destination") << "Error Log" << -1 << int(SidebarDestination::ErrorLog);
        // A caption is a row like the others in the list, but choosing it must send neither
        // signal.
        QTest::newRow("a section caption") << "PREPARE" << -1 << -1;
        // The empty label stands for the row after the last one.
        QTest::newRow("past the end") << QString() << -1 << -1;
    }
    void choosingAnEntrySaysWhatToDo()
    {
        QFETCH(QString, label);
        QFETCH(int, tab);
        QFETCH(int, destination);
        AppSidebarModel model;
        QSignalSpy tabs(&model, &AppSidebarModel::tabChosen);
        QSignalSpy destinations(&model, &AppSidebarModel::destinationChosen);
        // A label is turned into its row number; the empty one becomes rowCount(), the first
        // invalid row.
        const int row
            = label.isEmpty() ? model.rowCount() : int(labels(model, AppSidebarModel::LabelRole).indexOf(label));
        model.choose(row);
        // Both counts are checked for each row, so an entry that switches a tab cannot open a page
        // as well.
        QCOMPARE(tabs.count(), tab < 0 ? 0 : 1);
        QCOMPARE(destinations.count(), destination < 0 ? 0 : 1);
        if (tab >= 0)
            QCOMPARE(tabs.first().first().toInt(), tab);
        if (destination >= 0)
            QCOMPARE(destinations.first().first().value<SidebarDestination::Value>(),
                SidebarDestination::Value(destination));
    }

    void aDestinationOpensItsPage_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("page");
        // Most names agree on both sides, but StudyMaterial leads to StudyHome and News to
        // NewsList. None is left out, as it opens no page and has its own test.
        const QList<std::pair<SidebarDestination::Value, Navigation::Page>> table {
            { SidebarDestination::DailyPractice, Navigation::DailyPractice },
            { SidebarDestination::RankPredictor, Navigation::RankPredictor },
            { SidebarDestination::CollegePredictor, Navigation::CollegePredictor },
            { SidebarDestination::StudyMaterial, Navigation::StudyHome },
            { SidebarDestination::FormulaBank, Navigation::FormulaBank },
            { SidebarDestination::PreviousPapers, Navigation::PreviousPapers },
            { SidebarDestination::CrashCourse, Navigation::CrashCourse },
            { SidebarDestination::Leaderboard, Navigation::Leaderboard },
            { SidebarDestination::News, Navigation::NewsList },
            { SidebarDestination::OtherExams, Navigation::OtherExams },
            { SidebarDestination::ErrorLog, Navigation::ErrorLog },
            { SidebarDestination::Bookmarks, Navigation::Bookmarks },
            { SidebarDestination::RegisteredUsers, Navigation::RegisteredUsers },
        };
        for (const auto& [destination, page] : table)
            QTest::newRow(qPrintable(SidebarDestination::title(destination))) << int(destination) << int(page);
    }
    void aDestinationOpensItsPage()
    {
        QFETCH(int, destination);
        QFETCH(int, page);
        // Navigation is a single shared object, but the spy is new for each table row, so earlier
        // pushes are not counted.
        QSignalSpy pushes(Navigation::instance(), &Navigation::pushRequested);
        Navigation::instance()->openDestination(SidebarDestination::Value(destination));
        QCOMPARE(pushes.count(), 1);
        QCOMPARE(pushes.first().at(0).value<Navigation::Page>(), Navigation::Page(page));
        // The page is requested without parameters: the second signal argument is an empty map.
        QVERIFY(pushes.first().at(1).toMap().isEmpty());
    }

    void noneOpensNothing()
    {
        QSignalSpy pushes(Navigation::instance(), &Navigation::pushRequested);
        Navigation::instance()->openDestination(SidebarDestination::None);
        QCOMPARE(pushes.count(), 0);
    }

    void theBottomBarHasTheFiveTabs()
    {
        ShellTabsModel tabs;
        QAbstractItemModelTester tester(&tabs, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(
            labels(tabs, ShellTabsModel::LabelRole), (QStringList { "Home", "Practice", "Tests", "Rank", "Profile" }));
        QCOMPARE(labels(tabs, ShellTabsModel::IconNameRole),
            (QStringList { "home", "edit_note", "assignment", "leaderboard", "person_outline" }));
        // The selected icon may differ from the plain one: Profile changes from person_outline to
        // person.
        QCOMPARE(labels(tabs, ShellTabsModel::SelectedIconNameRole).last(), QStringLiteral("person"));

        // A tab change redraws the tab that was current and the one that is.
        QSignalSpy changes(&tabs, &QAbstractItemModel::dataChanged);
        tabs.setCurrentTab(3);
        // Repeating the current tab sends nothing, so the two signals counted below come from the
        // first call alone.
        tabs.setCurrentTab(3);
        QCOMPARE(changes.count(), 2);
        // A new model starts on tab 0, so that row is redrawn first and the new tab after it.
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changes.at(1).at(0).toModelIndex().row(), 3);
        QVERIFY(tabs.index(3).data(ShellTabsModel::CurrentRole).toBool());
        QVERIFY(!tabs.index(0).data(ShellTabsModel::CurrentRole).toBool());

        // Choosing asks; the shell sets the tab.
        QSignalSpy chosen(&tabs, &ShellTabsModel::tabChosen);
        tabs.choose(1);
        // Five tabs have the numbers 0 to 4, so 5 is out of range and is ignored without a signal.
        tabs.choose(5);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 1);
        // The current tab is still 3 after tab 1 was chosen.
        QCOMPARE(tabs.currentTab(), 3);
    }
};

QTEST_MAIN(SidebarModelTest)
#include "tst_sidebar_model.moc"
