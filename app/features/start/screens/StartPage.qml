import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A plain first page until the splash screen and the main shell are in place.
Item {
    id: page
    objectName: "startPage"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
        spacing: 12

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Veltrasa"
            font.pixelSize: 40
            font.weight: Font.Black
            color: AppTheme.navy
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Your JEE 2027 study companion"
            font.pixelSize: 16
            color: Theme.secondaryText
        }
        Switch {
            objectName: "darkModeSwitch"
            Layout.alignment: Qt.AlignHCenter
            text: "Dark mode"
            checked: ThemeProvider.dark
            onToggled: ThemeProvider.runToggle()
            Accessible.name: "Dark mode"
        }
    }
}
