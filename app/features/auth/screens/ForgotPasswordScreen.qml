import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Asks for the account's address and has the service e-mail a reset code, then gives its place
// in the stack to the reset page, so that going back from there skips this form.
CenteredFormPage {
    id: page
    objectName: "forgotPasswordScreen"

    header: PageTopBar {
        title: "Forgot Password"
        showBack: true
        onBackClicked: page.goBack()
    }

    ForgotPasswordModel {
        id: recovery
        objectName: "forgotPasswordModel"
        email: emailField.text
        onCodeSent: (email, emailSent) => {
            const stack = page.liveStack()
            if (!stack)
                return
            stack.replace(page, Qt.resolvedUrl("ResetPasswordScreen.qml"), { email: email, emailSent: emailSent })
        }
    }

    MaterialIcon {
        Layout.alignment: Qt.AlignHCenter
        name: "lock_reset"
        size: 72
        color: Theme.formAccent
    }

    Label {
        Layout.fillWidth: true
        Layout.bottomMargin: 6
        text: "Enter your account's email and we'll send you a code to reset your password."
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.text
        font.pixelSize: 15
    }

    FormErrorBox {
        Layout.fillWidth: true
        text: recovery.error
    }

    AuthTextField {
        id: emailField
        objectName: "forgotEmailField"
        Layout.fillWidth: true
        filled: false
        label: "Email"
        hint: "you@example.com"
        leadingIcon: "mail_outline"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        onAccepted: recovery.submit()
    }

    BusyButton {
        objectName: "sendResetCodeButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: "SEND RESET CODE"
        busy: recovery.busy
        onClicked: recovery.submit()
    }
}
