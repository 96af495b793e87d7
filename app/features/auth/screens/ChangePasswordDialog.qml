import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Changes the signed-in account's password. Every opening starts with empty fields; the field
// messages appear only once "Save" has been pressed.
Dialog {
    id: dialog
    objectName: "changePasswordDialog"

    title: qsTr("Change password")
    modal: true
    // Nothing closes it while the request runs.
    closePolicy: change.busy ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    anchors.centerIn: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 48 : 400, AppTheme.formMaxWidth)
    // Set here as well: a popup need not sit below the root that sets the theme.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surface
    Material.accent: Theme.formAccent
    Overlay.modal: Rectangle { color: AppTheme.scrim }
    // A popup does not take the page's font: its buttons keep their labels' case from here.
    font.capitalization: Font.MixedCase

    onAboutToShow: {
        currentField.text = ""
        newField.text = ""
        confirmField.text = ""
        change.clearMessages()
    }
    onOpened: currentField.input.forceActiveFocus()

    UnsavedInput {
        active: dialog.visible
        values: [currentField.text, newField.text, confirmField.text]
    }

    ChangePasswordModel {
        id: change
        objectName: "changePasswordModel"
        currentPassword: currentField.text
        newPassword: newField.text
        confirmation: confirmField.text
        onPasswordChanged: (message) => {
            if (!dialog.visible)
                return
            dialog.close()
            AppMessages.show(message)
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        AuthTextField {
            id: currentField
            objectName: "currentPasswordField"
            Layout.fillWidth: true
            filled: false
            label: qsTr("Current password")
            input.echoMode: TextInput.Password
            message: change.currentPasswordMessage
            onAccepted: newField.input.forceActiveFocus()
        }

        AuthTextField {
            id: newField
            objectName: "newPasswordField"
            Layout.fillWidth: true
            filled: false
            label: qsTr("New password")
            input.echoMode: TextInput.Password
            message: change.newPasswordMessage
            onAccepted: confirmField.input.forceActiveFocus()
        }

        AuthTextField {
            id: confirmField
            objectName: "confirmPasswordField"
            Layout.fillWidth: true
            filled: false
            label: qsTr("Confirm new password")
            input.echoMode: TextInput.Password
            message: change.confirmationMessage
            onAccepted: change.runChange()
        }

        Label {
            objectName: "changePasswordError"
            Layout.fillWidth: true
            visible: text.length > 0
            text: change.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.errorText
            font.pixelSize: AppTheme.captionSize
        }
    }

    // Own row rather than a DialogButtonBox: "Save" must not close the dialog by its role, and
    // the order stays "Cancel", "Save" on every platform.
    footer: Item {
        implicitHeight: actions.implicitHeight + 16
        RowLayout {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            spacing: 8
            Button {
                objectName: "changePasswordCancel"
                text: qsTr("Cancel")
                flat: true
                enabled: !change.busy
                Accessible.name: text
                onClicked: dialog.close()
            }
            Button {
                id: saveButton
                objectName: "changePasswordSave"
                text: qsTr("Save")
                flat: true
                enabled: !change.busy
                font.weight: Font.DemiBold
                Accessible.name: text
                onClicked: change.runChange()
                contentItem: Item {
                    implicitWidth: Math.max(saveLabel.implicitWidth, 24)
                    implicitHeight: saveLabel.implicitHeight
                    Label {
                        id: saveLabel
                        anchors.centerIn: parent
                        visible: !change.busy
                        text: saveButton.text
                        font: saveButton.font
                        color: Material.accentColor
                    }
                    BusyIndicator {
                        objectName: "changePasswordSpinner"
                        anchors.centerIn: parent
                        visible: change.busy
                        running: change.busy
                        width: 24
                        height: 24
                    }
                }
            }
        }
    }
}
