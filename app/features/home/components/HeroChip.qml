import QtQuick
import Veltrasa

// A small white pill on the hero card: an icon and a few words.
Rectangle {
    id: chip
    property string iconName
    property string text

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.16)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        MaterialIcon { name: chip.iconName; size: 14; color: "white"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: chip.text
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.chipLabelSize
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
