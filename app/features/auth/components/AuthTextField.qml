import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// One labelled field of an account form with its message under it. `filled` draws the rounded,
// borderless fill of the sign-in pages; otherwise the field is outlined. With `secret` the text
// is hidden while `obscured` and an eye button toggles it.
ColumnLayout {
    id: field
    property alias text: input.text
    property string label
    property string hint
    property string message
    property string leadingIcon
    property bool filled: true
    property bool secret: false
    property bool obscured: true
    property alias input: input
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength

    signal accepted()
    signal obscuredToggled()

    spacing: 6

    Label {
        visible: field.label.length > 0
        text: field.label
        textFormat: Text.PlainText
        font.pixelSize: AppTheme.captionSize
        font.weight: Font.DemiBold
        // Filled fields sit on the sign-in ground; outlined ones on the page or a dialog.
        color: field.filled ? Theme.formAccent : Theme.text
    }

    TextField {
        id: input
        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: field.hint
        echoMode: field.secret && field.obscured ? TextInput.Password : TextInput.Normal
        inputMethodHints: Qt.ImhNoPredictiveText
        selectByMouse: true
        leftPadding: field.leadingIcon.length > 0 ? 48 : 16
        rightPadding: field.secret ? 48 : 16
        topPadding: 14
        bottomPadding: 14
        font.pixelSize: AppTheme.formTextSize
        color: Theme.text
        // The style's own dark hint is too faint to read on the field.
        placeholderTextColor: Theme.dark ? Theme.secondaryText : Material.hintTextColor
        Accessible.name: field.label
        Accessible.description: field.message
        onAccepted: field.accepted()

        background: Rectangle {
            implicitHeight: AppTheme.formFieldHeight
            radius: AppTheme.fieldRadius
            color: field.filled ? Theme.signInFieldFill : "transparent"
            border.width: field.filled ? (input.activeFocus ? 1.5 : 0) : (input.activeFocus ? 2 : 1)
            border.color: field.message.length > 0 ? Theme.errorText
                : (input.activeFocus ? Theme.formAccent : Theme.fieldBorder)
        }

        MaterialIcon {
            visible: field.leadingIcon.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: field.leadingIcon
            size: 22
            color: Theme.secondaryText
        }

        ToolButton {
            objectName: field.objectName + "EyeButton"
            visible: field.secret
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: field.obscured ? "visibility" : "visibility_off"
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 22
            focusPolicy: Qt.NoFocus
            Accessible.name: field.obscured ? qsTr("Show password") : qsTr("Hide password")
            onClicked: field.obscuredToggled()
        }
    }

    Label {
        objectName: field.objectName + "Message"
        visible: field.message.length > 0
        Layout.fillWidth: true
        leftPadding: 4
        text: field.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.errorText
        font.pixelSize: 12
    }
}
