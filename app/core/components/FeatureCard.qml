import QtQuick
import QtQuick.Controls
import Veltrasa

// A shortcut card: an icon tile in the accent, a badge or a lock, and the title.
AbstractButton {
    id: card
    property string iconName
    property string title
    property color color: AppTheme.navy
    property string badge
    property bool locked: false
    readonly property color accent: locked ? AppTheme.grey : color

    opacity: locked ? 0.55 : 1
    scale: pressed ? 0.95 : 1
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    implicitWidth: 160
    implicitHeight: 130
    padding: 14
    Accessible.name: title + (locked ? ", locked" : "")

    background: Rectangle { radius: 18; color: Theme.surface }
    contentItem: Item {
        Rectangle {
            id: tile
            width: 44; height: 44; radius: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: card.accent }
                GradientStop { position: 1; color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.72) }
            }
            MaterialIcon { anchors.centerIn: parent; name: card.iconName; size: 22; color: "white" }
        }
        MaterialIcon {
            visible: card.locked
            anchors.right: parent.right
            name: "lock"; size: 16; color: AppTheme.grey
        }
        Rectangle {
            visible: !card.locked && card.badge !== ""
            anchors.right: parent.right
            radius: 8
            color: card.accent
            implicitWidth: badgeText.implicitWidth + 12
            implicitHeight: badgeText.implicitHeight + 4
            Text { id: badgeText; anchors.centerIn: parent; text: card.badge; textFormat: Text.PlainText; color: "white"; font.pixelSize: 10; font.bold: true }
        }
        Text {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeight: 1.15
            font.pixelSize: 14
            font.weight: Font.Bold
            color: Theme.text
        }
    }
}
