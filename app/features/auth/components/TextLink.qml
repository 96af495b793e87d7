import QtQuick
import QtQuick.Controls
import Veltrasa

// A quiet text button of the account pages ("Forgot password?", "Resend code").
Button {
    id: link
    property color tone: Theme.formAccent
    flat: true
    font.pixelSize: 14
    font.weight: Font.DemiBold
    Accessible.name: text
    contentItem: Label {
        text: link.text
        textFormat: Text.PlainText
        font: link.font
        color: link.tone
        opacity: link.enabled ? 1 : 0.5
        horizontalAlignment: Text.AlignHCenter
    }
}
