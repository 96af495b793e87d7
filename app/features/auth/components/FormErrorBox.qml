import QtQuick
import QtQuick.Controls
import Veltrasa

// A failed action's message: red text on a pale red, rounded box. Hidden while `text` is empty.
Rectangle {
    id: box
    property string text

    objectName: "formErrorBox"
    visible: text.length > 0
    implicitHeight: visible ? message.implicitHeight + 20 : 0
    radius: 10
    color: Theme.dark ? "#3A1D22" : "#FDECEC"
    border.color: Qt.rgba(0.898, 0.282, 0.302, 0.35)

    Label {
        id: message
        objectName: "formErrorText"
        anchors.fill: parent
        anchors.margins: 10
        text: box.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dark ? "#FF8A8E" : "#B42318"
        font.pixelSize: 14
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
