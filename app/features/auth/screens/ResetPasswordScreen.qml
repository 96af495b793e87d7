import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The e-mailed code and a new password. A successful reset clears every page and starts again
// at sign-in; "Resend code" asks for another code for the same address.
CenteredFormPage {
    id: page
    objectName: "resetPasswordScreen"

    property string email
    property bool emailSent: true

    header: PageTopBar {
        title: qsTr("Reset Password")
        showBack: true
        onBackClicked: page.goBack()
    }

    ResetPasswordModel {
        id: reset
        objectName: "resetPasswordModel"
        email: page.email
        emailSent: page.emailSent
        code: codeField.text
        newPassword: passwordField.text
        confirmation: confirmField.text
        onPasswordReset: (message) => {
            if (!page.isShown())
                return
            Navigation.replaceAll(Navigation.SignIn)
            AppMessages.show(message)
        }
        onNotice: (message) => {
            if (page.isShown())
                AppMessages.show(message)
        }
    }

    CodeEntryHeader {
        Layout.fillWidth: true
        Layout.bottomMargin: 6
        icon: "drafts"
        introLine: reset.introLine
        email: page.email
    }

    FormErrorBox {
        Layout.fillWidth: true
        text: reset.error
    }

    CodeField {
        id: codeField
        objectName: "resetCodeField"
        Layout.fillWidth: true
        onAccepted: passwordField.input.forceActiveFocus()
    }

    AuthTextField {
        id: passwordField
        objectName: "resetPasswordField"
        Layout.fillWidth: true
        filled: false
        label: qsTr("New password")
        input.echoMode: TextInput.Password
        leadingIcon: "lock_outline"
        onAccepted: confirmField.input.forceActiveFocus()
    }

    AuthTextField {
        id: confirmField
        objectName: "resetConfirmField"
        Layout.fillWidth: true
        filled: false
        label: qsTr("Confirm new password")
        input.echoMode: TextInput.Password
        leadingIcon: "lock_outline"
        onAccepted: reset.runReset()
    }

    BusyButton {
        objectName: "resetPasswordButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: qsTr("RESET PASSWORD")
        busy: reset.busy
        onClicked: reset.runReset()
    }

    TextLink {
        objectName: "resendCodeButton"
        Layout.alignment: Qt.AlignHCenter
        text: reset.resending ? qsTr("Sending…") : qsTr("Resend code")
        enabled: !reset.resending
        onClicked: reset.runResend()
    }
}
