import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltrasa

// The main button of an account form: dark green with white on light pages, sage with dark text
// on dark ones. While `busy` it shows a small spinner in place of its label and takes no press.
Button {
    id: button
    property bool busy: false

    enabled: !busy
    implicitHeight: AppTheme.formFieldHeight
    font.pixelSize: AppTheme.buttonLabelSize
    font.weight: Font.Bold
    font.letterSpacing: 1
    Accessible.name: text

    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: Theme.formButton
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
            color: Theme.formButtonText
        }
        BusyIndicator {
            objectName: "busyButtonSpinner"
            anchors.centerIn: parent
            visible: button.busy
            running: button.busy
            width: 26
            height: 26
            Material.accent: Theme.formButtonText
        }
    }
}
