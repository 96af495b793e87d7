pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The monthly leaderboard with the learner placed by their average score, re-ranked as soon as a
// new result is stored.
Page {
    id: page
    objectName: "leaderboardScreen"
    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Monthly Leaderboard")
        showBack: true
        onBackClicked: Navigation.back()
    }

    LeaderboardModel { id: board }
    Component.onCompleted: board.runLoad()

    LoadStatePane {
        anchors.fill: parent
        load: board.load
        onRetryClicked: board.runLoad()
    }

    ScrollingColumn {
        anchors.fill: parent
        visible: board.load.ready
        spacing: 10
        Repeater {
            model: board
            delegate: LeaderboardRow {
                id: entry
                required property int index
                required rank
                required name
                required scoreText
                required hasMedal
                required medalColor
                required isCurrentUser
                objectName: "leaderboardRow" + entry.index
                Layout.fillWidth: true
            }
        }
    }
}
