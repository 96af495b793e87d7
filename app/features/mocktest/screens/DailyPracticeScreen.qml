pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Generated exams: today's set, an instant exam on request, and the sets of the six days before.
Page {
    id: page
    objectName: "dailyPracticeScreen"

    readonly property int columnMaxWidth: 900

    function isShown() {
        return page.StackView.status === StackView.Active || page.StackView.status === StackView.Activating
    }

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Daily Auto Practice")
        showBack: true
        onBackClicked: Navigation.back()
    }

    DailyPracticeModel {
        id: daily
        onQuizReady: (session) => {
            if (page.isShown())
                Navigation.push(Navigation.Quiz, { session: session })
            else
                session.close()
        }
        onMessage: (text) => toast.show(text)
    }
    Component.onCompleted: daily.runLoad()

    LoadStatePane {
        anchors.fill: parent
        load: daily.load
        onRetryClicked: daily.runLoad()
    }

    ScrollingColumn {
        objectName: "dailyPracticeList"
        anchors.fill: parent
        visible: daily.load.ready
        maxWidth: page.columnMaxWidth
        AutoExamHeroCard {
            objectName: "todayHeroCard"
            Layout.fillWidth: true
            exam: daily.today
            badge: qsTr("AUTO-PREPARED TODAY")
            note: daily.nextRefreshLabel
            onStartClicked: sheet.showTestInstructionsSheet(daily.today.instructions())
        }
        InstantGeneratorCard {
            Layout.fillWidth: true
            Layout.topMargin: 4
            practice: daily
        }
        SectionHeader {
            Layout.fillWidth: true
            Layout.topMargin: 8
            title: qsTr("Previous 6 Days (Auto-Prepared)")
        }
        Repeater {
            model: daily.pastDays
            delegate: PastDailyTile {
                id: tile
                required property int index
                required property string examId
                required scheduleLabel
                required line
                required attempted
                objectName: "pastDay_" + tile.examId
                Layout.fillWidth: true
                onClicked: sheet.showTestInstructionsSheet(daily.pastDays.instructions(tile.index))
            }
        }
    }

    TestInstructionsSheet { id: sheet }

    TransientMessage { id: toast }
}
