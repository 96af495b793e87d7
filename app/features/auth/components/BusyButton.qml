import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltrasa

// The dark green main button of an account form. While `busy` it shows a small white spinner
// in place of its label and takes no press.
Button {
    id: button
    property bool busy: false
    property color fill: AppTheme.darkGreen

    enabled: !busy
    implicitHeight: AppTheme.formFieldHeight
    font.pixelSize: AppTheme.buttonLabelSize
    font.weight: Font.Bold
    font.letterSpacing: 1
    Accessible.name: text

    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: button.fill
        opacity: button.busy ? 0.75 : (button.down ? 0.85 : 1)
    }
    contentItem: Item {
        implicitHeight: 24
        Label {
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            textFormat: Text.PlainText
            font: button.font
            color: "white"
        }
        BusyIndicator {
            objectName: "busyButtonSpinner"
            anchors.centerIn: parent
            visible: button.busy
            running: button.busy
            width: 26
            height: 26
            Material.accent: "white"
        }
    }
}
