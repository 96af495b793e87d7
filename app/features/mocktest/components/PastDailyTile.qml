import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// An earlier day's generated set: its date and size, with its score and a green check once taken.
AbstractButton {
    id: tile
    property string scheduleLabel
    property string line
    property bool attempted: false

    implicitHeight: 68
    Accessible.name: tile.scheduleLabel + ", " + tile.line

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: tile.hovered ? Qt.tint(Theme.surface, Qt.rgba(0.1, 0.24, 0.56, 0.05)) : Theme.surface
        border.color: tile.visualFocus ? AppTheme.orange : Theme.divider
        border.width: tile.visualFocus ? 2 : 1
    }
    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            Layout.leftMargin: 14
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 12
            color: Qt.rgba(1, 0.54, 0, 0.14)
            MaterialIcon { anchors.centerIn: parent; name: "event_note"; size: 22; color: AppTheme.orange }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: tile.scheduleLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                objectName: "pastDayLine"
                Layout.fillWidth: true
                text: tile.line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Theme.secondaryText
            }
        }
        MaterialIcon {
            objectName: "pastDayDone"
            visible: tile.attempted
            name: "check_circle"
            size: 22
            color: AppTheme.green
        }
        MaterialIcon { Layout.rightMargin: 12; name: "chevron_right"; size: 24; color: Theme.secondaryText }
    }
}
