import QtQuick
import Veltrasa

// The countdown in a pill that turns red in the last minute.
Rectangle {
    id: pill
    objectName: "timerPill"

    required property QuizSessionModel session
    readonly property color tone: pill.session.lastMinute ? AppTheme.red : AppTheme.navy

    implicitWidth: timerRow.implicitWidth + 20
    implicitHeight: 32
    radius: 16
    color: "white"
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Time left ") + pill.session.timeLabel

    Rectangle {
        anchors.fill: parent
        radius: pill.radius
        color: Qt.rgba(pill.tone.r, pill.tone.g, pill.tone.b, 0.12)
    }
    Row {
        id: timerRow
        anchors.centerIn: parent
        spacing: 4
        MaterialIcon { name: "timer"; size: 18; color: pill.tone; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "timeLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.session.timeLabel
            font.pixelSize: 15
            font.weight: Font.Bold
            color: pill.tone
        }
    }
}
