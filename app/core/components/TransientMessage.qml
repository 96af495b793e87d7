import QtQuick
import QtQuick.Controls
import Veltrasa

// A short message at the bottom of its page that goes away by itself after four seconds.
// `footClearance` lifts it over a bar at the window's foot.
Popup {
    id: toast
    objectName: "transientMessage"
    property string text
    property real footClearance: 0

    function show(message) {
        text = message
        open()
        hideTimer.restart()
    }

    x: (parent ? (parent.width - width) / 2 : 0)
    y: (parent ? parent.height - height - AppTheme.messageMargin - footClearance : 0)
    width: Math.min(parent ? parent.width - 32 : 400, Math.max(240, messageLabel.implicitWidth + 40))
    padding: 14
    modal: false
    focus: false
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { radius: AppTheme.messageRadius; color: "#1F2937" }
    contentItem: Label {
        id: messageLabel
        objectName: "transientMessageText"
        text: toast.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "white"
        font.pixelSize: 14
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Timer {
        id: hideTimer
        interval: AppTheme.messageDurationMs
        onTriggered: toast.close()
    }
}
