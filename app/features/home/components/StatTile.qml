import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One progress figure: an icon, the value in bold and a small label, framed in the tile's colour.
Rectangle {
    id: tile
    property string iconName
    property color tone
    property string value
    property string label

    implicitHeight: column.implicitHeight + 28
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.width: 1
    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.35)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 4
        MaterialIcon { name: tile.iconName; size: 22; color: tile.tone }
        Label {
            objectName: "statValue"
            Layout.fillWidth: true
            text: tile.value
            elide: Text.ElideRight
            color: Theme.text
            font.pixelSize: 22
            font.weight: Font.Black
        }
        Label {
            Layout.fillWidth: true
            text: tile.label
            elide: Text.ElideRight
            color: Theme.secondaryText
            font.pixelSize: AppTheme.smallTextSize
        }
    }
}
