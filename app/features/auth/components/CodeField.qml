import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltrasa

// The six-character code: one centred line of large, widely spaced digits.
TextField {
    id: field
    horizontalAlignment: TextInput.AlignHCenter
    placeholderText: qsTr("000000")
    maximumLength: 6
    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
    font.pixelSize: 28
    font.weight: Font.Bold
    font.letterSpacing: 10
    color: Theme.text
    // The style's own dark hint is too faint to read.
    placeholderTextColor: Theme.dark ? Theme.secondaryText : Material.hintTextColor
    selectByMouse: true
    topPadding: 14
    bottomPadding: 14
    Accessible.name: qsTr("Verification code")
    background: Rectangle {
        implicitHeight: 64
        radius: AppTheme.fieldRadius
        color: "transparent"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.formAccent : Theme.fieldBorder
    }
}
