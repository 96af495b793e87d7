import QtQuick
import QtQuick.Controls
import Veltrasa

// The six-character code: one centred line of large, widely spaced digits.
TextField {
    id: field
    horizontalAlignment: TextInput.AlignHCenter
    placeholderText: "000000"
    maximumLength: 6
    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
    font.pixelSize: 28
    font.weight: Font.Bold
    font.letterSpacing: 10
    color: Theme.text
    selectByMouse: true
    topPadding: 14
    bottomPadding: 14
    Accessible.name: "Verification code"
    background: Rectangle {
        implicitHeight: 64
        radius: 14
        color: "transparent"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.formAccent : (Theme.dark ? "#3B4358" : "#C9CFCB")
    }
}
