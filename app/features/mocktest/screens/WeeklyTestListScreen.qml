import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// This week's generated test above the archive of weekly tests; each starts through the
// instructions sheet.
FeatureGate {
    id: gate
    objectName: "weeklyTestListScreen"
    featureKey: "weekly_tests"
    featureTitle: qsTr("Weekly Test")

    Page {
        id: page
        anchors.fill: parent
        background: Rectangle { color: Theme.pageBackground }

        header: PageTopBar {
            title: qsTr("Weekly Test")
            showBack: true
            onBackClicked: Navigation.back()
        }

        WeeklyTestListModel { id: weekly }
        Component.onCompleted: weekly.runLoad()

        LoadStatePane {
            anchors.fill: parent
            load: weekly.load
            onRetryClicked: weekly.runLoad()
        }

        ScrollingColumn {
            objectName: "weeklyTestList"
            anchors.fill: parent
            visible: weekly.load.ready
            AutoExamHeroCard {
                objectName: "thisWeekCard"
                Layout.fillWidth: true
                Layout.bottomMargin: 6
                exam: weekly.thisWeek
                badge: qsTr("AUTO · THIS WEEK")
                note: weekly.thisWeek.scheduleLabel
                onStartClicked: sheet.showTestInstructionsSheet(weekly.thisWeek.instructions())
            }
            SectionHeader {
                Layout.fillWidth: true
                // The series is planned at 24 tests, whatever the archive holds today.
                title: qsTr("Weekly Series Archive (24 Tests)")
            }
            TestCardRepeater {
                model: weekly.archive
                onStartRequested: (row) => sheet.showTestInstructionsSheet(weekly.archive.instructions(row))
            }
        }

        TestInstructionsSheet { id: sheet }
    }
}
