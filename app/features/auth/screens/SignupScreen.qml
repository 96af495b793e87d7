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
            if (page.isShown())
                Navigation.replaceCurrent(Navigation.VerifyCode, { email: email, emailSent: emailSent })
        }
    }

    UnsavedInput {
        active: true
        values: [model.name, model.email, model.password, model.confirmation]
    }

    header: PageTopBar {
        title: qsTr("Create Account")
        showBack: true
        onBackClicked: page.goBack()
    }

    Label {
        Layout.fillWidth: true
        text: qsTr("Join Veltrasa")
        textFormat: Text.PlainText
        font.pixelSize: 26
        font.weight: Font.Bold
        color: Theme.text
    }
    Label {
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        text: qsTr("Track your own progress, streaks and mock scores.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: AppTheme.formTextSize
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
        label: qsTr("Full name")
        leadingIcon: "person_outline"
        message: model.nameMessage
        input.onTextEdited: model.name = input.text
    }
    AuthTextField {
        objectName: "signupEmail"
        Layout.fillWidth: true
        filled: false
        label: qsTr("Email")
        leadingIcon: "mail_outline"
        message: model.emailMessage
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        input.onTextEdited: model.email = input.text
    }
    AuthTextField {
        objectName: "signupPassword"
        Layout.fillWidth: true
        filled: false
        label: qsTr("Password")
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
        label: qsTr("Confirm password")
        leadingIcon: "lock_outline"
        message: model.confirmationMessage
        secret: true
        obscured: model.obscured
        input.onTextEdited: model.confirmation = input.text
        onAccepted: model.runSubmit()
    }
    BusyButton {
        objectName: "createAccountButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: qsTr("CREATE ACCOUNT")
        busy: model.busy
        onClicked: model.runSubmit()
    }
}
