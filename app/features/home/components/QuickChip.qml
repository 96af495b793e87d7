import QtQuick
import QtQuick.Controls
import Veltrasa

// A tinted tile with an icon and a one-line label.
AbstractButton {
    id: chip
    property string iconName
    property color tone

    implicitHeight: 76
    padding: 10
    Accessible.name: chip.text
    scale: pressed ? 0.95 : 1
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: Qt.rgba(chip.tone.r, chip.tone.g, chip.tone.b, chip.hovered ? 0.2 : (Theme.dark ? 0.16 : 0.1))
        border.width: 1
        border.color: Qt.rgba(chip.tone.r, chip.tone.g, chip.tone.b, 0.25)
    }
    contentItem: Column {
        spacing: 6
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: chip.iconName
            size: 24
            color: chip.tone
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: chip.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.text
            font.pixelSize: AppTheme.smallTextSize
            font.weight: Font.Bold
        }
    }
}
