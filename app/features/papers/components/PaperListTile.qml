import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A tappable row of the papers page: a tinted square with a short text or an icon, a title over
// a detail line, and a trailing icon.
AbstractButton {
    id: tile
    property string title
    property string detail
    property color tone: Theme.emphasis
    property string leadingText
    property string leadingIcon
    property string trailingIcon: "chevron_right"

    implicitHeight: 72
    Accessible.name: tile.title + ", " + tile.detail

    background: TappableCardBackground { control: tile }
    contentItem: RowLayout {
        spacing: 14
        Rectangle {
            Layout.leftMargin: 14
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 12
            color: Qt.rgba(tile.tone.r, tile.tone.g, tile.tone.b, 0.14)
            Label {
                objectName: "tileLeadingText"
                anchors.centerIn: parent
                visible: tile.leadingText !== ""
                text: tile.leadingText
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.Bold
                color: tile.tone
            }
            MaterialIcon {
                anchors.centerIn: parent
                visible: tile.leadingIcon !== ""
                name: tile.leadingIcon
                size: 22
                color: tile.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: tile.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                objectName: "tileDetail"
                Layout.fillWidth: true
                text: tile.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Theme.secondaryText
            }
        }
        MaterialIcon {
            Layout.rightMargin: 12
            name: tile.trailingIcon
            size: 24
            color: Theme.secondaryText
        }
    }
}
