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

    ListView {
        id: list
        objectName: "dailyPracticeList"
        anchors.fill: parent
        visible: daily.load.ready
        topMargin: 16
        bottomMargin: 24
        spacing: 10
        clip: true
        model: daily.pastDays
        ScrollBar.vertical: ScrollBar {}

        header: Item {
            width: list.width
            height: headerColumn.implicitHeight + 10
            ColumnLayout {
                id: headerColumn
                width: Math.min(list.width - 32, page.columnMaxWidth)
                x: (list.width - width) / 2
                spacing: 16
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
                    daily: daily
                }
                SectionHeader {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    title: qsTr("Previous 6 Days (Auto-Prepared)")
                }
            }
        }

        delegate: Item {
            id: entry
            required property int index
            required property string examId
            required property string scheduleLabel
            required property string line
            required property bool attempted
            width: list.width
            height: tile.implicitHeight

            PastDailyTile {
                id: tile
                objectName: "pastDay_" + entry.examId
                width: Math.min(list.width - 32, page.columnMaxWidth)
                x: (list.width - width) / 2
                scheduleLabel: entry.scheduleLabel
                line: entry.line
                attempted: entry.attempted
                onClicked: sheet.showTestInstructionsSheet(daily.pastDays.instructions(entry.index))
            }
        }
    }

    TestInstructionsSheet { id: sheet }

    TransientMessage { id: toast }
}
