import QtQuick
import QtQuick.Controls
import Veltrasa

// A small rounded label with an icon: a test's length or size.
Rectangle {
    id: chip
    property string iconName
    property string text

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: 14
    color: Theme.chipBackground

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: chip.iconName; size: 15; color: Theme.secondaryText }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.text
        }
    }
}
