import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One way into the tests: an icon tile in the accent, the title and subtitle, and a chevron; a
// locked card is grey with a lock, yet still opens its page, which explains the lock.
AbstractButton {
    id: card
    property string iconName
    property color accent: AppTheme.navy
    property string title
    property string subtitle
    property bool locked: false
    readonly property color tone: card.locked ? AppTheme.grey : Theme.tone(card.accent)

    opacity: card.locked ? 0.55 : 1
    implicitHeight: row.implicitHeight + 32
    Accessible.name: card.title + (card.locked ? qsTr(", locked") : "")
    Accessible.description: card.subtitle

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: card.hovered ? Qt.tint(Theme.surface, Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.05)) : Theme.surface
        border.color: card.visualFocus ? AppTheme.orange : Theme.divider
        border.width: card.visualFocus ? 2 : 1
    }
    contentItem: RowLayout {
        id: row
        spacing: 14
        Rectangle {
            Layout.leftMargin: 16
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: 14
            color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.14)
            MaterialIcon { anchors.centerIn: parent; name: card.iconName; size: 26; color: card.tone }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Label {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.text
            }
            Label {
                objectName: "hubCardSubtitle"
                Layout.fillWidth: true
                text: card.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.secondaryText
            }
        }
        MaterialIcon {
            Layout.rightMargin: 16
            name: card.locked ? "lock" : "chevron_right"
            size: card.locked ? 20 : 26
            color: card.locked ? AppTheme.grey : Theme.secondaryText
        }
    }
}
