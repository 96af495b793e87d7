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
        title: qsTr("Forgot Password")
        showBack: true
        onBackClicked: page.goBack()
    }

    ForgotPasswordModel {
        id: recovery
        objectName: "forgotPasswordModel"
        email: emailField.text
        onCodeSent: (email, emailSent) => {
            if (page.isShown())
                Navigation.replaceCurrent(Navigation.ResetPassword, { email: email, emailSent: emailSent })
        }
    }

    MaterialIcon {
        Layout.alignment: Qt.AlignHCenter
        name: "lock_reset"
        size: AppTheme.formIconSize
        color: Theme.formAccent
    }

    Label {
        Layout.fillWidth: true
        Layout.bottomMargin: 6
        text: qsTr("Enter your account's email and we'll send you a code to reset your password.")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.text
        font.pixelSize: AppTheme.formTextSize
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
        label: qsTr("Email")
        hint: qsTr("you@example.com")
        leadingIcon: "mail_outline"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        onAccepted: recovery.runSend()
    }

    BusyButton {
        objectName: "sendResetCodeButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: qsTr("SEND RESET CODE")
        busy: recovery.busy
        onClicked: recovery.runSend()
    }
}
