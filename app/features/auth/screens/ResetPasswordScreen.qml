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
        title: "Reset Password"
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
            const stack = page.liveStack()
            if (!stack)
                return
            stack.replace(null, Qt.resolvedUrl("LoginScreen.qml"))
            AppMessages.show(message)
        }
        onNotice: (message) => {
            if (page.liveStack())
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
        label: "New password"
        input.echoMode: TextInput.Password
        leadingIcon: "lock_outline"
        onAccepted: confirmField.input.forceActiveFocus()
    }

    AuthTextField {
        id: confirmField
        objectName: "resetConfirmField"
        Layout.fillWidth: true
        filled: false
        label: "Confirm new password"
        input.echoMode: TextInput.Password
        leadingIcon: "lock_outline"
        onAccepted: reset.submit()
    }

    BusyButton {
        objectName: "resetPasswordButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: "RESET PASSWORD"
        busy: reset.busy
        onClicked: reset.submit()
    }

    TextLink {
        objectName: "resendCodeButton"
        Layout.alignment: Qt.AlignHCenter
        text: reset.resending ? "Sending…" : "Resend code"
        enabled: !reset.resending
        onClicked: reset.resend()
    }
}
