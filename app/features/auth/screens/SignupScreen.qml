import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Creating an account; on success the verification page takes this page's place.
CenteredFormPage {
    id: page
    objectName: "signupScreen"
    readonly property SignupModel form: model

    SignupModel {
        id: model
        onAccountCreated: (email, emailSent) => {
            const stack = page.liveStack()
            if (stack)
                stack.replace(page, Qt.resolvedUrl("VerifyCodeScreen.qml"), { email: email, emailSent: emailSent })
        }
    }

    header: PageTopBar {
        title: "Create Account"
        showBack: true
        onBackClicked: page.goBack()
    }

    Label {
        Layout.fillWidth: true
        text: "Join Veltrasa"
        textFormat: Text.PlainText
        font.pixelSize: 26
        font.weight: Font.Bold
        color: Theme.text
    }
    Label {
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        text: "Track your own progress, streaks and mock scores."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: Theme.secondaryText
    }
    FormErrorBox {
        Layout.fillWidth: true
        text: model.error
    }
    AuthTextField {
        objectName: "signupName"
        Layout.fillWidth: true
        filled: false
        label: "Full name"
        leadingIcon: "person_outline"
        message: model.nameMessage
        input.onTextEdited: model.name = input.text
    }
    AuthTextField {
        objectName: "signupEmail"
        Layout.fillWidth: true
        filled: false
        label: "Email"
        leadingIcon: "mail_outline"
        message: model.emailMessage
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        input.onTextEdited: model.email = input.text
    }
    AuthTextField {
        objectName: "signupPassword"
        Layout.fillWidth: true
        filled: false
        label: "Password"
        leadingIcon: "lock_outline"
        message: model.passwordMessage
        secret: true
        obscured: model.obscured
        input.onTextEdited: model.password = input.text
        onObscuredToggled: model.obscured = !model.obscured
    }
    AuthTextField {
        objectName: "signupConfirmation"
        Layout.fillWidth: true
        filled: false
        label: "Confirm password"
        leadingIcon: "lock_outline"
        message: model.confirmationMessage
        secret: true
        obscured: model.obscured
        input.onTextEdited: model.confirmation = input.text
        onAccepted: model.submit()
    }
    BusyButton {
        objectName: "createAccountButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: "CREATE ACCOUNT"
        busy: model.busy
        onClicked: model.submit()
    }
}
