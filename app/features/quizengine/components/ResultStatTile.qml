import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A card of the result page: an icon in its colour, a figure, and what the figure counts.
Rectangle {
    id: tile

    property string iconName
    property color tone
    property string value
    property string label
    property int valueSize: 22

    implicitHeight: 104
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Theme.divider
    Accessible.role: Accessible.StaticText
    Accessible.name: tile.label + " " + tile.value

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 2
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: tile.iconName; size: 26; color: tile.tone }
        Label {
            objectName: "statTileValue"
            Layout.alignment: Qt.AlignHCenter
            text: tile.value
            font.pixelSize: tile.valueSize
            font.weight: Font.Bold
            color: Theme.text
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: tile.label
            font.pixelSize: 12
            color: Theme.secondaryText
        }
    }
}
