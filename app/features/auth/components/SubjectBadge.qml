import QtQuick
import QtQuick.Controls
import Veltrasa

// A subject's round badge: its icon on a diagonal gradient of its colour, its name below.
Column {
    id: badge
    property string name
    property string icon
    property color tone

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: name

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 44
        height: 44

        // A soft shadow of the badge's colour: fading rings under the disc, a little lower.
        Repeater {
            // Each ring's spread around the disc, in the badge's colour; worked out here because
            // a delegate sees only what its model gives it.
            model: [2, 4, 6, 8].map(spread => ({ spread: spread, tone: Qt.rgba(badge.tone.r, badge.tone.g, badge.tone.b, 0.09) }))
            Rectangle {
                required property var modelData
                readonly property real spread: modelData.spread
                x: -spread
                y: 3 - spread
                width: 44 + 2 * spread
                height: width
                radius: width / 2
                color: modelData.tone
            }
        }

        // A horizontal gradient turned by 45 degrees runs from the top left to the bottom right.
        Rectangle {
            anchors.fill: parent
            radius: 22
            rotation: 45
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: badge.tone }
                GradientStop { position: 1; color: Qt.rgba(badge.tone.r, badge.tone.g, badge.tone.b, 0.7) }
            }
        }

        MaterialIcon {
            anchors.centerIn: parent
            name: badge.icon
            size: 22
            color: "white"
        }
    }

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: badge.name
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.Bold
        color: Theme.formAccent
    }
}
