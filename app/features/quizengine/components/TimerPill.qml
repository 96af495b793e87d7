import QtQuick
import Veltrasa

// The countdown in a tinted pill that turns red in the last minute; the emphasis colour keeps it
// readable on a dark bar.
Rectangle {
    id: pill
    objectName: "timerPill"

    required property QuizSessionModel session
    readonly property color tone: pill.session.lastMinute ? Theme.tone(AppTheme.red) : Theme.emphasis

    implicitWidth: timerRow.implicitWidth + 20
    implicitHeight: 32
    radius: 16
    color: Qt.rgba(pill.tone.r, pill.tone.g, pill.tone.b, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Time left ") + pill.session.timeLabel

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
