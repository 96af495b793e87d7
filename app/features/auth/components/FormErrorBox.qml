import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A failed action's message: red text on a pale red, rounded box. Hidden while `text` is empty.
// With `actionText` it also offers the way out of the failure as a link under the message.
Rectangle {
    id: box
    property string text
    property string actionText

    signal actionClicked()

    objectName: "formErrorBox"
    visible: text.length > 0
    implicitHeight: visible ? content.implicitHeight + 20 : 0
    radius: 10
    color: Theme.errorBoxBackground
    border.color: Qt.rgba(AppTheme.red.r, AppTheme.red.g, AppTheme.red.b, 0.35)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        spacing: 2

        Label {
            id: message
            objectName: "formErrorText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: box.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.errorBoxText
            font.pixelSize: 14
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        TextLink {
            objectName: "formErrorAction"
            visible: box.actionText.length > 0
            Layout.alignment: Qt.AlignLeft
            leftPadding: 0
            rightPadding: 0
            tone: Theme.errorBoxText
            font.underline: true
            text: box.actionText
            onClicked: box.actionClicked()
        }
    }
}
